#pragma once
// Demo: an AI driver for a Vehicle: throttle and steering for driveTime seconds, then the brake.
#include "engine/core/Registry.h"

class PhysicsDriver : public eng::Component {
    HC_COMPONENT(PhysicsDriver)
public:
    float throttle = 0.5f;
    float steer = 0.f;
    float driveTime = 3.f;
    float driven = 0.f; // distance covered on the ground plane
    void Start() override;
    void FixedUpdate() override;

    static void Describe(eng::TypeBuilder<PhysicsDriver>& t) {
        t.field("throttle", &PhysicsDriver::throttle).field("steer", &PhysicsDriver::steer);
        t.field("driveTime", &PhysicsDriver::driveTime).field("driven", &PhysicsDriver::driven);
    }

private:
    glm::vec3 start_{0.f};
    float elapsed_ = 0;
};
