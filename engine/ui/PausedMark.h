#pragma once
// The mark shown while the window is away (focus lost or minimised) and the game waits: a dim veil and
// "paused" across the screen, over everything but the ad overlay. The app shows it and draws a frame.
namespace eng {
class World;
class GameObject;
} // namespace eng

namespace eng::ui {

class PausedMark {
public:
    static constexpr int kSortOrder = 31500;
    static void Show(World& w, bool on);
    static GameObject* Root(World& w); // nullptr before the first show
};

} // namespace eng::ui
