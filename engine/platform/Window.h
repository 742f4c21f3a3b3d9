#pragma once
// The game window on SDL2 with an OpenGL 3.3 core context. Headless runs open it on SDL's offscreen video
// driver, which still gives real GL pixels without a display. SDL stays out of this header: the event hook
// takes SDL's event type by reference through a forward declaration, for engine/input only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace eng {

struct WindowOptions {
    std::string title = "herocity";
    int width = 1280; // shrunk (keeping its shape) to fit the display's usable area with the title bar
    int height = 720;
    bool vsync = false;
    bool offscreen = false; // SDL's offscreen driver, no display needed
    bool fullscreen = false;
    bool resizable = true;
};

class Window {
public:
    // nullptr and a message when there is no video device or no GL 3.3 context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& opt, std::string& error);
    // The window that is open now (there is at most one), or nullptr.
    static Window* Current();
    // One offscreen window kept for the rest of the process (tests, benchmarks, tools that want pixels),
    // opened on first use; nullptr when no GL context can be made (the first failure's message in error).
    static Window* SharedOffscreen(std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event: quit, focus and minimise (as pause / resume), size, F11 (fullscreen).
    // Each event goes to the event handler first.
    void PollEvents();
    void SwapBuffers();

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // True while the window has lost focus or is minimised.
    bool paused() const { return paused_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool offscreen() const { return offscreen_; }
    // The window's size in screen pixels (kept inside the display's usable area) and the swap interval.
    void SetSize(int width, int height);
    bool SetVsync(bool on);
    bool vsync() const { return vsync_; }
    // The display's modes, largest first, without repeats ("1920x1080").
    struct Mode {
        int width, height;
        bool operator==(const Mode&) const = default;
    };
    std::vector<Mode> DisplayModes() const;
    // The largest size of that shape that fits the usable area of the display (title bar included).
    static Mode FitToDisplay(int width, int height, int displayIndex = 0);
    // Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }

    // Called when the pause state changes (true: lost focus or minimised; false: back) and on quit.
    std::function<void(bool paused)> onPause;
    std::function<void()> onQuit;
    // Raw events for the input layer.
    void SetEventHandler(std::function<void(const SDL_Event&)> handler) { eventHandler_ = std::move(handler); }

private:
    Window() = default;
    void handle(const SDL_Event& e);
    void setPaused(bool p);
    void refreshSize();

    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::function<void(const SDL_Event&)> eventHandler_;
    bool quit_ = false;
    bool focusLost_ = false;
    bool minimised_ = false;
    bool paused_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool offscreen_ = false;
    int width_ = 0;
    int height_ = 0;
};

} // namespace eng
