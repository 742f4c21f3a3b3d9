/*
 * Registers the component under BaseAnimCtrl; it adds nothing of its own.
 */
#include "game/freemode/heroes/spider/SprieAnimCtrl.h"

HC_REGISTER(Modularity::SprieAnimCtrl, Modularity::BaseAnimCtrl)
