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

// Every live enemy nearer than `reach` to `at` gets the messages (a copy of the list: hits may unregister).
void HitAround(const glm::vec3& at, float reach, int damage, bool big) {
    auto targets = Enemies();
    for (auto& e : targets) {
        if (!e.alive() || glm::distance(at, e->transform().position()) > reach) continue;
        e->SendMessage(Msg::BeHit, damage);
        if (big && e.alive()) e->SendMessage(Msg::BeHitBig);
        if (e.alive()) big ? HitImpact::Landed(*e, damage, BlowKind::Heavy, at) : HitImpact::Effects(*e, damage, BlowKind::Punch, at);
    }
}

} // namespace FIGHT3D
