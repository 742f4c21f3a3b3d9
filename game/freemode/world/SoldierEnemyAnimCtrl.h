#pragma once
// The animation side of a foot soldier: its status written to the state machine ("MoveSpeed" 0 idle,
// 1 walk, 2 run; "AttackType" 0 none, 3 shooting on the move, the soldier's own standing attack; "DieType"
// 1 shot dead, 4 swallowed by the black hole), and its leaving its squad when it goes.
#include <string>

#include "game/freemode/world/BaseAnimatorCtrl.h"
#include "game/freemode/world/BornEnemyGroup.h"

class TrafficSystem_3;

namespace Modularity {

class SoldierEnemyAnimCtrl : public BaseAnimatorCtrl {
    HC_COMPONENT(SoldierEnemyAnimCtrl)
public:
    eng::Ref<BornEnemyGroup> bornEnemyGroup;
    eng::Ref<::TrafficSystem_3> bornEnemyGroupT; // the pedestrian source that put it out

    void OnDisable() override;

    void ChangeAnimator(EnemyStatusType status, int specalIndex);
    void SetAnimtorParametar(const std::string& name, int value);
    void SetAnimtorParametar(const std::string& name, float value);
    void SetAnimtorParametar(const std::string& name, bool value);
    void SetAnimtorTrigger(const std::string& name);
    // Goes at once.
    void DesThis();
    void BornInit(BornEnemyGroup* group);
    void BornInit(::TrafficSystem_3* source);

    static void Describe(eng::TypeBuilder<SoldierEnemyAnimCtrl>& t);
};

} // namespace Modularity
