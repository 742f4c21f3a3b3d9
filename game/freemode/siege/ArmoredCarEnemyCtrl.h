#pragma once
// The siege family's armoured car: drives to a station beside the hero, holds it while he stays near,
// and fires bursts: fifteen quiet ticks, then thirty-four ticks of fire. Goes up in flames when killed.
#include <glm/glm.hpp>

#include "engine/core/Resources.h"
#include "game/freemode/siege/Enemy.h"
#include "game/freemode/siege/SiegeAgent.h"

class ArmoredCarEnemyCtrl : public Enemy {
    HC_COMPONENT(ArmoredCarEnemyCtrl)
public:
    bool isFindPlayer = false;
    eng::Ref<eng::GameObject> fitCtrl;
    eng::Ref<eng::GameObject> weaponHor, weaponVer;
    glm::vec2 weaponHorLm{0.f}, weaponVerLm{0.f};
    eng::Ref<SiegeAgent> nav_Mesh;
    glm::vec3 posGo{0.f};
    eng::Asset<eng::Template> explotion;
    bool isFire = false;
    bool isWait = false;
    float fitTime = 0;

    static constexpr float kTick = 0.05f;
    static constexpr float kFitDis = 50;
    static constexpr float kGiveUp = 75;
    static constexpr float kWreckTime = 3;

    void Start() override;
    void BeAttack(int damage);
    void BeDestory();
    void Attack(int);

    static void Describe(eng::TypeBuilder<ArmoredCarEnemyCtrl>& t);

private:
    void Step();
    void AttackStep(float a);
    void Damage(int damage);
};
