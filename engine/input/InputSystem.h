#pragma once
// Per-world input beyond the keys of eng::Input: game controllers, mouse motion, and the mapping layer.
//
// The mapping layer drives on-screen controls the way a finger would (through the UI's pointers), so the
// game sees the same events from a key, a pad or a touch. A scene's map is content/input/<Scene>.json:
//
//   {"bindings": [
//     {"name": "move", "kind": "stick",  "target": "/HUD/Stick", "keys": {"up": "w", "left": "a", "down": "s",
//      "right": "d"}, "pad": "left"},
//     {"name": "look", "kind": "drag",   "target": "/HUD/Look", "mouse": "right", "pad": "right", "speed": 900},
//     {"name": "jump", "kind": "button", "target": "/HUD/Jump", "key": "space", "pad": "a"}]}
//
// target is an object path or "Type.field" (as in replays), looked up each frame; an empty target makes an
// action that game code reads (Pressed, Held) without an on-screen control. "mouse" is "motion"
// (every move drags), "right" or "middle" (moves while that button is held) or absent; "pad" names a stick
// (left / right) or a button (a, b, x, y, start, leftshoulder, righttrigger...); speed is pixels per second at full
// stick. A scene played in a variant may have a map of its own, content/input/<Scene>.<variant>.json.
// The user's bindings file ($XDG_CONFIG_HOME/herocity/bindings.json) changes keys, key, pad,
// mouse and speed by scene and binding name: {"<Scene>": {"jump": {"key": "k"}}} ("*" for every scene).
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace eng::input {

struct Binding {
    enum Kind { Stick, Drag, Button } kind = Button;
    std::string name, target;
    std::string up, left, down, right; // stick keys
    std::string key;                   // button key
    std::string pad;                   // "left" / "right" stick, or a pad button name
    std::string mouse;                 // drag: "motion", "right", "middle" or empty
    float speed = 900.f;
    // Bindings this one shares its keys with by design (never both on screen, or this one taking the
    // press over the other): not told as keys used twice.
    std::vector<std::string> shares;
};

struct Pad {
    int id = -1;
    std::string name;
    glm::vec2 left{0.f}, right{0.f}; // y up
    float triggerLeft = 0, triggerRight = 0;
    std::set<std::string> buttons;   // held
};

class InputSystem {
public:
    explicit InputSystem(World& w);
    static InputSystem& Of(World& w) { return w.Extension<InputSystem>(); }

    // ---- controllers (hot plug) ----
    void PadAdded(int id, std::string name);
    void PadRemoved(int id); // its held buttons are released
    // Axes: 0 left x, 1 left y, 2 right x, 3 right y (y up), 4/5 the triggers (0 to 1), which also hold
    // the buttons "lefttrigger" / "righttrigger" while pulled past kTriggerPressed.
    void SetPadAxis(int id, int axis, float value);
    static constexpr float kTriggerPressed = 0.5f;
    void SetPadButton(int id, const std::string& button, bool down); // also key "pad_<button>"
    const std::map<int, Pad>& pads() const { return pads_; }
    // The strongest stick of all pads, past the dead zone (0 inside it).
    glm::vec2 padStick(bool right) const;
    bool padButton(const std::string& button) const;
    float deadZone = 0.2f;

    // ---- mouse ----
    void MouseMotion(glm::vec2 delta) { mouseDelta_ += delta; } // pixels, y up
    void SetMouseButton(int button, bool down) { mouseHeld_[button & 3] = down; }

    // ---- mapping ----
    // Loads the map of a scene and the user's bindings over it. A missing map is no map; a bad one logs
    // an error naming the file and place, and leaves the scene unmapped.
    bool LoadMap(const std::string& scene, std::string& error);
    const std::vector<Binding>& bindings() const { return bindings_; }
    // Changes a binding in the user's file (keys, key, pad, mouse, speed) and applies it. The file is
    // rewritten whole; a damaged file is left as it is and the change refused.
    bool Rebind(const std::string& scene, const std::string& name, const nlohmann::json& change, std::string& error);
    // Takes the user's changes for a scene (and for every scene) out of the file: the authored keys again.
    bool ResetToDefaults(const std::string& scene, std::string& error);
    static std::string BindingsFile();
    // The scene's bindings before the user's file was applied.
    const std::vector<Binding>& defaults() const { return defaults_; }
    // Errors of the user's file met by the last load (each action named keeps its default).
    const std::vector<std::string>& userErrors() const { return userErrors_; }
    // A button binding went down this frame (its key or pad button), whether or not its target is shown;
    // false while a modal screen is up. For actions game code reads directly.
    bool Pressed(const std::string& name) const;
    // Its key or pad button is down now (false while a modal screen is up), whether or not it has a target.
    bool Held(const std::string& name) const;
    bool HasBinding(const std::string& name) const;
    // The key (or "pad_<button>") drives a shown control of this scene's map, which takes it first; the
    // left stick's tilt keys ("pad_stickup" ...) go with a shown stick the left stick drives.
    bool Reserves(const std::string& key) const;
    // o is the target of a binding (a control with keys of its own).
    bool IsMapped(const GameObject* o) const;
    // Keys bound to more than one action, but for the pairs that share them by design: "key: first, second".
    static std::vector<std::string> Conflicts(const std::vector<Binding>& bindings);
    std::vector<std::string> Conflicts() const { return Conflicts(bindings_); }
    // The map a scene plays with: a scene played in a variant (World::SceneVariant) has its own map when
    // content/input/<scene>.<variant>.json is there, else it shares the scene's.
    static std::string MapName(const World& w, const std::string& scene);
    // A scene's map as LoadMap reads it, without applying it.
    struct SceneMap {
        std::vector<Binding> bindings, defaults;
        std::vector<std::string> userErrors;
    };
    static bool ReadMap(const std::string& scene, SceneMap& out, std::string& error);
    // The map the running scene plays with: a scene played in a variant (World::SceneVariant) has the
    // variant's own map when there is one (input/<scene>.<variant>.json), else the scene's.
    static std::string MapName(const World& w);

    // Runs the mapping for this frame (the world does it before each frame).
    void Apply();

private:
    struct Live {
        int pointer = -2147483647 - 1;
        bool held = false;
        bool wasDown = false;    // its key or pad button was down at the last frame
        bool pressedNow = false; // went down this frame
        bool clickedNow = false; // and clicked its control
        glm::vec2 last{0.f};
    };
    bool writeUserFile(const nlohmann::json& doc, const std::string& scene, std::string& error);
    void releaseAll();
    World& world_;
    std::map<int, Pad> pads_;
    glm::vec2 mouseDelta_{0.f};
    bool mouseHeld_[4] = {false, false, false, false};
    std::string scene_;            // the map loaded
    std::string playing_, variant_; // for the scene and variant it was chosen for
    bool mapLoaded_ = false;
    std::vector<Binding> bindings_, defaults_;
    std::vector<std::string> userErrors_;
    std::vector<Live> live_;
};

} // namespace eng::input
