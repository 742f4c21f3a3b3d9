#pragma once
// What the fighters' animation sides share: which action may interrupt which ("AnimAndex" is the priority
// of the running action), the two-punch combo, root-motion switching and the return to "combatIdle".
// The arena's fighter (arena/AnimCtrl) and the brawler's (brawler/AnimCtrl) fill in where they differ.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace FightingSpace {

enum class StateAnimType { IDEL = 0, WALK = 1, RUN = 2, ATK_1 = 3, ATK_2 = 4, SK_1 = 5, SK_2 = 6, Dodge = 7, BEHIT = 8, FALLGROUND = 9, DIE = 10, ATK_WEAPON1 = 11, Pick_Up = 12, Throw = 13 };

} // namespace FightingSpace

class FightAnimCtrl : public eng::Component {
    HC_COMPONENT(FightAnimCtrl)
public:
    using StateAnimType = FightingSpace::StateAnimType;

    eng::Ref<eng::Animator> anim;
    StateAnimType stateAnim = StateAnimType::IDEL;
    int animIndex = 0;
    float changeAnimTime = 0;
    bool ATK_2 = false;
    bool lockRootMotion = true;
    bool isStart = false;

    void Awake() override;
    void Update() override;

    void PlayerAnim(StateAnimType state);
    void OnFit();
    void OnSkill_01() { PlayerAnim(StateAnimType::SK_1); }
    void OnSkill_02() { PlayerAnim(StateAnimType::SK_2); }
    void OnDodge() { PlayerAnim(StateAnimType::Dodge); }
    void OnSkill_PickUp() { PlayerAnim(StateAnimType::Pick_Up); }
    void OnSkill_Throw() { PlayerAnim(StateAnimType::Throw); }
    void OnBeHit() { PlayerAnim(StateAnimType::BEHIT); }
    void OnFallGround() { PlayerAnim(StateAnimType::FALLGROUND); }
    void OnDie() { PlayerAnim(StateAnimType::DIE); }
    void SetApplyRootMotion(bool on);
    // The clip events both fighters end their actions with: 6, the action is over (back to idle); 7, the
    // second attack is over. Other events are left alone.
    void EndActionEvent(int n);
    std::string CurrentState() const;

    static void Describe(eng::TypeBuilder<FightAnimCtrl>& t);

protected:
    // Where the two fighters differ. Whether the weapon states (weapon punch, pick up, throw) exist:
    virtual bool HasWeaponStates() const = 0;
    // An action of `state` starts; `unlocksRootMotion` for the punches.
    virtual void ActionStarts(StateAnimType state, bool unlocksRootMotion) = 0;
    // Whether root-motion switches act while lockRootMotion is off too.
    virtual bool RootMotionAlwaysSwitches() const = 0;
    // The running action is back at "combatIdle".
    virtual void AtCombatIdle() = 0;
};
