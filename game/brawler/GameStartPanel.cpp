/*
 * Only registers the panel type together with its shared base.
 */
#include "game/brawler/GameStartPanel.h"

HC_REGISTER(FIGHT3D::GameStartPanel, FightingSpace::GameStartPanel)
