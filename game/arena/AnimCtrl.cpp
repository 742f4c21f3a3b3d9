/*
 * Releases the root-motion lock when a starting action asks for it, and writes a debug line when
 * that action is ATK_1.
 */
#include "game/arena/AnimCtrl.h"

#include "engine/core/base/Log.h"

HC_REGISTER(FightingSpace::AnimCtrl, FightAnimCtrl)

namespace FightingSpace {

void AnimCtrl::ActionStarts(StateAnimType state, bool unlocksRootMotion) {
    // False leaves the lock as it was; AtCombatIdle sets it again.
    if (unlocksRootMotion) lockRootMotion = false;
    if (state == StateAnimType::ATK_1) eng::Log::Debug("KK");
}

} // namespace FightingSpace
