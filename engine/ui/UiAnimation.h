#pragma once
// A looping animation on a UI element (the pulsing reward button of a win panel, a swinging badge),
// switched on and off with the component: SetEnabled(true) plays from the start, SetEnabled(false) puts
// the element back in the pose it had when the animation was switched on. Pulse scales the element about
// that pose, from 1 up to 1 + amplitude and back; Swing turns it about the view axis by ±amplitude
// degrees. It runs on real time by default, since panels that use it are shown while the game is paused.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Registry.h"

namespace eng::ui {

class UiAnimation : public Component {
    HC_COMPONENT(UiAnimation)
public:
    enum Kind { Pulse = 0, Swing = 1 };
    int kind = Pulse;
    float amplitude = 0.15f; // Pulse: fraction of the scale; Swing: degrees
    float period = 1.f;      // seconds per cycle
    bool unscaledTime = true;

    // Seconds played since switched on.
    float playedTime() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(TypeBuilder<UiAnimation>& t);

private:
    void pose();
    float time_ = 0;
    bool playing_ = false;
    glm::vec3 restScale_{1.f};
    glm::quat restRotation_{1, 0, 0, 0};
};

} // namespace eng::ui
