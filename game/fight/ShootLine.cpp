/*
 * Stretches a line from a start object to a point on the fighter, worked out again on enabling and
 * on each update so that it follows both ends.
 */
#include "game/fight/ShootLine.h"

#include "engine/core/World.h"
#include "game/core/FightLevel.h"

HC_REGISTER(ShootLine, eng::Component)

void ShootLine::Refresh() {
    if (!line.alive()) line = gameObject()->GetComponent<eng::LineRenderer>();
    FightLevel* lv = FightLevel::Current(world());
    FightFighter* f = lv ? lv->Fighter() : nullptr;
    eng::GameObject* player = f ? f->FighterObject() : nullptr;
    // With no start point or no fighter the line keeps the positions it last had.
    if (!line.alive() || !posStart.alive() || !player) return;
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, posStart->transform().position());
    line->SetPosition(1, player->transform().position() + glm::vec3(0, 1, 0));
}
