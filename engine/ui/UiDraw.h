#pragma once
// What the UI hands the renderer each frame: triangles in screen pixels (origin top left, y down), in
// draw order, batched by image. The renderer uploads each Image once and again when its version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// A CPU-side RGBA8 image (sprites, glyph runs of a text, generated textures).
struct Image {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, rows top to bottom
    uint64_t version = 1;      // bump after changing the pixels
};

struct UiVertex {
    glm::vec2 pos; // screen pixels
    glm::vec2 uv;  // 0..1 over the image; (0,0) top left
    glm::vec4 color;
};

struct UiBatch {
    std::shared_ptr<const Image> image; // null: plain colour
    std::vector<UiVertex> triangles;    // 3 vertices per triangle
};

struct UiDrawList {
    int screenWidth = 1280;
    int screenHeight = 720;
    std::vector<UiBatch> batches;
    void Clear() { batches.clear(); }
};

} // namespace eng

namespace eng {
class World;
// The meeting point of UI and renderer in a world: the window/renderer writes the screen size, the UI
// writes the draw list after LateUpdate, the renderer draws it over the 3D frame.
struct UiFrame {
    explicit UiFrame(World&) {}
    int screenWidth = 1280;
    int screenHeight = 720;
    UiDrawList list;
};
} // namespace eng
