#pragma once
// Keyboard and gamepad focus over the buttons on screen, for every panel without authoring.
//
// The buttons the focus can reach are the shown, interactable ones the player could click now: a button
// whose centre is covered by another panel is out (so the focus stays on the panel on top), as are
// buttons of a modal screen's background and controls with keys of their own (the input map's targets).
// Arrows, the d-pad and the left stick move the focus to the nearest button that way on screen, or
// along an authored order (eng.ui.FocusOrder); Return or A clicks it; Escape or B clicks the back
// button of the panel on top: the one marked back, else by name a close, back, cancel, no, or home
// button. Keys the input map gives to a shown control are left to it. The focus is drawn as a frame
// around the button while the keyboard or a pad was used last; a mouse or a finger hides it.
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

class Navigator {
public:
    explicit Navigator(World& w);
    static Navigator& Of(World& w) { return w.Extension<Navigator>(); }

    // The buttons the focus can reach now, in focus order (authored first, then top to bottom, left to
    // right).
    std::vector<Button*> Focusable();
    // The focused button (the first focusable one when the focus has none or lost it), or nullptr.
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
    // The focus frame is drawn (keyboard or pad used last).
    bool shown() const { return shown_; }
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
    bool anyDown(const std::vector<std::string>& keys);
    void decorate(UiDrawList& list);
    World& world_;
    Ref<GameObject> focused_;
    bool moved_ = false;
    bool shown_ = true;
    long pointerEvents_ = 0;
};

} // namespace eng::ui
