#pragma once
// A condition of the unfinished behaviour-tree enemies.
#include "game/brawler/FSMForTree.h"

namespace FIGHT3D {

// Success while distanceToPlayer exceeds checkDistance (nothing ever sets distanceToPlayer).
class DistancePlayer : public FSMConditions {
public:
    float distanceToPlayer = 0;
    float checkDistance = 0;
    eng::bt::Status OnUpdate() override {
        return distanceToPlayer > checkDistance ? eng::bt::Status::Success : eng::bt::Status::Failure;
    }
};

} // namespace FIGHT3D
