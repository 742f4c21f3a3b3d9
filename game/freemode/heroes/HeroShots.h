#pragma once
// What the hero's guns share: finding the nearest enemy of the city and launching a projectile.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace eng {
class World;
}

namespace Modularity {

// The nearest live enemy of the city within reach of a point, or none.
eng::GameObject* NearestEnemy(const glm::vec3& from, float reach);

// A projectile of `kind` at `at` flying along `dir`, its rocket heads carrying `damage` and homing on `follow`.
eng::GameObject* Launch(eng::World& w, const eng::Asset<eng::Template>& kind, const glm::vec3& at, const glm::vec3& dir,
                        int damage, eng::GameObject* follow);

} // namespace Modularity
