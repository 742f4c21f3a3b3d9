#include "engine/ui/Button.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

void UiCall::Invoke(const Component* from) const {
    if (!target.alive()) throw GameError("click binding to a missing object (operation " + op + ")");
    if (arg.empty()) return (void)target->SendMessageByName(op);
    char* end = nullptr;
    long i = std::strtol(arg.c_str(), &end, 10);
    if (*end == 0) return (void)target->SendMessageByName(op, Value(int(i)));
    float f = std::strtof(arg.c_str(), &end);
    if (*end == 0) return (void)target->SendMessageByName(op, Value(f));
    (void)from;
    target->SendMessageByName(op, Value(arg));
}

void UiCall::Describe(TypeBuilder<UiCall>& t) {
    t.field("target", &UiCall::target).field("op", &UiCall::op).field("arg", &UiCall::arg);
}

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

void Button::InvokeClick() {
    // A click may load another scene at once, and this button goes with the old one.
    Ref<Component> self(this);
    for (size_t i = 0; i < onClick.size() && self.alive(); ++i) {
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
    pressedBy_.erase(e.pointerId);
    applyLook();
}

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.pointerId < kMouseLeft || !IsInteractable() || !isActiveAndEnabled()) return;
    if (world().input().onEvent) world().input().onEvent("click " + gameObject()->path());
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
