#pragma once
// A source of pedestrians: every 3 to 5 s it puts one out of sight just behind the part of its route
// "_01" that a camera sees (looking from the route's start and from its middle by turns), to walk the
// route under "Npc", while it has fewer than `count` out. Pedestrians who went (run over, killed, left
// behind) leave its list, so a source keeps its pavement peopled; one is only put out near enough to
// the hero to stay.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"

class TrafficSystem_3 : public eng::Component {
    HC_COMPONENT(TrafficSystem_3)
public:
    float m_Radius = 1;
    eng::Ref<eng::GameObject> bornTraffic;
    std::vector<eng::Asset<eng::Template>> npc;
    std::vector<eng::Ref<eng::GameObject>> enemyList;
    int count = 4;
    bool isS = false;

    static constexpr float kWaitMin = 3, kWaitMax = 5;
    // Farther from the hero than this a pedestrian would leave at its first decision (its mover's
    // hideDis): none is put out there.
    static constexpr float kBornWithin = 45;

    void Start() override { StartCoroutine(Source()); }
    // One look along the route; the pedestrian it put out, or null.
    eng::GameObject* Born();

    static void Describe(eng::TypeBuilder<TrafficSystem_3>& t) {
        t.field("m_Radius", &TrafficSystem_3::m_Radius).field("bornTraffic", &TrafficSystem_3::bornTraffic);
        t.field("npc", &TrafficSystem_3::npc).field("enemyList", &TrafficSystem_3::enemyList);
        t.field("count", &TrafficSystem_3::count).field("isS", &TrafficSystem_3::isS);
    }

private:
    eng::Task Source();
    int born_ = 0; // how many it has put out, to number them
};
