#pragma once
// Keeps `outPoint`, the road point under `bornTraffic` nearest the hero (a seen one gives way to any):
// collected on its first showing, walked every 0.5 s from 1 s on.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"

namespace Modularity {
class RoadPoint;
}

class TrafficSystem_4 : public eng::Component {
    HC_COMPONENT(TrafficSystem_4)
public:
    float m_Radius = 1;
    eng::Ref<eng::GameObject> bornTraffic;
    std::vector<eng::Asset<eng::Template>> npc;
    std::vector<eng::Ref<Modularity::RoadPoint>> roadList;
    eng::Ref<eng::GameObject> outPoint;
    int count = 0;
    bool isS = false;

    void Start() override;
    // One walk over the road points.
    void Nearest();

    static void Describe(eng::TypeBuilder<TrafficSystem_4>& t);

private:
    eng::Task Watch();
};
