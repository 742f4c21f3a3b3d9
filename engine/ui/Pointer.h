#pragma once
// Pointer events delivered to UI elements. Pointer ids: touches count from 0, the left mouse button is -1,
// the right -2, the middle -3. A pointer's events all go to the element it pressed: the nearest object,
// from the one hit upwards, with a listener that takes that kind of event.
#include <glm/glm.hpp>

namespace eng {
class GameObject;
}

namespace eng::ui {

constexpr int kMouseLeft = -1;
constexpr int kMouseRight = -2;
constexpr int kMouseMiddle = -3;
// A free finger slot reads as this id.
constexpr int kNoPointer = -2147483647 - 1;
// Pointers made by actions (replays, the input map) have ids from here up; the mouse and fingers below.
constexpr int kFirstActionPointer = 1 << 20;

struct PointerEvent {
    int pointerId = kMouseLeft;
    glm::vec2 position{0.f};      // screen pixels, origin bottom left, y up
    glm::vec2 delta{0.f};         // movement since the last event of this pointer
    glm::vec2 pressPosition{0.f};
    GameObject* hit = nullptr;    // what the pointer pressed (the graphic's object)
};

// Which events a listener takes; an element that takes none of a kind lets it pass to its parents.
enum PointerKinds : unsigned { kPointerPress = 1, kPointerDrag = 2, kPointerAll = 3 };

// Derive a component from this to receive pointer events (enabled components only).
class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual unsigned PointerKindsTaken() const { return kPointerAll; }
    // False: dragging starts with the first move, without the few pixels of slack.
    virtual bool UseDragThreshold() const { return true; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

// The object a pointer pressed on `from` delivers events of `kinds` to: from itself or its nearest parent
// with an enabled listener that takes them; nullptr when none does.
GameObject* FindPointerHandler(GameObject* from, unsigned kinds);

} // namespace eng::ui
