#pragma once
// A clickable element. Clicks come from the left mouse button or a finger (ids >= -1) pressed and
// released over it while it is interactable (its own flag and every canvas group above it).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/Pointer.h"

namespace eng::ui {

// A handler bound in content: a named operation sent to an object, with an optional argument written as
// text (a whole number goes as an int, a number as a float, anything else as a string).
struct UiCall {
    HC_RECORD(UiCall)
    Ref<GameObject> target;
    std::string op;
    std::string arg;
    void Invoke(const Component* from) const;
    // The argument the operation receives (none when arg is empty).
    Value Argument() const;
    static void Describe(TypeBuilder<UiCall>& t);
};

class Button : public Component, public PointerListener {
    HC_COMPONENT(Button)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // default: the graphic on this object
    glm::vec4 normalColor{1.f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<UiCall> onClick; // bound in content; kept by RemoveAllListeners

    // Handlers added in code; the id removes one again.
    int AddListener(std::function<void()> fn) { return handlers_.Add(std::move(fn)); }
    void RemoveListener(int id) { handlers_.Remove(id); }
    void RemoveAllListeners() { handlers_.Clear(); }
    int listenerCount() const { return handlers_.size(); }

    void SetInteractable(bool on) { interactable = on; }
    bool IsInteractable() const;
    bool isPressed() const { return !pressedBy_.empty(); }
    // Runs the click handlers now (as a click does), whether or not the button is interactable.
    void InvokeClick();

    unsigned PointerKindsTaken() const override { return kPointerPress; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void LateUpdate() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<Button>& t);

private:
    HandlerList<> handlers_;
    std::set<int> pressedBy_;
    void applyLook();
};

} // namespace eng::ui
