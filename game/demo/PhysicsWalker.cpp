/*
 * Combines forward speed and accumulated fall speed into one move per frame, then stores its
 * outcome.
 */
#include "game/demo/PhysicsWalker.h"

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"

HC_REGISTER(PhysicsWalker, eng::Component)

void PhysicsWalker::Update() {
    auto* cc = gameObject()->GetComponent<eng::CharacterController>();
    if (!cc) return;
    float dt = world().time().deltaTime;
    // On the ground the fall speed restarts at one frame's gravity, not zero, which keeps pressing
    // the controller down.
    fall_ = cc->isGrounded() ? gravity * dt : fall_ + gravity * dt;
    int flags = cc->Move(transform().forward() * speed * dt + glm::vec3(0, fall_ * dt, 0));
    grounded = cc->isGrounded();
    blocked = (flags & eng::CollidedSides) != 0;
}
