#pragma once
// Ragdoll helpers: the child bodies of a rig, recorded once, then switched together.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng::Ragdoll {

struct Parts {
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<Ref<Collider>> colliders;
};

// Every rigid body below root (its own excluded), hidden ones too; their colliders are disabled and
// recorded.
Parts Record(GameObject* root);
// Every recorded body kinematic (or not) and its colliders enabled as triggers (or solid).
void SetKinematicTriggers(const Parts& parts, bool on);

} // namespace eng::Ragdoll
