#pragma once
#include "engine/core/Registry.h"
#include "game/fight/ShootLine.h"

namespace FIGHT3D {

// The ranged enemy's aim line: the arena's, pointing at the brawler's fighter.
class ShootLine : public ::ShootLine {
    HC_COMPONENT(ShootLine)
};

} // namespace FIGHT3D
