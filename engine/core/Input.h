#pragma once
// Input as the game reads it: keys by name ("space", "j", "escape", "w"...), held and pressed this frame.
// Back ends (SDL, replays) feed it; the UI layer attaches the pointer actions replays use.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/base/Text.h"

namespace eng {

class GameObject;

// Gamepad axes by index (y up): "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"
// (the names replays use); nullptr past the last.
inline const char* PadAxisName(int axis) {
    static const char* const names[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
    return axis >= 0 && axis < 6 ? names[axis] : nullptr;
}

class Input {
public:
    bool GetKey(std::string_view key) const { return held_.count(std::string(key)) > 0; }
    bool GetKeyDown(std::string_view key) const { return down_.count(std::string(key)) > 0; }
    bool GetKeyUp(std::string_view key) const { return up_.count(std::string(key)) > 0; }
    // The keys pressed this frame.
    const std::set<std::string>& keysDown() const { return down_; }
    // A key the input makes of other input (the pad's stick tilted reads as keys) is not recorded: its
    // source is.
    void SetKey(const std::string& key, bool down, bool derived = false) {
        if (down) {
            if (held_.insert(key).second) down_.insert(key);
        } else if (held_.erase(key)) {
            up_.insert(key);
        }
        if (onEvent && !derived) onEvent(std::string(down ? "keydown " : "keyup ") + key);
    }
    // Releases every held key (the window lost focus: the key-up events will never come).
    void ReleaseAll() {
        auto held = held_;
        for (const auto& k : held) SetKey(k, false);
    }
    // Called by the world after each frame: presses and releases last one frame.
    void EndFrame() {
        down_.clear();
        up_.clear();
    }

    // Pointer actions on UI elements, attached by the UI layer. Each returns false when the target cannot
    // take that action (not a button, not a stick...).
    struct PointerActions {
        // Press and release a button as a finger does, at its place on screen; false with why (covered,
        // hidden, not interactable...).
        std::function<bool(GameObject*, std::string& why)> click;
        std::function<bool(GameObject*)> press;                 // press a button whatever covers it
        std::function<bool(GameObject*, glm::vec2)> stick;      // hold a joystick at a value in [-1, 1]²
        std::function<bool(GameObject*, glm::vec2)> drag;       // drag an element by pixels
        std::function<bool(glm::vec2)> tap;                     // tap a screen position in pixels
    };
    PointerActions pointer;
    // A gamepad axis (PadAxisName's index) set to a value, as the pad would; attached by the input layer.
    std::function<void(int axis, float value)> padAxis;

    // Every input event as a replay command ("keydown space", "click /Canvas/Btn"...), for recording.
    std::function<void(const std::string&)> onEvent;
    // Notes "VERB TARGET X Y" (a stick held, a drag step) when recording, numbers as they read back.
    void NoteAction(const std::string& verb, const std::string& target, glm::vec2 v) const;

private:
    std::set<std::string> held_, down_, up_;
};

inline void Input::NoteAction(const std::string& verb, const std::string& target, glm::vec2 v) const {
    if (onEvent) onEvent(verb + " " + target + " " + Text::ToText(v.x) + " " + Text::ToText(v.y));
}

} // namespace eng
