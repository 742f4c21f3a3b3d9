#pragma once
// A shot of the city's guns: it sweeps the way it went each physics step so it cannot pass through a thin
// enemy, hurts the enemies it meets ("BeAttack" with its power + 1) and, fired by an enemy, the hero.
#include "game/core/ExplodingProjectileBase.h"

namespace Modularity {

class ExplodingProjectile : public ExplodingProjectileBase {
    HC_COMPONENT(ExplodingProjectile)
public:
    bool isPlayer = true;
    int fitPower = 0;
    int fitIndex = 0; // -1: passes through the ground

    static constexpr float kImpactLife = 1;

    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& c) override;
    static void Describe(eng::TypeBuilder<ExplodingProjectile>& t) {
        t.field("isPlayer", &ExplodingProjectile::isPlayer).field("fitPower", &ExplodingProjectile::fitPower);
        t.field("fitIndex", &ExplodingProjectile::fitIndex);
    }

private:
    // Ends the shot where it struck: gone at once, a missile after its trail has faded.
    void Struck(const glm::vec3& at, const glm::vec3& normal);
    bool stopped_ = false;
};

} // namespace Modularity
