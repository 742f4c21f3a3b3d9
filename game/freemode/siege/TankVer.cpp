/*
 * Pitches the barrel toward a point one unit above the hero, worked out in the parent's space so
 * the turret's own turn drops out.
 */
#include "game/freemode/siege/TankVer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/freemode/siege/Enemy.h"

HC_REGISTER_RECORD(TankConfig)
HC_REGISTER(TankVer, eng::Component)

void TankVer::RotateY(float) {
    eng::GameObject* p = Enemy::Player();
    if (!p) return;
    glm::vec3 to = p->transform().position() + glm::vec3(0, 1, 0) - transform().position();
    if (const eng::Transform* parent = transform().parent()) to = glm::inverse(parent->rotation()) * to;
    // Negated because negative pitch lifts: a target 5 across and 5 up gives -45, held at -20 by
    // the default limits.
    const float pitch = -glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))));
    // Sorted first, since std::clamp needs its low bound no greater than its high one.
    const float lo = std::min(rotateCircumscribes.x, rotateCircumscribes.y), hi = std::max(rotateCircumscribes.x, rotateCircumscribes.y);
    transform().SetLocalEulerAngles({std::clamp(pitch, lo, hi), 0, 0});
}
