/*
 * Registers the arena's types in one straight run: animation and camera, the enemies and their
 * behaviours, level data and control, the player, and the panels. A type added to the arena needs
 * its header included above and a line in this list.
 */
#include "game/arena/ArenaTypes.h"

#include "engine/core/GameObject.h"
#include "game/arena/AnimCtrl.h"
#include "game/arena/CamFloowTarget.h"
#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/EnemyCtrl.h"
#include "game/arena/GameOverPanel.h"
#include "game/arena/ExplodingProjectileEnemy.h"
#include "game/arena/HPBloodShow.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/MainPanel.h"
#include "game/arena/PlayerCtrl.h"
#include "game/arena/RocketEnemy.h"
#include "game/arena/WeaponF3D.h"

void RegisterArenaTypes() {
    eng::Register<FightingSpace::AnimCtrl>();
    eng::Register<FightingSpace::CamFloowTarget>();
    // BehaviorBase and EnemyBehaviorBase, further down, are two separate types in the same
    // namespace, so each has its own line.
    eng::Register<FightingSpace::Enemy::BehaviorBase>();
    eng::Register<FightingSpace::Enemy::IdleBehavior>();
    eng::Register<FightingSpace::Enemy::MoveBehavior>();
    eng::Register<FightingSpace::Enemy::ATKBehavior>();
    eng::Register<FightingSpace::Enemy::BeHitBehavior>();
    eng::Register<FightingSpace::Enemy::DieBehavior>();
    // RocketClass is nested inside EnemyBehaviorBase, hence the longer name, and is registered
    // just ahead of it.
    eng::Register<FightingSpace::Enemy::EnemyBehaviorBase::RocketClass>();
    eng::Register<FightingSpace::Enemy::EnemyBehaviorBase>();
    eng::Register<FightingSpace::EnemyCtrl>();
    eng::Register<FightingSpace::FarAttackEnemyCtrl>();
    eng::Register<FightingSpace::Enemy::ExplodingProjectileEnemy>();
    // Named without FightingSpace, as are GameOverPanel and WeaponF3D below; the other types in
    // this list need the qualifier because this function stands at global scope.
    eng::Register<HPBloodShow>();
    eng::Register<FightingSpace::EnemyWave>();
    // LvConfig and LevelConfig are different types despite the similar names; neither line stands
    // in for the other.
    eng::Register<FightingSpace::LvConfig>();
    eng::Register<FightingSpace::LevelConfig>();
    eng::Register<FightingSpace::LvCtrl>();
    eng::Register<FightingSpace::PlayerCtrl>();
    eng::Register<FightingSpace::RocketEnemy>();
    eng::Register<FightingSpace::MainPanel>();
    eng::Register<GameOverPanel>();
    eng::Register<WeaponF3D>();
}
