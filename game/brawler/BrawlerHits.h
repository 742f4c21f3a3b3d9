#pragma once
// What the brawler's fighter and its skill areas share: the level's live enemies and a blow to all
// of them near a point.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"

namespace FIGHT3D {

// The level's live enemies (an empty list without a level controller).
std::vector<eng::Ref<eng::GameObject>>& Enemies();

// Every live enemy nearer than `reach` to `at` gets the messages (a copy of the list: hits may unregister),
// "BeHitBig" too when `big`. The blow is felt as a heavy one when big or `heavy`, else as a punch.
void HitAround(const glm::vec3& at, float reach, int damage, bool big, bool heavy = false);

} // namespace FIGHT3D
