#pragma once
// The brawler fighter's animation side.
#include "engine/core/Registry.h"
#include "game/arena/AnimCtrl.h"

namespace FIGHT3D {

using StateAnimType = FightingSpace::StateAnimType;

class AnimCtrl : public FightingSpace::AnimCtrl {
    HC_COMPONENT(AnimCtrl)
public:
    AnimCtrl() { brawler_ = true; }
};

} // namespace FIGHT3D
