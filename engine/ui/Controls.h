#pragma once
// Controls built on the pointer routing: a scroll view, a progress bar, an on-screen joystick and a drag
// area. Each takes pointers with ids >= -1 only (right and middle mouse buttons are ignored).
#include <functional>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/Pointer.h"

namespace eng::ui {

// Moves its content by drags. With clamp on, the content is kept covering the view (or at its start when
// smaller). The view is this object's rect; content is usually a direct child.
class ScrollRect : public Component, public PointerListener {
    HC_COMPONENT(ScrollRect)
public:
    Ref<GameObject> content;
    bool horizontal = true;
    bool vertical = true;
    bool clamp = true;

    unsigned PointerKindsTaken() const override { return kPointerDrag; }
    void OnDrag(const PointerEvent& e) override;
    // Moves the content by a delta in this element's local units, as a drag does.
    void ScrollBy(glm::vec2 localDelta);
    static void Describe(TypeBuilder<ScrollRect>& t);
};

// value 0..1 shown by the fill object: its Image fill amount when the image fills, else the fill's right
// anchor.
class ProgressBar : public Component {
    HC_COMPONENT(ProgressBar)
public:
    Ref<GameObject> fill;
    float value = 0.f;
    void SetValue(float v);
    void Awake() override { SetValue(value); }
    static void Describe(TypeBuilder<ProgressBar>& t);
};

// A stick the game reads as a 2D value in the unit disc. The finger (or left mouse button) that presses
// it owns it until released; others are ignored. The handle follows the value.
class Joystick : public Component, public PointerListener {
    HC_COMPONENT(Joystick)
public:
    Ref<GameObject> handle;
    float radius = 0.f;   // UI units; 0: half the rect's smaller side
    float deadZone = 0.f; // below this length the value reads 0

    glm::vec2 value() const { return value_; }
    int ownerId() const { return owner_; }
    bool held() const { return owner_ != kNoPointer; }
    int AddListener(std::function<void(glm::vec2)> fn) { return handlers_.Add(std::move(fn)); } // on each change
    void RemoveListener(int id) { handlers_.Remove(id); }
    // Sets the value as if held there (for code; pointers do this by pressing and dragging).
    void SetValue(glm::vec2 v);
    float effectiveRadius() const;

    unsigned PointerKindsTaken() const override { return kPointerAll; }
    bool UseDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;
    static void Describe(TypeBuilder<Joystick>& t);

private:
    void follow(glm::vec2 screen);
    void noteByFinger(int pointer, glm::vec2 was) const;
    glm::vec2 value_{0.f};
    int owner_ = kNoPointer;
    HandlerList<glm::vec2> handlers_;
};

// An area that reports drags (camera look): the delta of each drag step in screen pixels.
class DragArea : public Component, public PointerListener {
    HC_COMPONENT(DragArea)
public:
    glm::vec2 totalDelta{0.f}; // summed since the last TakeDelta
    glm::vec2 TakeDelta() {
        glm::vec2 d = totalDelta;
        totalDelta = {0, 0};
        return d;
    }
    int AddListener(std::function<void(glm::vec2)> fn) { return handlers_.Add(std::move(fn)); } // each drag step
    void RemoveListener(int id) { handlers_.Remove(id); }

    unsigned PointerKindsTaken() const override { return kPointerDrag; }
    bool UseDragThreshold() const override { return false; }
    void OnDrag(const PointerEvent& e) override;
    static void Describe(TypeBuilder<DragArea>&) {}

private:
    HandlerList<glm::vec2> handlers_;
};

} // namespace eng::ui
