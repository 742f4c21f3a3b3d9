/*
 * Registers the HUD; the include completes the forward-declared PlayerCtrl.
 */
#include "game/brawler/MainPanel.h"

#include "game/brawler/PlayerCtrl.h"

HC_REGISTER(FIGHT3D::MainPanel, FightHud)
