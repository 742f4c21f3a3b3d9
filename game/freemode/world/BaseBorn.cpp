#include "game/freemode/world/BaseBorn.h"

#include "engine/core/GameObject.h"

HC_REGISTER(Modularity::BaseBorn, eng::Component)
