#pragma once
// The GL back end: draws a world's cameras, renderers, effects and UI draw list into an offscreen frame
// of its own size, which is presented in the window or read back for screenshots. Needs a current
// OpenGL 3.3 core context (the window's); uses only what GLES 3.0 also has.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;

class Graphics {
public:
    static std::unique_ptr<Graphics> Create(World& world, int width, int height, std::string& error);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    int width() const;
    int height() const;
    // Changes the frame size; the UI frame's screen size follows.
    void Resize(int width, int height);
    // Draws the world as it is now.
    void Draw();
    // Copies the frame into the window's framebuffer (scaled to fit).
    void Present(int windowWidth, int windowHeight);
    // Waits until the frame drawn is finished (what a frame costs, without reading it back).
    void Finish() const;
    // The last frame drawn, RGBA, rows top to bottom; the buffer is reused by the next call.
    const std::vector<uint8_t>& ReadPixels() const;
    bool SaveScreenshot(const std::string& file, std::string& error) const;

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int renderersDrawn = 0;
        int shadowCalls = 0;   // the calls, caster copies and triangles of the sun's shadow maps
        int shadowCasters = 0;
        int shadowTriangles = 0;
    };
    const Stats& stats() const;

private:
    Graphics();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
