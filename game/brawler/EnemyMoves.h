#pragma once
// What the brawler's enemies share: the game's random numbers, turning to face a point and a random
// side step.
#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/core/base/Random.h"

namespace FIGHT3D {

eng::Random& Rng();
// Yaw only: turns `who` to face `at`.
void FaceYaw(eng::Transform& who, const glm::vec3& at);
float RandomSide();

} // namespace FIGHT3D
