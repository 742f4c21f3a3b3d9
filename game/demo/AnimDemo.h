#pragma once
// The animation demo's humanoid: it idles, walks, runs and punches on its animator's parameters, logs
// the punch's clip event, and turns its head after a moving target through the IK pass.
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

class AnimDemoDriver : public eng::Component, public eng::IKListener {
    HC_COMPONENT(AnimDemoDriver)
public:
    eng::Ref<eng::GameObject> lookTarget;
    float walkAt = 1, runAt = 3, punchAt = 5, restartAt = 7;
    int punches = 0;
    int footSteps = 0;

    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;
    void OnFit();
    void FitEnd(int which);
    void FootStep(int foot);

    static void Describe(eng::TypeBuilder<AnimDemoDriver>& t) {
        t.field("lookTarget", &AnimDemoDriver::lookTarget)
            .field("walkAt", &AnimDemoDriver::walkAt)
            .field("runAt", &AnimDemoDriver::runAt)
            .field("punchAt", &AnimDemoDriver::punchAt)
            .field("restartAt", &AnimDemoDriver::restartAt)
            .field("punches", &AnimDemoDriver::punches)
            .field("footSteps", &AnimDemoDriver::footSteps)
            .op("OnFit", &AnimDemoDriver::OnFit)
            .op("FitEnd", &AnimDemoDriver::FitEnd)
            .op("FootStep", &AnimDemoDriver::FootStep);
    }

private:
    eng::Animator* anim_ = nullptr;
    double clock_ = 0;
    bool punched_ = false;
    glm::vec3 look_{0};
};

// Moves its object round a circle, for the head to follow.
class AnimDemoOrbit : public eng::Component {
    HC_COMPONENT(AnimDemoOrbit)
public:
    float radius = 3;
    float degreesPerSecond = 60;
    float height = 1;
    void Update() override;
    static void Describe(eng::TypeBuilder<AnimDemoOrbit>& t) {
        t.field("radius", &AnimDemoOrbit::radius)
            .field("degreesPerSecond", &AnimDemoOrbit::degreesPerSecond)
            .field("height", &AnimDemoOrbit::height);
    }

private:
    float angle_ = 0;
};
