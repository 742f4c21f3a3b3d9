/*
 * Registers the road point component, whose flag follows its marker's visibility.
 */
#include "game/freemode/world/RoadPoint.h"

HC_REGISTER(Modularity::RoadPoint, eng::Component)
