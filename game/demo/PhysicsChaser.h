#pragma once
// Demo: sends its navigation agent after a target, again every `repath` seconds, and records when it
// got within reachDistance of it.
#include "engine/core/Registry.h"

class PhysicsChaser : public eng::Component {
    HC_COMPONENT(PhysicsChaser)
public:
    eng::Ref<eng::GameObject> target;
    float reachDistance = 2.f;
    float repath = 0.5f;
    bool reached = false;  // once within reach
    float distance = -1.f; // to the target, on the ground plane
    void Start() override;
    void Update() override;

    static void Describe(eng::TypeBuilder<PhysicsChaser>& t) {
        t.field("target", &PhysicsChaser::target).field("reachDistance", &PhysicsChaser::reachDistance);
        t.field("repath", &PhysicsChaser::repath).field("reached", &PhysicsChaser::reached);
        t.field("distance", &PhysicsChaser::distance);
    }

private:
    float untilRepath_ = 0;
};
