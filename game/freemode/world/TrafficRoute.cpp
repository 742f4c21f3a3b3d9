/*
 * Picks spawn waypoints on a route by scanning for the step from hidden to seen.
 */
#include "game/freemode/world/TrafficRoute.h"

#include "engine/core/GameObject.h"
#include "game/freemode/world/RoadPoint.h"

bool TrafficRoute::Seen(const eng::Transform& waypoint) {
    auto* p = waypoint.gameObject()->GetComponent<Modularity::RoadPoint>();
    return !p || p->isBeLook;
}

int TrafficRoute::SpawnPoint(const eng::Transform& route, int from, bool room) {
    bool roomHere = false;
    for (int i = std::max(from, 0); i < route.childCount(); ++i) {
        const bool seen = Seen(*route.GetChild(i));
        // Hidden, hidden, seen from 0 returns 1; waypoint i exists, so the result always has a
        // successor.
        if (roomHere && seen) return i - 1;
        if (!seen && room) roomHere = true;
    }
    return -1;
}
