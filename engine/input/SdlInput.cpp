/*
 * Translates SDL events into the engine's own input calls: keys go to the world's input, mouse and
 * fingers to the UI's pointers, pads and raw mouse motion to the InputSystem. HandleSdlEvent is
 * the hub, and the helpers before it keep two maps, of open controllers and of touching fingers,
 * which outlive any one world. The maps have no lock, so events must not be handled on two threads
 * at once. The name functions share SDL's own tables, so a name accepted for a binding matches the
 * one an event produces.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <cctype>
#include <map>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

namespace eng::input {

namespace {
// Process-wide: SDL's controllers by instance id, and touch fingers by SDL id.
std::map<SDL_JoystickID, SDL_GameController*>& Controllers() {
    static std::map<SDL_JoystickID, SDL_GameController*> m;
    return m;
}
std::map<SDL_FingerID, int>& Fingers() {
    static std::map<SDL_FingerID, int> m;
    return m;
}
// Maps SDL's finger id to a small pointer id. Only a finger going down may create an entry; a
// motion or lift of an unknown finger yields kNoPointer, which the caller drops.
int FingerId(SDL_FingerID f, bool create) {
    auto& m = Fingers();
    if (auto it = m.find(f); it != m.end()) return it->second;
    if (!create) return ui::kNoPointer;
    int id = 0; // the lowest id no finger holds
    auto held = [&](int n) {
        for (auto& [k, v] : m)
            if (v == n) return true;
        return false;
    };
    while (held(id)) ++id;
    m[f] = id;
    return id;
}

void OpenController(World& w, int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    // The device index is only a position in SDL's current list and shifts as pads come and go.
    // The instance id stays with the pad while it is connected, and later events carry it.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    if (Controllers().count(id)) {
        SDL_GameControllerClose(gc); // already open (the add event after StartGamepads)
        return;
    }
    Controllers()[id] = gc;
    const char* name = SDL_GameControllerName(gc);
    InputSystem::Of(w).PadAdded(id, name ? name : "game controller");
}

// The range of Sint16 is lopsided, so each side has its own divisor: -32768 gives exactly -1 and
// 32767 exactly 1.
float Axis(Sint16 v) { return v < 0 ? v / 32768.f : v / 32767.f; }
} // namespace

std::string KeyName(int code) {
    std::string s = SDL_GetKeyName(SDL_Keycode(code));
    // The cast matters because SDL names are UTF-8, and tolower is undefined for a negative char.
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

bool IsPadButtonName(const std::string& name) {
    if (name == "lefttrigger" || name == "righttrigger") return true; // the triggers pulled past half way
    return SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

bool IsKeyName(const std::string& name) {
    // Stick directions are tested before the general pad prefix, since SDL has no button called
    // "stickup" and would refuse them.
    if (name.rfind("pad_stick", 0) == 0) return name == "pad_stickup" || name == "pad_stickdown" || name == "pad_stickleft" || name == "pad_stickright";
    if (name.rfind("pad_", 0) == 0) return IsPadButtonName(name.substr(4));
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    return k != SDLK_UNKNOWN && KeyName(k) == name; // our names are SDL's in lower case
}

std::string KeyLabel(const std::string& key) {
    // Dropping the four characters of "pad_" turns "pad_stickup" into "stickup", which is why the
    // button table also lists stick directions.
    if (key.rfind("pad_", 0) == 0) return PadButtonLabel(key.substr(4));
    SDL_Keycode k = SDL_GetKeyFromName(key.c_str());
    std::string s = k == SDLK_UNKNOWN ? "" : SDL_GetKeyName(k);
    return s.empty() ? key : s;
}

std::string PadButtonLabel(const std::string& button) {
    static const std::map<std::string, std::string> names = {
        {"a", "A button"},          {"b", "B button"},
        {"x", "X button"},          {"y", "Y button"},
        {"back", "Back button"},    {"guide", "Guide button"},
        {"start", "Start button"},  {"leftstick", "Left stick button"},
        {"rightstick", "Right stick button"}, {"leftshoulder", "Left shoulder"},
        {"rightshoulder", "Right shoulder"},  {"lefttrigger", "Left trigger"},
        {"righttrigger", "Right trigger"},    {"dpup", "D-pad up"},
        {"dpdown", "D-pad down"},   {"dpleft", "D-pad left"},
        {"dpright", "D-pad right"}, {"misc1", "Share button"},
        {"paddle1", "Paddle 1"},    {"paddle2", "Paddle 2"},
        {"paddle3", "Paddle 3"},    {"paddle4", "Paddle 4"},
        {"touchpad", "Touchpad"},   {"stickup", "Left stick up"},
        {"stickdown", "Left stick down"}, {"stickleft", "Left stick left"},
        {"stickright", "Left stick right"}};
    auto it = names.find(button);
    return it == names.end() ? button : it->second;
}

std::string StickLabel(const std::string& side) {
    return side == "left" ? "Left stick" : side == "right" ? "Right stick" : side;
}

bool StartGamepads() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("game controllers unavailable: ") + SDL_GetError());
        return false;
    }
    // With no current world the subsystem still starts and the result is true, but no pad is
    // opened here.
    if (World* w = World::CurrentOrNull())
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(*w, i);
    return true;
}

void HandleSdlEvent(const SDL_Event& e) {
    if (World* w = World::CurrentOrNull()) HandleSdlEvent(*w, e);
}

void HandleSdlEvent(World& w, const SDL_Event& e) {
    auto& ui = ui::UiSystem::Of(w);
    auto& in = InputSystem::Of(w);
    glm::vec2 screen(ui.screenSize());
    // SDL counts y down from the top: on a screen 720 high, y 700 becomes 20.
    auto windowPos = [&](int x, int y) { return glm::vec2(float(x), screen.y - float(y)); };
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // SDL repeats key-down while a key is held; only the first press counts.
        if (e.key.repeat) break;
        // Also while a modal screen is up: it takes the focus keys, and the map presses nothing outside it.
        w.input().SetKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break; // fingers come as finger events
        // SDL numbers middle before right, while the engine uses 0 left, 1 right, 2 middle. Extra
        // buttons stop here.
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (b < 0) break;
        in.SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        ui.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, windowPos(e.button.x, e.button.y));
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        in.MouseMotion({float(e.motion.xrel), -float(e.motion.yrel)});
        ui.MouseMove(windowPos(e.motion.x, e.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions arrive as fractions of the window: on 1280 by 720, (0.25, 0.75) becomes
        // (320, 180).
        glm::vec2 pos(e.tfinger.x * screen.x, (1.f - e.tfinger.y) * screen.y);
        int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id == ui::kNoPointer) break;
        if (e.type == SDL_FINGERDOWN) ui.PointerDown(id, pos);
        else if (e.type == SDL_FINGERMOTION) ui.PointerMove(id, pos);
        else {
            ui.PointerUp(id, pos);
            // Forgotten only after PointerUp, which still needs the id; from here a new touch may
            // take it.
            Fingers().erase(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        OpenController(w, e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = Controllers().find(e.cdevice.which); it != Controllers().end()) {
            SDL_GameControllerClose(it->second);
            Controllers().erase(it);
        }
        // Here the event holds the instance id, whereas the added event holds a device index.
        in.PadRemoved(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        int axis = e.caxis.axis;
        float v = Axis(e.caxis.value);
        if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v; // y up
        in.SetPadAxis(e.caxis.which, axis, v);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button)))
            in.SetPadButton(e.cbutton.which, name, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            ui.ReleaseAll(); // no finger or button stays down while the window is away
            // A finger still touching after this is unknown, so its motion and lift are ignored
            // until it goes down again.
            Fingers().clear();
        }
        break;
    default: break;
    }
}

} // namespace eng::input
