/*
 * Eases a remembered look point toward one unit above the target during layer 0's IK pass.
 */
#include "game/freemode/heroes/MouseAim.h"

#include "engine/core/GameObject.h"

HC_REGISTER(Modularity::MouseAim, eng::Component)

namespace Modularity {

void MouseAim::OnAnimatorIK(int layer) {
    if (layer != 0 || !tartget.alive()) return;
    auto* anim = gameObject()->GetComponent<eng::Animator>();
    if (!anim) return;
    const glm::vec3 goal = tartget->transform().position() + glm::vec3(0, 1, 0);
    // Zero means no look point yet: start on the goal instead of sweeping in from the world
    // origin.
    if (look_ == glm::vec3(0.f)) look_ = goal;
    if (anim->GetFloat("Speed") > 0) bodyWeight = 0;
    // Each pass closes 7.5% of the gap: 10 units become 9.25.
    look_ += (goal - look_) * 0.075f;
    anim->SetLookAtPosition(look_);
    anim->SetLookAtWeight(weight, bodyWeight, headWeight, eyesWeight, clampWeight);
}

} // namespace Modularity
