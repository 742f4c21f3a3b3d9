/*
 * Advances a clock in Update and derives the element's local scale or rotation from it, applied on
 * top of the rest pose that OnEnable captured. Each frame starts from that rest pose and not from
 * the previous frame, so rounding errors do not build up.
 */
#include "engine/ui/UiAnimation.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng::ui {

void UiAnimation::OnEnable() {
    Transform& t = transform();
    restScale_ = t.localScale();
    restRotation_ = t.localRotation();
    time_ = 0;
    playing_ = true;
}

void UiAnimation::OnDisable() {
    if (!playing_) return;
    playing_ = false;
    Transform& t = transform();
    t.SetLocalScale(restScale_);
    t.SetLocalRotation(restRotation_);
}

void UiAnimation::Update() {
    const Time& tm = world().time();
    time_ += unscaledTime ? tm.unscaledDeltaTime : tm.deltaTime;
    pose();
}

void UiAnimation::pose() {
    // A period of 1e-4 or less holds the phase at 0, which avoids dividing by zero and shows the
    // rest pose.
    float p = period > 1e-4f ? time_ / period : 0.f;
    float turn = 6.2831853f * (p - std::floor(p));
    Transform& t = transform();
    if (kind == Swing) {
        float deg = amplitude * std::sin(turn);
        t.SetLocalRotation(restRotation_ * glm::angleAxis(glm::radians(deg), glm::vec3(0, 0, 1)));
    } else {
        // With amplitude 0.15, half a cycle gives cos = -1 and a factor of 1.15.
        t.SetLocalScale(restScale_ * (1.f + amplitude * 0.5f * (1.f - std::cos(turn))));
    }
}

void UiAnimation::Describe(TypeBuilder<UiAnimation>& t) {
    t.field("kind", &UiAnimation::kind)
        .field("amplitude", &UiAnimation::amplitude)
        .field("period", &UiAnimation::period)
        .field("unscaledTime", &UiAnimation::unscaledTime);
}

} // namespace eng::ui

HC_REGISTER(eng::ui::UiAnimation, eng::Component)
