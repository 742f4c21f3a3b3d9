/*
 * Tracks which road point lies nearest the hero. Start gathers the points into roadList and starts
 * Watch, which calls Nearest over and over; outPoint carries the result from one walk to the next.
 */
#include "game/freemode/world/TrafficSystem_4.h"

#include "engine/core/World.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/world/RoadPoint.h"

HC_REGISTER(TrafficSystem_4, eng::Component)

void TrafficSystem_4::Describe(eng::TypeBuilder<TrafficSystem_4>& t) {
    t.field("m_Radius", &TrafficSystem_4::m_Radius).field("bornTraffic", &TrafficSystem_4::bornTraffic);
    t.field("npc", &TrafficSystem_4::npc).field("roadList", &TrafficSystem_4::roadList);
    t.field("outPoint", &TrafficSystem_4::outPoint).field("count", &TrafficSystem_4::count).field("isS", &TrafficSystem_4::isS);
}

void TrafficSystem_4::Start() {
    // The search covers inactive children and bornTraffic itself, whose own road point is left
    // out.
    if (bornTraffic.alive())
        for (auto* p : bornTraffic->GetComponentsInChildren<Modularity::RoadPoint>(true))
            if (p->gameObject() != bornTraffic.get()) roadList.emplace_back(p);
    StartCoroutine(Watch());
}

eng::Task TrafficSystem_4::Watch() {
    co_await eng::Wait(1.f);
    for (;;) {
        Nearest();
        co_await eng::Wait(0.5f);
    }
}

void TrafficSystem_4::Nearest() {
    auto* gm = Modularity::Gamemanager::Existing();
    if (!gm || !gm->player.alive()) return;
    const glm::vec3 hero = gm->player->transform().position();
    for (auto& p : roadList) {
        if (!p.alive()) continue;
        // Looked up on every pass because outPoint may have just changed. With outPoint unseen at
        // 10 from the hero, a point at 6 replaces it; one at exactly 10 doesn't.
        auto* out = outPoint.alive() ? outPoint->GetComponent<Modularity::RoadPoint>() : nullptr;
        if (!outPoint.alive() || (out && out->isBeLook) ||
            glm::distance(p->transform().position(), hero) < glm::distance(outPoint->transform().position(), hero))
            outPoint = p->gameObject();
    }
}
