/*
 * One call registers each shared fight component with the engine, the abstract FightAnimCtrl
 * included; a component type added to this folder needs its own include and line here as well.
 */
#include "game/fight/FightTypes.h"

#include "engine/core/GameObject.h"
#include "game/fight/EdgeMarkers.h"
#include "game/fight/FightAnimCtrl.h"
#include "game/fight/FightHud.h"
#include "game/fight/GameStartPanel.h"
#include "game/fight/GameWinPanel.h"
#include "game/fight/ShootLine.h"
#include "game/fight/Skill_01Ctrl.h"

void RegisterFightTypes() {
    eng::Register<FightAnimCtrl>();
    eng::Register<FightingSpace::EdgeMarkers>();
    eng::Register<FightingSpace::GameStartPanel>();
    eng::Register<FightingSpace::GameWinPanel>();
    eng::Register<FightHud>();
    eng::Register<ShootLine>();
    eng::Register<FightingSpace::SkillAreaBase>();
    eng::Register<FightingSpace::Skill_01Ctrl>();
    eng::Register<FightingSpace::Skill_02Ctrl>();
}
