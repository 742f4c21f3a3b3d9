#pragma once
// SDL events into the engine: keys by lower-case name into eng::Input, mouse and touch into the UI's
// pointers (window y flipped to y up; fingers get the lowest free id from 0), controllers into the
// InputSystem (opened on hot plug, closed on removal). The app calls HandleSdlEvent for each event.
// Keys and pad buttons pass while the UI has a modal screen up (the ad overlay, the settings screen): the
// focus works on that screen, and the input map presses no control outside it.
#include <string>

union SDL_Event;

namespace eng {
class World;
}

namespace eng::input {

// Opens the game controller subsystem (and every pad already plugged in); false when SDL cannot.
bool StartGamepads();
void HandleSdlEvent(World& world, const SDL_Event& e);
// The current world (World::Current()).
void HandleSdlEvent(const SDL_Event& e);
// Key name of an SDL key code: "space", "a", "return", "left"...
std::string KeyName(int sdlKeycode);
// Names the bindings may use: a key SDL knows ("space", "j", "f5", "keypad 4"...), or "pad_<button>" /
// "pad_stick<dir>"; a game controller button ("a", "start", "dpup", "leftshoulder"...).
bool IsKeyName(const std::string& name);
bool IsPadButtonName(const std::string& name);
// A replay's key name (padButton: its gamepad button name) is one of those.
inline bool IsReplayName(const std::string& name, bool padButton) {
    return padButton ? IsPadButtonName(name) : IsKeyName(name);
}
// The names a player reads, in English (the string table gives them in the player's language): a key
// ("space": "Space", "j": "J", "left shift": "Left Shift") or a pad button as a key ("pad_b": "B button");
// a pad button ("leftshoulder": "Left shoulder", "dpup": "D-pad up"); a stick ("left": "Left stick").
// A name they do not know is returned as it is.
std::string KeyLabel(const std::string& key);
std::string PadButtonLabel(const std::string& button);
std::string StickLabel(const std::string& side);

} // namespace eng::input
