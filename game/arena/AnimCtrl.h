#pragma once
// The arena fighter's animation side: the shared one with the weapon states; the first punch frees root
// motion, root-motion switches act only while it is locked and reaching "combatIdle" locks it again.
#include "game/fight/FightAnimCtrl.h"

namespace FightingSpace {

class AnimCtrl : public FightAnimCtrl {
    HC_COMPONENT(AnimCtrl)

protected:
    bool HasWeaponStates() const override { return true; }
    void ActionStarts(StateAnimType state, bool unlocksRootMotion) override;
    bool RootMotionAlwaysSwitches() const override { return false; }
    void AtCombatIdle() override { lockRootMotion = true; }
};

} // namespace FightingSpace
