#pragma once
// Keyboard and gamepad focus over the buttons on screen, for every panel without authoring.
//
// The buttons the focus can reach are the shown, interactable ones the player could click now: a button
// whose centre is covered by another panel is out (so the focus stays on the panel on top), as are
// buttons of a modal screen's background and controls with keys of their own (the input map's targets).
// They stand in reading order: rows top to bottom (buttons whose centres lie within each other's
// height share a row), left to right in a row.
//
// A panel opens focused on its main action: the button its eng.ui.FocusGroup names first, else its first
// button in reading order that is not a back button. Up and Down go to the nearest button that way in
// the same column (overlapping it across), else to the nearest one no further aside than that way;
// Right and Left to the next or previous button in reading order (past the last, back
// to the first), or along an authored order (eng.ui.FocusOrder). Return or A clicks the focused button
// while its frame is shown; Escape or B clicks the back button of the panel on top: the one marked back,
// else by name a close, back, cancel, no, or home button. Keys the input map gives to a shown control
// are left to it. The focus is drawn as a frame around the button while the keyboard or a pad was used
// last; a mouse or a finger hides it, and the first key after only shows it again. A HUD in play (a
// group marked hud) shows no focus and takes no Return until the player moves the focus onto it.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/UiDraw.h"

namespace eng::ui {

class Button;

// Optional, on a button: its place in an authored focus order (lower first), the panel's back button,
// or kept out of the focus.
class FocusOrder : public Component {
    HC_COMPONENT(FocusOrder)
public:
    int order = 0;
    bool back = false;
    bool skip = false;
    static void Describe(TypeBuilder<FocusOrder>& t) {
        t.field("order", &FocusOrder::order).field("back", &FocusOrder::back).field("skip", &FocusOrder::skip);
    }
};

// Optional, on a panel's root: the button the panel opens focused on, and whether it is a HUD in play.
class FocusGroup : public Component {
    HC_COMPONENT(FocusGroup)
public:
    Ref<GameObject> first;
    bool hud = false;
    static void Describe(TypeBuilder<FocusGroup>& t) {
        t.field("first", &FocusGroup::first).field("hud", &FocusGroup::hud);
    }
};

class Navigator {
public:
    explicit Navigator(World& w);
    static Navigator& Of(World& w) { return w.Extension<Navigator>(); }

    // The buttons the focus can reach now, in focus order (authored first, then reading order).
    std::vector<Button*> Focusable();
    // The focused button (the panel's main action when the focus has none or lost it), or nullptr.
    Button* Focused();
    void Focus(Button* b);
    // Moves the focus one step in a screen direction (y up); false when nothing lies that way.
    bool Move(glm::vec2 dir);
    // Clicks the focused button.
    bool Confirm();
    // The back button of the panel on top, or nullptr; Back clicks it.
    Button* BackButton();
    bool Back();
    // Reads this frame's keys (before each frame).
    void Update();
    // The player moved the focus on the panel on top: Return / A then confirm it, even where the input
    // map gives them to a control (a start panel's play button).
    bool ClaimsConfirm();
    static bool IsConfirmKey(const std::string& key);
    // The focus frame is drawn (keyboard or pad used last, and not on a HUD the player has not moved onto).
    bool shown() const { return shown_ && !onHud_; }
    void SetShown(bool on) { shown_ = on; }

    // Set by the input map: keys it gives to a shown control, and the controls it drives.
    std::function<bool(const std::string& key)> reserved;
    std::function<bool(const GameObject* o)> mapped;
    // While true the focus takes no keys (a screen waiting for a key to bind).
    std::function<bool()> holdsKeys;

    static const std::vector<std::string>& UpKeys();
    static const std::vector<std::string>& DownKeys();
    static const std::vector<std::string>& LeftKeys();
    static const std::vector<std::string>& RightKeys();
    static const std::vector<std::string>& ConfirmKeys();
    static const std::vector<std::string>& BackKeys();

private:
    struct Place {
        Button* b;
        glm::vec4 box;
        int row;
    };
    std::vector<Place> places();
    Button* opening(const std::vector<Button*>& all);
    bool anyDown(const std::vector<std::string>& keys);
    void decorate(UiDrawList& list);
    World& world_;
    Ref<GameObject> focused_;
    bool moved_ = false;
    bool shown_ = true;
    bool onHud_ = false; // the focus came back to a HUD by itself
    long pointerEvents_ = 0;
};

} // namespace eng::ui
