#pragma once
// What every enemy of the city has: hit points, the health bar over its head, and what killing it is
// worth in crime and experience.
#include "engine/core/Registry.h"

namespace Modularity {

class BaseEnemy : public eng::Component {
    HC_COMPONENT(BaseEnemy)
public:
    int HP = 10;
    eng::Ref<eng::GameObject> hpCube; // world-space bar; its child 0 is the fill
    int cirValue = 1;
    int expValue = 1;

    static constexpr float kBodyTime = 5; // a dead enemy's body stays this long

    virtual void BeAttack(int idamager) { HP -= idamager; }
    // Stands still, goes after kBodyTime, and pays experience and crime with the death sound.
    virtual void Die();

    static void Describe(eng::TypeBuilder<BaseEnemy>& t) {
        t.field("HP", &BaseEnemy::HP).field("hpCube", &BaseEnemy::hpCube);
        t.field("cirValue", &BaseEnemy::cirValue).field("expValue", &BaseEnemy::expValue);
    }
};

} // namespace Modularity
