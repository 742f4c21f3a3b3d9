/*
 * Draws a line from posStart to one unit above the player's position whenever Refresh is called,
 * leaving it untouched while the renderer or either end is missing.
 */
#include "game/arena/ShootLine.h"

#include "engine/core/World.h"
#include "game/arena/LvCtrl.h"

HC_REGISTER(ShootLine, eng::Component)

void ShootLine::Refresh() {
    if (!line.alive()) line = gameObject()->GetComponent<eng::LineRenderer>();
    auto* lv = FightingSpace::LvCtrl::Find();
    if (!line.alive() || !posStart.alive() || !lv || !lv->player.alive()) return;
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, posStart->transform().position());
    line->SetPosition(1, lv->player->transform().position() + glm::vec3(0, 1, 0));
}
