/*
 * Both turning and side steps are stateless helpers; turning leaves the rotation alone when the
 * target is practically overhead.
 */
#include "game/brawler/EnemyMoves.h"

#include "engine/core/base/Rotation.h"

namespace FIGHT3D {

eng::Random& Rng() { return eng::Rand(); }
void FaceYaw(eng::Transform& who, const glm::vec3& at) {
    glm::vec3 d = at - who.position();
    d.y = 0;
    if (glm::length(d) > 1e-4f) who.SetRotation(eng::Rot::LookRotation(glm::normalize(d)));
}
float RandomSide() { return Rng().Range(-3.0001f, 3.f); }

} // namespace FIGHT3D
