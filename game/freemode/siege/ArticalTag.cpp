/*
 * Registers the tag that carries an enemy's marker and crime values.
 */
#include "game/freemode/siege/ArticalTag.h"

HC_REGISTER(ArticalTag, eng::Component)
