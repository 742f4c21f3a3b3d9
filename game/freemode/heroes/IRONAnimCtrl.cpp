/*
 * Registers the animator component under BaseAnimCtrl, adding no fields or ops of its own.
 */
#include "game/freemode/heroes/IRONAnimCtrl.h"

HC_REGISTER(Modularity::IRONAnimCtrl, Modularity::BaseAnimCtrl)
