#pragma once
// The settings screen: drawn by the UI over the running scene, built in code, opened from the menu and
// from any pause panel (SettingsScreen::Open). Two pages:
//   general   music and effects volume, window or fullscreen, resolution (the display's modes), vsync,
//             shadows (off, low, high), language;
//   controls  every action of the game's input map, its key and its gamepad button: choose one, press
//             the new key or button (Escape cancels); keys used twice are shown; reset to defaults.
// Every change is stored at once (settings.json, bindings.json) and applied. While it is shown it is the
// UI's modal screen; Escape / B or its back button closes it.
#include <memory>
#include <string>

namespace eng {
class GameObject;
class World;
} // namespace eng

namespace eng::ui {

class SettingsScreen {
public:
    static constexpr int kSortOrder = 31000; // under the ad overlay
    explicit SettingsScreen(World& w);
    ~SettingsScreen();
    static SettingsScreen& Of(World& w);

    // Shows the screen (built on first use, kept across scenes).
    static void Open(World& w);
    void Show();
    void Close();
    bool shown() const;
    GameObject* root() const;
    // The scene whose input map the controls page edits (default: the first scene of the build list
    // that has one, not a demo).
    std::string controlsScene;

    // The screen's parts by name, for tests and replays: "/SettingsScreen/Panel/<Row>/<Part>".
    void ShowPage(bool controls);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng::ui
