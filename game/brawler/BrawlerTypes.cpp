/*
 * Passes the brawler's component and record types to eng::Register, one call per type, in a single
 * function that a caller runs to make them all known to the engine. It keeps no state of its own
 * and only needs the full type definitions from the headers above it.
 */
#include "game/brawler/BrawlerTypes.h"

#include "engine/core/GameObject.h"
#include "game/brawler/AnimCtrl.h"
#include "game/brawler/AttackAction.h"
#include "game/brawler/BaseBehavor.h"
#include "game/brawler/CamFloowTarget.h"
#include "game/brawler/CameraRotateDrag.h"
#include "game/brawler/ChaseAction.h"
#include "game/brawler/EnemyCenterController.h"
#include "game/brawler/EnemyCtrl.h"
#include "game/brawler/FSMForTree.h"
#include "game/brawler/LVCtrl.h"
#include "game/brawler/PlayerCtrl.h"
#include "game/brawler/ShootLine.h"
#include "game/brawler/Skill_01Ctrl.h"
#include "game/brawler/GameStartPanel.h"
#include "game/brawler/GameWinPanel.h"
#include "game/brawler/MainPanel.h"

void RegisterBrawlerTypes() {
    eng::Register<FIGHT3D::EnemyCenterController>();
    eng::Register<FIGHT3D::EnemyCtrl>();
    eng::Register<FIGHT3D::BaseBehavor>();
    eng::Register<FIGHT3D::ShootLine>();
    eng::Register<FIGHT3D::AnimCtrl>();
    eng::Register<FIGHT3D::CamFloowTarget>();
    eng::Register<FIGHT3D::CameraRotateDrag>();
    eng::Register<FIGHT3D::PlayerCtrl>();
    eng::Register<FIGHT3D::Skill_01Ctrl>();
    eng::Register<FIGHT3D::Skill_02Ctrl>();
    // Levelnums and LevelConfig, like Skill_02Ctrl, have no include of their own name; their
    // definitions come in through the headers above.
    eng::Register<FIGHT3D::Levelnums>();
    eng::Register<FIGHT3D::LevelConfig>();
    eng::Register<FIGHT3D::LVCtrl>();
    eng::Register<FIGHT3D::FSMForTree>();
    eng::Register<FIGHT3D::ChaseAction>();
    eng::Register<FIGHT3D::AttackAction>();
    eng::Register<FIGHT3D::MainPanel>();
    eng::Register<FIGHT3D::GameStartPanel>();
    eng::Register<FIGHT3D::GameWinPanel>();
}
