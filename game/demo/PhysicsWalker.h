#pragma once
// Demo: walks its character controller straight ahead under gravity, and records whether it stands on
// ground and whether something blocks its way.
#include "engine/core/Registry.h"

class PhysicsWalker : public eng::Component {
    HC_COMPONENT(PhysicsWalker)
public:
    float speed = 3.f;
    float gravity = -9.81f;
    bool grounded = false;
    bool blocked = false;
    void Update() override;

    static void Describe(eng::TypeBuilder<PhysicsWalker>& t) {
        t.field("speed", &PhysicsWalker::speed).field("gravity", &PhysicsWalker::gravity);
        t.field("grounded", &PhysicsWalker::grounded).field("blocked", &PhysicsWalker::blocked);
    }

private:
    float fall_ = 0;
};
