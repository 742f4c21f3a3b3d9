#pragma once
// A source of road traffic: every 5 s, while its "Car" holds fewer than three, it puts a car out of sight
// just behind the part of its route "_01" that a camera sees, one of its first six templates at random,
// to drive the route (unless a car stands there already).
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"

class TrafficSystem_2 : public eng::Component {
    HC_COMPONENT(TrafficSystem_2)
public:
    float m_Radius = 1;
    std::vector<eng::Ref<eng::GameObject>> bornTraffic;
    std::vector<eng::Asset<eng::Template>> Car;

    static constexpr int kMaxCars = 3, kTemplatesUsed = 6;
    static constexpr float kEvery = 5;
    static constexpr float kClear = 3; // no car put out this near another

    void Start() override { StartCoroutine(Source()); }
    // One look along the route; the car it put out, or null.
    eng::GameObject* Born();

    static void Describe(eng::TypeBuilder<TrafficSystem_2>& t) {
        t.field("m_Radius", &TrafficSystem_2::m_Radius).field("bornTraffic", &TrafficSystem_2::bornTraffic);
        t.field("Car", &TrafficSystem_2::Car);
    }

private:
    eng::Task Source();
    int born_ = 0; // how many it has put out, to number them
};
