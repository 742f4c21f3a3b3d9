#pragma once
// Rectangle layout of a UI element. The object's Transform keeps its local position / rotation / scale in
// UI units (the position is where the pivot sits, relative to the parent's pivot); the rect transform adds
// anchors (a rectangle of the parent, 0..1), a pivot (0..1 over the element) and sizeDelta (the size beyond
// the anchors' rectangle). Under a screen-space canvas, world positions are screen pixels, origin bottom
// left, y up.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"

namespace eng::ui {

struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
    HC_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.f, 100.f};

    // The pivot's offset from the anchors' reference point (content field "anchoredPosition"). A move of
    // the Transform's local position counts as a move of this, and the other way round; before the first
    // layout a local position (content "position") is taken from the parent's pivot, and wins over an
    // anchoredPosition it disagrees with.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    void SetSizeDelta(glm::vec2 s) { sizeDelta = s; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Full stretch over the parent with no margins.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        SetAnchoredPosition({0, 0});
    }

    // After the last layout: the element's rectangle in its own local units, relative to the pivot.
    const Rect& rect() const { return rect_; }
    // Local to screen pixels (y up) as of the last layout.
    const glm::mat4& worldMatrix() const { return world_; }
    // Screen pixels (y up) to the element's local units; false when the element is squashed to nothing.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    bool laidOut() const { return laidOut_; }

    // Layout of this element inside its parent's rect (local units of the parent, relative to its pivot).
    void LayoutIn(const Rect& parent, const glm::mat4& parentWorld);
    // Layout as a root covering the given rect (canvases).
    void LayoutAsRoot(const Rect& r, const glm::mat4& world);

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    glm::vec2 anchored_{0.f};
    glm::vec3 lastWritten_{0.f};    // local position the last layout (or SetAnchoredPosition) wrote
    glm::vec2 lastRef_{0.f};        // anchors' reference point of the last layout
    Rect rect_;
    glm::mat4 world_{1.f};
    bool laidOut_ = false;
    friend struct RectFields;
};

// The rect transform of an object; added when missing.
RectTransform& RectOf(GameObject* o);

} // namespace eng::ui
