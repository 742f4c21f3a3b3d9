#pragma once
// Input as the game reads it: keys by name ("space", "j", "escape", "w"...), held and pressed this frame.
// Back ends (SDL, replays) feed it; the UI layer attaches the pointer actions replays use.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {

class GameObject;

class Input {
public:
    bool GetKey(std::string_view key) const { return held_.count(std::string(key)) > 0; }
    bool GetKeyDown(std::string_view key) const { return down_.count(std::string(key)) > 0; }
    bool GetKeyUp(std::string_view key) const { return up_.count(std::string(key)) > 0; }
    // The keys pressed this frame.
    const std::set<std::string>& keysDown() const { return down_; }
    void SetKey(const std::string& key, bool down) {
        if (down) {
            if (held_.insert(key).second) down_.insert(key);
        } else if (held_.erase(key)) {
            up_.insert(key);
        }
        if (onEvent) onEvent(std::string(down ? "keydown " : "keyup ") + key);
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
        std::function<bool(GameObject*)> click;                 // press and release a button
        std::function<bool(GameObject*, glm::vec2)> stick;      // hold a joystick at a value in [-1, 1]²
        std::function<bool(GameObject*, glm::vec2)> drag;       // drag an element by pixels
        std::function<bool(glm::vec2)> tap;                     // tap a screen position in pixels
    };
    PointerActions pointer;

    // Every input event as a replay command ("keydown space", "click /Canvas/Btn"...), for recording.
    std::function<void(const std::string&)> onEvent;

private:
    std::set<std::string> held_, down_, up_;
};

} // namespace eng
