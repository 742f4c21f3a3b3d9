#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace eng::ui {

glm::vec2 RectTransform::anchoredPosition() const {
    glm::vec3 lp = transform().localPosition();
    if (lp != lastWritten_) return glm::vec2(lp) - lastRef_;
    return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    anchored_ = p;
    // Keep the Transform in step at once with what the last layout knew of the parent.
    glm::vec3 lp = transform().localPosition();
    lastWritten_ = {lastRef_ + p, lp.z};
    transform().SetLocalPosition(lastWritten_);
}

void RectTransform::LayoutIn(const Rect& parent, const glm::mat4& parentWorld) {
    glm::vec2 aMin = parent.min + anchorMin * parent.size;
    glm::vec2 aMax = parent.min + anchorMax * parent.size;
    glm::vec2 size = aMax - aMin + sizeDelta;
    glm::vec2 ref = aMin + (aMax - aMin) * pivot;
    Transform& t = transform();
    glm::vec3 lp = t.localPosition();
    if (lp != lastWritten_) {
        // The Transform moved since the last layout (or SetAnchoredPosition): it wins.
        if (laidOut_) anchored_ = glm::vec2(lp) - lastRef_;
        // Before the first layout the parent's rect was unknown: a local position counts from the
        // parent's pivot, unless it already agrees with anchoredPosition (a copy of a laid-out element).
        else if (glm::length(glm::vec2(lp) - (ref + anchored_)) > 1e-3f) anchored_ = glm::vec2(lp) - ref;
    }
    lastRef_ = ref;
    lastWritten_ = {ref + anchored_, lp.z};
    t.SetLocalPosition(lastWritten_);
    rect_ = {-pivot * size, size};
    glm::mat4 local = glm::translate(glm::mat4(1.f), lastWritten_) * glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.f), t.localScale());
    world_ = parentWorld * local;
    laidOut_ = true;
}

void RectTransform::LayoutAsRoot(const Rect& r, const glm::mat4& world) {
    rect_ = r;
    world_ = world;
    lastWritten_ = transform().localPosition();
    laidOut_ = true;
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    // The 2D part of the placement: UI elements turn about z only as far as input is concerned.
    glm::mat2 a{glm::vec2(world_[0]), glm::vec2(world_[1])};
    float det = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    if (std::abs(det) < 1e-12f) return false;
    local = glm::inverse(a) * (screen - glm::vec2(world_[3]));
    return true;
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const { return glm::vec2(world_ * glm::vec4(local, 0.f, 1.f)); }

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchored_)
        .op("Stretch", &RectTransform::Stretch);
}

RectTransform& RectOf(GameObject* o) {
    if (auto* r = o->GetComponent<RectTransform>()) return *r;
    return *o->AddComponent<RectTransform>();
}

} // namespace eng::ui

HC_REGISTER(eng::ui::RectTransform, eng::Component)
