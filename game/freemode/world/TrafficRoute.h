#pragma once
// What the traffic sources share: where on a route a new member may appear (out of sight, just behind
// the part of the route a camera sees), the start delay that puts sources a frame apart, and the
// waypoints' visibility.
#include "engine/core/Transform.h"

class TrafficRoute {
public:
    // The waypoint of `route` a member appears at, walking its waypoints from `from` to the last: the one
    // before the first seen waypoint that follows one out of sight (and only when there is `room`);
    // -1 when there is none (all seen, all out of sight, or no room).
    static int SpawnPoint(const eng::Transform& route, int from, bool room);
    // Seen by a camera now: its road point says so (a waypoint without one counts as seen).
    static bool Seen(const eng::Transform& waypoint);
    // Seconds a source waits before its first look: one frame's worth per place among its siblings.
    static float StartDelay(const eng::Transform& source) { return float(source.GetSiblingIndex()) * 0.01f; }
};
