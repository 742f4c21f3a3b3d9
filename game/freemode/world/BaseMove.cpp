/*
 * Registers the shared movement settings, a component holding data without behaviour.
 */
#include "game/freemode/world/BaseMove.h"

#include "engine/core/GameObject.h"

HC_REGISTER(Modularity::BaseMove, eng::Component)
