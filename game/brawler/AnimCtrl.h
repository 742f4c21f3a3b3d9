#pragma once
// The brawler fighter's animation side: the shared one without weapon states; the first punch leaves
// root motion alone, root-motion switches always act and reaching "combatIdle" changes nothing.
#include "game/fight/FightAnimCtrl.h"

namespace FIGHT3D {

using StateAnimType = FightingSpace::StateAnimType;

class AnimCtrl : public FightAnimCtrl {
    HC_COMPONENT(AnimCtrl)

protected:
    bool HasWeaponStates() const override { return false; }
    void ActionStarts(StateAnimType state, bool unlocksRootMotion) override {
        if (unlocksRootMotion && state != StateAnimType::ATK_1) lockRootMotion = false;
    }
    bool RootMotionAlwaysSwitches() const override { return true; }
    void AtCombatIdle() override {}
};

} // namespace FIGHT3D
