#pragma once
// Sprites drawn as pictures: a sprite name that content/ui/sprites.json does not list is read from
// content/textures/<name>.png. The UI module reads no image files itself; whoever can (the engine's
// registration, with the renderer's PNG reader) installs the reader here.
#include <string>

#include "engine/ui/UiDraw.h"

namespace eng::ui {

using PictureReader = bool (*)(const std::string& file, eng::Image& out, std::string& error);
void SetPictureReader(PictureReader read);

} // namespace eng::ui
