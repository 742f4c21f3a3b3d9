#pragma once
// What every city enemy that moves has: how fast it goes, whom it chases, the distances it keeps and
// stops at, and how far behind it lets itself be left.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"

namespace Modularity {

class BaseMove : public eng::Component {
    HC_COMPONENT(BaseMove)
public:
    float moveSpeed = 1;
    float moveSpeedTurns = 1;    // 0 stand, 1 walk, 2 run
    glm::vec2 trackingDis{2, 3}; // x: kept in front of the target when chasing; y: where the chaser stops
    bool isActiveTracking = false;
    float activeTrackingStartDis = 15;
    float activeTrackingDis = 40;
    float activeTrackingDur = 20;
    eng::Ref<eng::GameObject> target;
    bool isBeattackTracking = true;
    float hideDis = 50;

    static void Describe(eng::TypeBuilder<BaseMove>& t) {
        t.field("moveSpeed", &BaseMove::moveSpeed).field("moveSpeedTurns", &BaseMove::moveSpeedTurns);
        t.field("trackingDis", &BaseMove::trackingDis).field("isActiveTracking", &BaseMove::isActiveTracking);
        t.field("activeTrackingStartDis", &BaseMove::activeTrackingStartDis);
        t.field("activeTrackingDis", &BaseMove::activeTrackingDis).field("activeTrackingDur", &BaseMove::activeTrackingDur);
        t.field("target", &BaseMove::target).field("isBeattackTracking", &BaseMove::isBeattackTracking);
        t.field("hideDis", &BaseMove::hideDis);
    }
};

} // namespace Modularity
