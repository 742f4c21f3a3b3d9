/*
 * Registers ChaseAction with the engine as a plain component.
 */
#include "game/brawler/ChaseAction.h"

#include "engine/core/GameObject.h"

HC_REGISTER(FIGHT3D::ChaseAction, eng::Component)
