/*
 * Registers AttackAction so that it can be attached as a component.
 */
#include "game/brawler/AttackAction.h"

#include "engine/core/GameObject.h"

HC_REGISTER(FIGHT3D::AttackAction, eng::Component)
