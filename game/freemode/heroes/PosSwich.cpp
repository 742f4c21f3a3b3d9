/*
 * Turns a transform about the vertical axis to face a point, at once or by a tween; both ways take
 * their angle from YawTo, which ignores height.
 */
#include "game/freemode/heroes/PosSwich.h"

#include <cmath>

#include "engine/tween/Tween.h"

namespace Modularity {

float PosSwich::YawTo(const eng::Transform& trans, const glm::vec3& target) {
    const glm::vec3 d = target - trans.position();
    // A point straight above or below gives no heading, so the present yaw is kept.
    if (d.x == 0 && d.z == 0) return trans.eulerAngles().y;
    // With x first, yaw 0 looks along +z and a point due +x gives 90 degrees.
    return glm::degrees(std::atan2(d.x, d.z));
}

void PosSwich::RotationAt(eng::Transform& trans, const glm::vec3& target) { trans.SetEulerAngles({0, YawTo(trans, target), 0}); }

void PosSwich::RotationAt(eng::Transform& trans, const glm::vec3& target, float time) {
    eng::Tweens::Rotate(trans, {0, YawTo(trans, target), 0}, time).SetEase(eng::Ease::Linear);
}

} // namespace Modularity
