/*
 * Enters the UI's types into the engine's type registry in one call, after registering the sprite
 * loader. It runs straight through and keeps no state of its own, so a UI type without a line in
 * the list is not registered by this call.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Navigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"

namespace eng::ui {
// Must match the definition in name, namespace and signature; a mismatch compiles here and shows
// up only when linking.
void RegisterSpriteLoader(); // Graphic.cpp
}

void eng::RegisterUiTypes() {
    ui::RegisterSpriteLoader();
    eng::Register<eng::ui::UiCall>();
    eng::Register<eng::ui::Button>();
    eng::Register<eng::ui::Canvas>();
    eng::Register<eng::ui::CanvasGroup>();
    eng::Register<eng::ui::RectMask>();
    eng::Register<eng::ui::ScrollRect>();
    eng::Register<eng::ui::ProgressBar>();
    eng::Register<eng::ui::Joystick>();
    eng::Register<eng::ui::DragArea>();
    eng::Register<eng::ui::FocusOrder>();
    eng::Register<eng::ui::FocusGroup>();
    eng::Register<eng::ui::Graphic>();
    eng::Register<eng::ui::Image>();
    eng::Register<eng::ui::RectTransform>();
    eng::Register<eng::ui::Text>();
    eng::Register<eng::ui::UiAnimation>();
}
