/*
 * Registers the component whose Anim() looks the animator up again once its reference is dead.
 */
#include "game/freemode/world/BaseAnimatorCtrl.h"

#include "engine/core/GameObject.h"

HC_REGISTER(Modularity::BaseAnimatorCtrl, eng::Component)
