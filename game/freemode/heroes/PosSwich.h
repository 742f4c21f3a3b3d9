#pragma once
#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace Modularity {

// Turning helpers shared by heroes, wingmen and enemies.
struct PosSwich {
    // Yaw (pitch and roll 0) toward a point, at once.
    static void RotationAt(eng::Transform& trans, const glm::vec3& target);
    // The same as a linear tween over `time` seconds.
    static void RotationAt(eng::Transform& trans, const glm::vec3& target, float time);
    static float YawTo(const eng::Transform& trans, const glm::vec3& target);
};

} // namespace Modularity
