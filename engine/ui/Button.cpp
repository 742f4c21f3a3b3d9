/*
 * Turns pointer events into clicks and tints the button's graphic to match its state. Down and up
 * events maintain the set of pointer ids holding the button; a click runs the bindings from
 * content first, then the handlers added in code. The tint is derived from that set and the
 * interactable state, and is recomputed every LateUpdate so that a change in a canvas group above
 * shows as well.
 */
#include "engine/ui/Button.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

Value UiCall::Argument() const {
    if (arg.empty()) return {};
    char* end = nullptr;
    // Each parse must consume the whole text to count: "12" goes as an int, "1.5" stops the first
    // parse at the dot and goes as a float, and "12px" fails both and stays a string.
    long i = std::strtol(arg.c_str(), &end, 10);
    if (*end == 0) return Value(int(i));
    float f = std::strtof(arg.c_str(), &end);
    if (*end == 0) return Value(f);
    return Value(arg);
}

void UiCall::Invoke(const Component* from) const {
    if (!target.alive()) throw GameError("click binding to a missing object (operation " + op + ")");
    (void)from;
    target->SendMessageByName(op, Argument());
}

void UiCall::Describe(TypeBuilder<UiCall>& t) {
    t.field("target", &UiCall::target).field("op", &UiCall::op).field("arg", &UiCall::arg);
}

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

void Button::InvokeClick() {
    // A click may load another scene at once, and this button goes with the old one.
    Ref<Component> self(this);
    for (size_t i = 0; i < onClick.size() && self.alive(); ++i) {
        // A copy, because the handler may change onClick or destroy this button while the call is
        // still running.
        const UiCall call = onClick[i];
        World::Guard("click binding", this, [&] { call.Invoke(this); });
    }
    if (self.alive()) handlers_.Invoke("click handler", this);
}

void Button::OnPointerDown(const PointerEvent& e) {
    if (e.pointerId < kMouseLeft || !IsInteractable()) return;
    pressedBy_.insert(e.pointerId);
    applyLook();
}

void Button::OnPointerUp(const PointerEvent& e) {
    // No interactable check here, so a button disabled while held still lets go of its pointer.
    pressedBy_.erase(e.pointerId);
    applyLook();
}

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.pointerId < kMouseLeft || !IsInteractable() || !isActiveAndEnabled()) return;
    // A click of the mouse or a finger is recorded; those of actions are recorded as the action (a replay's
    // command, the key or pad button the input map turned into it).
    if (e.pointerId < kFirstActionPointer && world().input().onEvent) world().input().onEvent("click " + gameObject()->path());
    InvokeClick();
}

void Button::OnDisable() {
    pressedBy_.clear();
    applyLook();
}

void Button::LateUpdate() { applyLook(); }

void Button::applyLook() {
    Graphic* g = targetGraphic.get();
    if (!g && gameObject()) g = gameObject()->GetComponent<Graphic>();
    if (!g) return;
    // Disabled wins over pressed, even while a pointer is still held on it.
    g->tint = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("onClick", &Button::onClick)
        .op("SetInteractable", &Button::SetInteractable)
        .op("RemoveAllListeners", &Button::RemoveAllListeners);
}

} // namespace eng::ui

HC_REGISTER_RECORD(eng::ui::UiCall)
HC_REGISTER(eng::ui::Button, eng::Component)
