#pragma once
// An enemy bullet or missile: flies on its rigid body, sweeps between physics steps so it cannot pass
// through thin things, and damages whichever close-combat fighter the scene has.
#include "game/core/ExplodingProjectileBase.h"

namespace FightingSpace::Enemy {

class ExplodingProjectileEnemy : public ExplodingProjectileBase {
    HC_COMPONENT(ExplodingProjectileEnemy)
public:
    int damage = 0;

    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& c) override;

    static void Describe(eng::TypeBuilder<ExplodingProjectileEnemy>& t) { t.field("damage", &ExplodingProjectileEnemy::damage); }

private:
    void DamageFighter();
};

} // namespace FightingSpace::Enemy
