/*
 * Registers the brawler's aim line as a component deriving from the arena's.
 */
#include "game/brawler/ShootLine.h"

HC_REGISTER(FIGHT3D::ShootLine, ::ShootLine)
