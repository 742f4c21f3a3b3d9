/*
 * Keeps a route supplied with walkers through a coroutine that calls Born right after its stagger
 * and then at random intervals. Born prunes enemyList, picks a hidden waypoint, checks the hero's
 * distance and only then instantiates, sets up the mover and records the newcomer. isS flips after
 * each try, successful or not, so consecutive tries scan from different starting points.
 */
#include "game/freemode/world/TrafficSystem_3.h"

#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/SoldierEnemyAnimCtrl.h"
#include "game/freemode/world/BaseBorn.h"
#include "game/freemode/world/TrafficRoute.h"

HC_REGISTER(TrafficSystem_3, eng::Component)

eng::Task TrafficSystem_3::Source() {
    co_await eng::Wait(TrafficRoute::StartDelay(transform()));
    for (;;) {
        Born();
        isS = !isS;
        co_await eng::Wait(eng::Rand().Range(kWaitMin, kWaitMax));
    }
}

eng::GameObject* TrafficSystem_3::Born() {
    // Pruned before the size is compared with count, or those already gone would keep using up
    // places.
    std::erase_if(enemyList, [](const eng::Ref<eng::GameObject>& e) { return !e.alive() || e->isDestroying(); });
    eng::Transform* route = transform().Find("_01");
    if (!route || npc.empty()) return nullptr;
    // With nine waypoints the scan starts at 4 while isS is false, at 0 while it is true.
    const int from = isS ? 0 : route->childCount() / 2;
    const int i = TrafficRoute::SpawnPoint(*route, from, int(enemyList.size()) < count);
    if (i < 0) return nullptr;
    const glm::vec3 at = route->GetChild(i)->position();
    // With no hero to measure from, the distance test is skipped and the pedestrian is still put
    // out.
    if (auto* gm = Modularity::Gamemanager::Existing(); gm && gm->player.alive() &&
                                                        glm::distance(gm->player->transform().position(), at) > kBornWithin)
        return nullptr;
    const auto& kind = npc[eng::Rand().Index(npc.size())];
    if (!kind) return nullptr;
    eng::Transform* under = transform().Find("Npc");
    eng::GameObject* e = world().Instantiate(*kind, at, glm::quat(1, 0, 0, 0), under ? under->gameObject() : nullptr);
    Modularity::BaseBorn::NameBorn(*e, born_); // told apart by their paths
    if (auto* mover = e->GetComponent<Modularity::GroundPosMove>()) {
        mover->isMovePlayer = false;
        mover->isActiveTracking = false;
        mover->SetMoveDirGroup(route->gameObject());
        mover->_intNextMoveIndex = i; // walks on from here: the next waypoint is the seen one after it
    }
    e->SetActive(true);
    if (auto* anim = e->GetComponent<Modularity::SoldierEnemyAnimCtrl>()) anim->BornInit(this);
    enemyList.emplace_back(e);
    return e;
}
