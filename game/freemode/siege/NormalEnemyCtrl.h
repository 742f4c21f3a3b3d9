#pragma once
// The siege family's gunman: walks up to the hero, stops inside its range (a little nearer or farther
// each one) and shoots, crouched or standing; its firing clip calls Attack. Keeps off a flying hero,
// goes when he flies far off. Dies falling or slumping where it crouched.
#include "engine/anim/Animator.h"
#include "game/freemode/siege/Enemy.h"
#include "game/freemode/siege/SiegeAgent.h"


class NormalEnemyCtrl : public Enemy {
    HC_COMPONENT(NormalEnemyCtrl)
public:
    eng::Ref<SiegeAgent> navMeshAgent;
    eng::Ref<eng::Animator> anima;
    bool isFindPlayer = false;
    eng::Ref<eng::GameObject> moveGun, attackGun, fitCtrl;
    EnemyFitType enemyFitType = EnemyFitType::蹲下;
    int randomFitDis = 0;
    bool isFire = false;

    static constexpr float kFitDis = 22;    // it stops this far from the hero (plus randomFitDis)
    static constexpr float kKeepOff = 30;   // a flying hero nearer than this is shot at
    static constexpr float kGiveUp = 75;    // a flying hero farther than this and it goes
    static constexpr float kBodyTime = 4;

    void Start() override;
    void BeAttack(int damage);
    void BeDestory();
    void Attack(int);

    static void Describe(eng::TypeBuilder<NormalEnemyCtrl>& t);

private:
    void Step();
    void Die();
    void Damage(int damage, bool crime);
};
