#pragma once
// The siege family's rocket soldier: comes within thirty of the hero, stands and fires rockets from its
// launcher (its firing clip calls Attack). The spawner has a row for it but sends none.
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "game/freemode/siege/Enemy.h"
#include "game/freemode/siege/NormalEnemyCtrl.h"
#include "game/freemode/siege/SiegeAgent.h"

class RPGEnemyCtrl : public Enemy {
    HC_COMPONENT(RPGEnemyCtrl)
public:
    eng::Ref<SiegeAgent> navMeshAgent;
    eng::Ref<eng::Animator> anima;
    bool isFindPlayer = false;
    eng::Ref<eng::GameObject> moveGun, attackGun;
    EnemyFitType enemyFitType = EnemyFitType::蹲下;
    eng::Asset<eng::Template> rPGBullect;
    eng::Ref<eng::GameObject> rPGBullectTrans;
    bool isFire = false;

    static constexpr float kFitDis = 30;
    static constexpr float kRocketLife = 3; // a rocket goes this long after its launch

    void Start() override;
    void BeAttack(int damage);
    void Attack(int);

    static void Describe(eng::TypeBuilder<RPGEnemyCtrl>& t);

private:
    void Step();
};
