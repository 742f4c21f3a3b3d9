#pragma once
// The siege family's sentry: stands watch until the hero comes within ten, then goes after him, firing,
// and stops six off. Killed, it is up again ten seconds later with full health.
#include "engine/anim/Animator.h"
#include "engine/core/Sequence.h"
#include "game/freemode/siege/Enemy.h"
#include "game/freemode/siege/SiegeAgent.h"

class EnemyCtrl : public eng::Component {
    HC_COMPONENT(EnemyCtrl)
public:
    eng::Ref<SiegeAgent> navMeshAgent;
    eng::Ref<eng::Animator> anima;
    bool isFindPlayer = false;
    eng::Ref<eng::GameObject> moveGun, attackGun, fitCtrl;
    EnemyFitType enemyFitType = EnemyFitType::蹲下;
    eng::Ref<eng::GameObject> bloodTrans; // health bar; its child 0 is the fill
    int HP = 100;
    bool isFire = false;

    static constexpr float kWatchDis = 10; // it notices the hero this near
    static constexpr float kStopDis = 6;   // and stops this near him
    static constexpr float kReviveTime = 10;

    void Start() override;
    void BeAttack(int damage);
    void Born();

    static void Describe(eng::TypeBuilder<EnemyCtrl>& t);

private:
    eng::Task Watch();
    eng::Task Chase();
    void Step();
    float PlayerDistance() const;
    void Join();
    void Fill();
};
