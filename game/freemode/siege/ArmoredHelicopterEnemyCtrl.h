#pragma once
// The siege family's armoured helicopter: flies in to forty of the hero and hovers there until he is
// more than a hundred and twenty away, firing while within that. Goes up in flames when killed.
#include <glm/glm.hpp>

#include "engine/core/Resources.h"
#include "game/freemode/siege/Enemy.h"

class ArmoredHelicopterEnemyCtrl : public Enemy {
    HC_COMPONENT(ArmoredHelicopterEnemyCtrl)
public:
    bool isFindPlayer = false;
    eng::Ref<eng::GameObject> fitCtrl;
    int randomHeight = 0;
    glm::vec2 weaponHorLm{0.f}, weaponVerLm{0.f};
    eng::Asset<eng::Template> explotion;
    bool isFire = false;
    bool isWait = false;

    static constexpr float kTick = 0.05f;
    static constexpr float kHover = 40;   // closes in to this
    static constexpr float kFitDis = 120; // fires within this; farther, it comes back
    static constexpr float kWreckTime = 3;

    void Start() override;
    void BeAttack(int damage);
    void Attack(int);

    static void Describe(eng::TypeBuilder<ArmoredHelicopterEnemyCtrl>& t);

private:
    void Step();
};
