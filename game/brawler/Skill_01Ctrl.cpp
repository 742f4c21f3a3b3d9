/*
 * Registers both skill areas; when shown, each strikes once around its own position through
 * HitAround, and their empty OnTriggerEnter overrides ignore trigger contacts.
 */
#include "game/brawler/Skill_01Ctrl.h"

#include "engine/core/GameObject.h"
#include "game/brawler/BrawlerHits.h"

HC_REGISTER(FIGHT3D::Skill_01Ctrl, FightingSpace::Skill_01Ctrl)
HC_REGISTER(FIGHT3D::Skill_02Ctrl, FightingSpace::Skill_02Ctrl)

namespace FIGHT3D {

void Skill_01Ctrl::Shown() { HitAround(transform().position(), attackArea, attackDamage, true); }
void Skill_02Ctrl::Shown() { HitAround(transform().position(), attackArea, attackDamage, true); }

} // namespace FIGHT3D
