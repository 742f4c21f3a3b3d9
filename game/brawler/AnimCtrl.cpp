/*
 * Registers the brawler's AnimCtrl with FightAnimCtrl as its base.
 */
#include "game/brawler/AnimCtrl.h"

HC_REGISTER(FIGHT3D::AnimCtrl, FightAnimCtrl)
