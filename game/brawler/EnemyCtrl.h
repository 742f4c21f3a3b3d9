#pragma once
// A brawler enemy's hit points, kind, damage intake and death, the shot timer of ranged enemies and
// bosses, and the callbacks its attack clips use to hurt the fighter. Melee blows only knock the fighter
// about: hit points go to shots and the boss's charge.
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"

namespace FIGHT3D {

class EnemyCtrl : public eng::Component {
    HC_COMPONENT(EnemyCtrl)
public:
    enum class EnemyType { 近战 = 0, 远程 = 1, BOOS = 2 };
    int hpDefcult = 100;
    float closeAtkDis = 1.5f;
    int hp = 0;
    EnemyType enemyType = EnemyType::近战;
    eng::Ref<eng::GameObject> shootGo;
    eng::Ref<eng::GameObject> shootGopos;
    eng::Ref<eng::GameObject> lineTrans;
    float atkTime = 5;
    bool isBoos = false;
    int index = 0;

    void Awake() override;
    void OnDestroy() override;

    // Messages from the fighter.
    void BeHit(int damage);
    // Clip callbacks.
    void ATKPlayer();
    void ATKPlayerHit();
    void ATKPlayerHitBig();
    void AttackFire();
    void SetBehaviorTypeCallBack();
    // The ranged enemy's and the boss's shot timer (again from now).
    void StartShotTimer();
    float DistanceToPlayer() const;

    static void Describe(eng::TypeBuilder<EnemyCtrl>& t);

private:
    eng::Task WakeUp();
    eng::Task ShotTimer();
    eng::Task LeaveList();
    eng::SequenceHandle shot_;
    bool started_ = false;
};

} // namespace FIGHT3D
