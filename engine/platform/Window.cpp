/*
 * Owns the single SDL window and its OpenGL context, and turns SDL events into pause, quit and
 * size state. Open starts video, creates the window and context, and registers the result as
 * current only when all of it worked. After that the loop calls PollEvents, which hands each event
 * to handle, and SwapBuffers to show a frame. The stored width and height are drawable pixels,
 * refreshed after changes that can alter them.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace eng {
namespace {
// Does not own the window: Open sets it and the destructor clears it, which lets another window be
// opened.
Window* g_current = nullptr;
}

// Teardown runs in reverse order of creation: the context needs its window, and both need the
// video subsystem. The null checks let it also clean up an Open that failed halfway.
struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window* Window::SharedOffscreen(std::string* error) {
    static std::string problem;
    // Initialised once, so a failed attempt is not repeated: later calls return null with the same
    // stored problem. On success the window lives until the process exits, and Open refuses
    // another one meanwhile. The caller must not delete the pointer.
    static std::unique_ptr<Window> w = [] {
        WindowOptions o;
        o.offscreen = true;
        return Open(o, problem);
    }();
    if (!w && error) *error = problem;
    return w.get();
}

std::unique_ptr<Window> Window::Open(const WindowOptions& opt, std::string& error) {
    if (g_current) {
        error = "a window is already open";
        return nullptr;
    }
    // Must come before the video start, because SDL picks its driver there.
    if (opt.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // Made right after video started, so every early return below also shuts video down again.
    w->sdl_ = std::make_unique<Sdl>();
    w->offscreen_ = opt.offscreen;
    // These attributes must be set before the window exists, since SDL chooses its pixel format
    // from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (opt.resizable && !opt.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    if (opt.fullscreen && !opt.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Mode size{opt.width, opt.height};
    if (!opt.offscreen) size = FitToDisplay(opt.width, opt.height);
    w->sdl_->window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       size.width, size.height, flags);
    if (!w->sdl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->sdl_->context = SDL_GL_CreateContext(w->sdl_->window);
    if (!w->sdl_->context) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->sdl_->window, w->sdl_->context);
    SDL_GL_SetSwapInterval(0); // the frame cap paces the loop, unless vsync is asked for
    if (opt.vsync) w->SetVsync(true);
    w->fullscreen_ = opt.fullscreen && !opt.offscreen;
    w->refreshSize();
    // refreshSize ignores an empty drawable, so the requested size stands in until a real one is
    // known.
    if (w->width_ <= 0 || w->height_ <= 0) {
        w->width_ = opt.width;
        w->height_ = opt.height;
    }
    // Set last: a failed Open leaves no current window, and a later try is not refused.
    g_current = w.get();
    return w;
}

Window* Window::Current() { return g_current; }

Window::~Window() {
    if (g_current == this) g_current = nullptr;
}

// With high DPI the drawable can be larger than the window: 1280x720 at scale 2 gives 2560x1440. A
// zero size is skipped and the last good one stays, so users of the size need not expect zero from
// here.
void Window::refreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

// Calls back only on a change, with paused_ already updated, so several events in a row that mean
// the same cause one call.
void Window::setPaused(bool p) {
    if (p == paused_) return;
    paused_ = p;
    if (onPause) onPause(p);
}

void Window::SetFullscreen(bool on) {
    if (offscreen_ || on == fullscreen_) return;
    // The flag follows only a switch that SDL accepted, so after a refusal the same request can be
    // tried again.
    if (SDL_SetWindowFullscreen(sdl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    refreshSize();
}

Window::Mode Window::FitToDisplay(int width, int height, int displayIndex) {
    SDL_Rect usable;
    if (width <= 0 || height <= 0 || SDL_GetDisplayUsableBounds(displayIndex, &usable) != 0) return {width, height};
    // Room for the title bar and the frame: the usable area less a margin.
    int maxW = usable.w - 16, maxH = usable.h - 48;
    if (width <= maxW && height <= maxH) return {width, height};
    // One factor for both sides keeps the shape. A usable area of 1296x768 leaves 1280x720, so a
    // request for 2560x1440 gets k = 0.5 and becomes 1280x720. The floors of 320 and 180 apply to
    // each side separately and may break the shape or exceed a tiny display.
    double k = std::min(double(maxW) / width, double(maxH) / height);
    return {std::max(320, int(width * k)), std::max(180, int(height * k))};
}

void Window::SetSize(int width, int height) {
    if (offscreen_ || width <= 0 || height <= 0) return;
    // SDL reports a negative index on failure; max turns that into the first display.
    Mode m = FitToDisplay(width, height, std::max(0, SDL_GetWindowDisplayIndex(sdl_->window)));
    SDL_SetWindowSize(sdl_->window, m.width, m.height);
    SDL_SetWindowPosition(sdl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    refreshSize();
}

// Adaptive vsync is refused by drivers that lack it, and only then is interval 1 tried. On failure
// vsync_ keeps its old value and the caller gets false.
bool Window::SetVsync(bool on) {
    // Adaptive vsync first, then plain; the frame cap still holds the loop to its rate.
    bool ok = !on ? SDL_GL_SetSwapInterval(0) == 0 : (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (ok) vsync_ = on;
    return ok;
}

std::vector<Window::Mode> Window::DisplayModes() const {
    std::vector<Mode> out;
    int display = sdl_ && sdl_->window ? std::max(0, SDL_GetWindowDisplayIndex(sdl_->window)) : 0;
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        Mode mode{m.w, m.h};
        // SDL lists a size once per refresh rate, so 1920x1080 at 60 and at 144 Hz would appear
        // twice. Only the first is kept, in SDL's order.
        if (std::find(out.begin(), out.end(), mode) == out.end()) out.push_back(mode);
    }
    return out;
}

void Window::handle(const SDL_Event& e) {
    // Runs before the window's own handling, so during a resize event the handler still sees the
    // old size and pause state.
    if (eventHandler_) eventHandler_(e);
    switch (e.type) {
    case SDL_QUIT:
        // Only the first quit event calls back, and quit_ is still false while the callback runs.
        if (!quit_ && onQuit) onQuit();
        quit_ = true;
        break;
    case SDL_KEYDOWN:
        // Key repeats are ignored, or holding F11 would keep flipping the mode.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: refreshSize(); break;
        default: break;
        }
        // Two flags, because the causes overlap: a window restored without focus clears minimised_
        // but stays paused until focus returns.
        setPaused(focusLost_ || minimised_);
        break;
    default: break;
    }
}

// Empties the queue, so pause, quit and size are up to date when it returns.
void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(sdl_->window); }

} // namespace eng
