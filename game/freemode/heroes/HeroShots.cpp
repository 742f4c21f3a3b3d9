/*
 * Searches the city's enemy list for a target and spawns projectiles whose rocket heads are set up
 * before the object is returned.
 */
#include "game/freemode/heroes/HeroShots.h"

#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/RocketMoce.h"

namespace Modularity {

eng::GameObject* NearestEnemy(const glm::vec3& from, float reach) {
    eng::GameObject* best = nullptr;
    // Starts as the reach limit and shrinks to the best distance so far; at equal distances the
    // later entry wins.
    float bestD = reach;
    for (auto& e : Gamemanager::Instance()->enemyList) {
        if (!e.alive()) continue;
        const float d = glm::distance(from, e->transform().position());
        if (d <= bestD) best = e.get(), bestD = d;
    }
    return best;
}

eng::GameObject* Launch(eng::World& w, const eng::Asset<eng::Template>& kind, const glm::vec3& at, const glm::vec3& dir,
                        int damage, eng::GameObject* follow) {
    // An unset template launches nothing, so callers must expect null.
    if (!kind) return nullptr;
    eng::GameObject* p = w.Instantiate(*kind, at, eng::Rot::LookRotation(dir));
    for (auto* r : p->GetComponentsInChildren<RocketMoce>(true)) {
        r->idamage = damage;
        r->flloow = follow;
        r->flying = true;
    }
    return p;
}

} // namespace Modularity
