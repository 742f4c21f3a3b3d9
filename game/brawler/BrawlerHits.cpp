/*
 * Finds the live enemies through the level controller and deals an area blow to those in reach, as
 * messages first and then as a felt impact.
 */
#include "game/brawler/BrawlerHits.h"

#include "engine/core/GameObject.h"
#include "game/brawler/LVCtrl.h"
#include "game/core/Messages.h"
#include "game/ui/HitImpact.h"

namespace FIGHT3D {

namespace {
std::vector<eng::Ref<eng::GameObject>> NoEnemies;
}

std::vector<eng::Ref<eng::GameObject>>& Enemies() {
    LVCtrl* lv = LVCtrl::Find();
    return lv ? lv->Enemylist() : NoEnemies;
}

void HitAround(const glm::vec3& at, float reach, int damage, bool big, bool heavy) {
    auto targets = Enemies();
    for (auto& e : targets) {
        if (!e.alive() || glm::distance(at, e->transform().position()) > reach) continue;
        e->SendMessage(Msg::BeHit, damage);
        // A message may destroy its receiver, so the enemy is checked again before each further
        // step.
        if (big && e.alive()) e->SendMessage(Msg::BeHitBig);
        // pushed away, short of the walls, pillars and props (layer 9)
        if (e.alive()) HitImpact::Landed(*e, damage, big || heavy ? BlowKind::Heavy : BlowKind::Punch, at, {.walls = 1u << 9});
    }
}

} // namespace FIGHT3D
