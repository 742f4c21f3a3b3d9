#pragma once
// The animation side of a foot soldier: its status written to the state machine ("MoveSpeed" 0 idle,
// 1 walk, 2 run; "AttackType" 0 none, 3 shooting on the move, the soldier's own standing attack; "DieType"
// 1 shot dead, 4 swallowed by the black hole), and its leaving its squad when it goes.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "game/freemode/world/BornEnemyGroup.h"

namespace Modularity {

enum class EnemyStatusType { IDLE = 0, WALK = 1, RUN = 2, ATTACK = 3, DIE = 4, BEATTAK = 5, SPECIAL = 6 };

class SoldierEnemyAnimCtrl : public eng::Component {
    HC_COMPONENT(SoldierEnemyAnimCtrl)
public:
    eng::Ref<eng::Animator> m_animtor;
    EnemyStatusType enemyStatusType = EnemyStatusType::IDLE;
    eng::Ref<BornEnemyGroup> bornEnemyGroup;

    void Awake() override { m_animtor = gameObject()->GetComponent<eng::Animator>(); }
    void OnDisable() override;

    void ChangeAnimator(EnemyStatusType status, int specalIndex);
    void SetAnimtorParametar(const std::string& name, int value);
    void SetAnimtorParametar(const std::string& name, float value);
    void SetAnimtorParametar(const std::string& name, bool value);
    void SetAnimtorTrigger(const std::string& name);
    // Goes at once.
    void DesThis();
    void BornInit(BornEnemyGroup* group);

    static void Describe(eng::TypeBuilder<SoldierEnemyAnimCtrl>& t) {
        t.field("m_animtor", &SoldierEnemyAnimCtrl::m_animtor).field("enemyStatusType", &SoldierEnemyAnimCtrl::enemyStatusType);
        t.field("bornEnemyGroup", &SoldierEnemyAnimCtrl::bornEnemyGroup);
        t.op("DesThis", &SoldierEnemyAnimCtrl::DesThis);
    }

private:
    eng::Animator* Anim();
};

} // namespace Modularity
