/*
 * Registers BaseAnimCtrl as an engine component; its methods are inline in the header.
 */
#include "game/freemode/heroes/BaseAnimCtrl.h"

HC_REGISTER(Modularity::BaseAnimCtrl, eng::Component)
