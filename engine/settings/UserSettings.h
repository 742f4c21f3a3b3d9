#pragma once
// The player's settings, kept in $XDG_CONFIG_HOME/herocity/settings.json and read at start:
//   {"music": 0.8, "effects": 1, "fullscreen": false, "width": 1280, "height": 720, "vsync": true,
//    "language": "en", "shadows": "high", "lookSpeed": 0.45}
// A missing file gives the defaults (the language then follows the system locale and is stored); a
// damaged one is named in the log, left as it is, and the defaults are used. Key bindings are in
// bindings.json next to it (engine/input).
#include <string>

#include "engine/render/Light.h"

namespace eng {

class Window;

struct UserSettings {
    float music = 1.f;   // 0..1
    float effects = 1.f; // 0..1
    bool fullscreen = false;
    int width = 1280, height = 720; // the window's size (fitted to the display)
    bool vsync = true;
    std::string language; // "zh" or "en"; empty until chosen
    ShadowQuality shadows = kDefaultShadowQuality; // the sun's shadows: "off", "low" or "high"
    // Degrees a view turns for a pixel dragged (or the pixels a pad's stick counts as dragged).
    static constexpr float kLookSpeed = 0.45f, kLookSpeedMin = 0.1f, kLookSpeedMax = 1.5f;
    float lookSpeed = kLookSpeed;

    static std::string File();
    // error: the problem with the file, if any (the defaults are then returned).
    static UserSettings Load(std::string* error = nullptr);
    bool Save(std::string& error) const;
    // The settings as they stand now, for the process (volumes, language, what Current gives) and the
    // window, if any.
    void Apply(Window* window) const;
    // The settings last applied (the defaults before any).
    static const UserSettings& Current();
    // Load, choose the language from the locale the first time (stored when store is set), apply.
    static UserSettings LoadAndApply(Window* window, bool store);
    bool operator==(const UserSettings&) const = default;
};

} // namespace eng
