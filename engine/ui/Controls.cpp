/*
 * Pointer-driven controls that turn drags into positions and values: a scrolling view, a progress
 * bar, a stick and a bare drag area. Pointer positions are converted to the control's local units
 * before use, except in the drag area, which passes on the raw delta. The stick and the drag area
 * also note mouse and finger input under the object's path, then or after telling their handlers.
 */
#include "engine/ui/Controls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiMessages.h"

namespace eng::ui {

// ---- scroll view --------------------------------------------------------------------------------------

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (e.pointerId < kMouseLeft) return;
    auto& view = RectOf(gameObject());
    glm::vec2 a, b;
    // Both ends of the drag are converted, so the content keeps up with the pointer whatever the
    // scale: at a canvas scale of 1.5, 30 pixels move it 20 units.
    if (!view.ScreenToLocal(e.position - e.delta, a) || !view.ScreenToLocal(e.position, b)) return;
    ScrollBy(b - a);
}

void ScrollRect::ScrollBy(glm::vec2 d) {
    if (!content.alive()) return;
    auto& c = RectOf(content.get());
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    glm::vec2 pos = c.anchoredPosition() + d;
    // Clamping needs both rectangles, so before the first layout the move is applied unclamped.
    if (clamp && c.laidOut()) {
        // Where the content would sit in the view's units (content scale taken as it is).
        const Rect& v = RectOf(gameObject()).rect();
        glm::vec2 s(content->transform().localScale());
        glm::vec2 at = glm::vec2(content->transform().localPosition()) + (pos - c.anchoredPosition());
        glm::vec2 cmin = at + c.rect().min * s, cmax = at + c.rect().max() * s;
        for (int k = 0; k < 2; ++k) {
            // A negative content scale swaps the two edges, hence the sorting.
            float lo = std::min(cmin[k], cmax[k]), hi = std::max(cmin[k], cmax[k]);
            float shift = 0;
            // The start is the left edge for x and the top edge for y, as y points up. Larger
            // content may not leave a gap: in a view from 0 to 100, content from 20 to 320 is
            // shifted by -20.
            if (hi - lo <= v.size[k]) shift = (k == 0 ? v.min[k] - lo : v.max()[k] - hi); // small: at its start
            else if (lo > v.min[k]) shift = v.min[k] - lo;
            else if (hi < v.max()[k]) shift = v.max()[k] - hi;
            pos[k] += shift;
        }
    }
    c.SetAnchoredPosition(pos);
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("clamp", &ScrollRect::clamp);
}

// ---- progress bar -------------------------------------------------------------------------------------

void ProgressBar::SetValue(float v) {
    value = std::clamp(v, 0.f, 1.f);
    if (!fill.alive()) return;
    // A filled image shows the value by its fill amount; any other fill object is stretched
    // through its anchors, so 0.25 covers the left quarter of its parent.
    if (auto* img = fill->GetComponent<Image>(); img && img->fillMethod != Image::None) {
        img->fillAmount = value;
        return;
    }
    auto& r = RectOf(fill.get());
    r.anchorMin.x = 0;
    r.anchorMax.x = value;
}

void ProgressBar::Describe(TypeBuilder<ProgressBar>& t) {
    t.field("fill", &ProgressBar::fill).field("value", &ProgressBar::value).op(Msg::SetValue, &ProgressBar::SetValue);
}

// ---- joystick -----------------------------------------------------------------------------------------

float Joystick::effectiveRadius() const {
    // Without a set radius, half the shorter side is used: 200 by 120 gives 60. An empty rectangle
    // gives 1, which keeps the division in follow away from zero.
    if (radius > 0) return radius;
    const Rect& r = RectOf(gameObject()).rect();
    float m = std::min(std::abs(r.size.x), std::abs(r.size.y)) * 0.5f;
    return m > 0 ? m : 1.f;
}

void Joystick::SetValue(glm::vec2 v) {
    float len = glm::length(v);
    // Beyond the rim only the direction counts: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (len > 1) v /= len, len = 1;
    if (len < deadZone) v = {0, 0};
    if (handle.alive()) {
        auto& h = RectOf(handle.get());
        h.SetAnchoredPosition(v * effectiveRadius());
    }
    // The handle is placed before this test, so it is put back even when the value stays the same;
    // handlers hear changes only.
    if (v == value_) return;
    value_ = v;
    handlers_.Invoke("joystick handler", this, v);
}

void Joystick::follow(glm::vec2 screen) {
    glm::vec2 local;
    auto& r = RectOf(gameObject());
    if (!r.ScreenToLocal(screen, local)) return;
    glm::vec2 was = value_;
    SetValue(local / effectiveRadius());
    noteByFinger(owner_, was);
}

// A stick the mouse or a finger holds is recorded as the replay command that holds it there (those held
// by actions are recorded as the action).
void Joystick::noteByFinger(int pointer, glm::vec2 was) const {
    if (pointer < kFirstActionPointer && value_ != was) world().input().NoteAction("stick", gameObject()->path(), value_);
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    // The first pointer owns the stick until it is released; others are ignored meanwhile.
    if (e.pointerId < kMouseLeft || held()) return;
    owner_ = e.pointerId;
    follow(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
    if (e.pointerId == owner_) follow(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId != owner_) return;
    owner_ = kNoPointer;
    glm::vec2 was = value_;
    SetValue({0, 0});
    // Takes the event's id, as owner_ is already cleared; this notes the return to the centre.
    noteByFinger(e.pointerId, was);
}

void Joystick::OnDisable() {
    owner_ = kNoPointer;
    // Handlers get the zero too, so nothing keeps acting on the last direction.
    SetValue({0, 0});
}

void Joystick::Describe(TypeBuilder<Joystick>& t) {
    t.field("handle", &Joystick::handle).field("radius", &Joystick::radius).field("deadZone", &Joystick::deadZone);
}

// ---- drag area ----------------------------------------------------------------------------------------

void DragArea::OnDrag(const PointerEvent& e) {
    if (e.pointerId < kMouseLeft) return;
    // Drags made by actions still reach the total and the handlers; they are just not noted here.
    if (e.pointerId < kFirstActionPointer) world().input().NoteAction("drag", gameObject()->path(), e.delta);
    totalDelta += e.delta;
    handlers_.Invoke("drag handler", this, e.delta);
}

} // namespace eng::ui

HC_REGISTER(eng::ui::ScrollRect, eng::Component)
HC_REGISTER(eng::ui::ProgressBar, eng::Component)
HC_REGISTER(eng::ui::Joystick, eng::Component)
HC_REGISTER(eng::ui::DragArea, eng::Component)
