/*
 * Hands the free mode's component and record types to the engine's type registry, through one
 * function with one eng::Register line per type. The list is grouped by the part of the game a
 * type serves, not by folder or namespace. The type is a template argument, so a new entry needs
 * its header among the includes as well as its line in the function. ArticalTag.h, BaseEnemy.h and
 * BornEnemySystem.h each come from two folders here, so the includes must keep their full paths.
 */
#include "game/freemode/FreemodeTypes.h"

#include "engine/core/GameObject.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/ComPanionPlaneBaseShotting.h"
#include "game/freemode/heroes/EffectCtrl.h"
#include "game/freemode/heroes/ExplodingProjectile.h"
#include "game/freemode/heroes/LightingCtrl.h"
#include "game/freemode/heroes/MagicFit.h"
#include "game/freemode/world/PropExpro.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/heroes/BaseAnimCtrl.h"
#include "game/freemode/heroes/HoldObject.h"
#include "game/freemode/heroes/HulkAnimCtrl.h"
#include "game/freemode/heroes/HulkEventCtrl.h"
#include "game/freemode/heroes/FlyBord.h"
#include "game/freemode/heroes/IRONAnimCtrl.h"
#include "game/freemode/heroes/IRONEventCtrl.h"
#include "game/freemode/heroes/MouseAim.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"
#include "game/freemode/heroes/PlayerEvent.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"
#include "game/freemode/heroes/RocketMoce.h"
#include "game/freemode/heroes/projectileActor.h"
#include "game/freemode/heroes/spider/BullectSpider.h"
#include "game/freemode/heroes/spider/FreeClimb.h"
#include "game/freemode/heroes/spider/FreeClimbAnimHook.h"
#include "game/freemode/heroes/spider/SPROEEventCtrl.h"
#include "game/freemode/heroes/spider/SprieAnimCtrl.h"
#include "game/freemode/heroes/spider/Wire.h"
#include "game/freemode/panels/DefeatPanel.h"
#include "game/freemode/panels/MessionLv.h"
#include "game/freemode/panels/RankUPPanel.h"
#include "game/freemode/world/BaseAnimatorCtrl.h"
#include "game/freemode/world/BaseBorn.h"
#include "game/freemode/world/BaseEnemy.h"
#include "game/freemode/world/BaseMove.h"
#include "game/freemode/world/BornEnemyGroup.h"
#include "game/freemode/world/BornEnemySystem.h"
#include "game/freemode/world/ChangeSkin.h"
#include "game/freemode/world/CameraHideOc.h"
#include "game/freemode/world/CityEdge.h"
#include "game/freemode/world/EnvShow.h"
#include "game/freemode/world/FXShow.h"
#include "game/freemode/world/ForEverCtrl.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/MainUI.h"
#include "game/freemode/world/BuildingBroken.h"
#include "game/freemode/world/BuildingCtrl.h"
#include "game/freemode/world/CarCtrl.h"
#include "game/freemode/world/Prop_Money.h"
#include "game/freemode/world/RoadPoint.h"
#include "game/freemode/world/SecoundUi.h"
#include "game/freemode/world/StoryGameCtrl.h"
#include "game/freemode/world/MoveTarget.h"
#include "game/freemode/world/SliodeEnemyCtrl.h"
#include "game/freemode/world/SoldierEnemyAnimCtrl.h"
#include "game/freemode/siege/ArmoredCarEnemyCtrl.h"
#include "game/freemode/siege/ArmoredHelicopterEnemyCtrl.h"
#include "game/freemode/siege/ArticalTag.h"
#include "game/freemode/siege/BaseEnemy.h"
#include "game/freemode/siege/BornEnemySystem.h"
#include "game/freemode/siege/Enemy.h"
#include "game/freemode/siege/EnemyCtrl.h"
#include "game/freemode/siege/NormalEnemyCtrl.h"
#include "game/freemode/siege/RPGEnemyCtrl.h"
#include "game/freemode/siege/SiegeAgent.h"
#include "game/freemode/siege/TankVehicle.h"
#include "game/freemode/siege/TankVer.h"
#include "game/freemode/world/AirMove.h"
#include "game/freemode/world/JiPuCarEnemyCtrl.h"
#include "game/freemode/world/TankEnemyCtrl.h"
#include "game/freemode/world/TanksBorn.h"
#include "game/freemode/world/AiBornCenter.h"
#include "game/freemode/world/EnemyCtrlMession.h"
#include "game/freemode/world/MessionCenter.h"
#include "game/freemode/world/MessionOneCtrl.h"
#include "game/freemode/world/MessionSendStat.h"
#include "game/freemode/world/MessionTwoCtrl.h"
#include "game/freemode/world/TrafficCar.h"
#include "game/freemode/world/TrafficSystem_2.h"
#include "game/freemode/world/TrafficSystem_3.h"
#include "game/freemode/world/TrafficSystem_4.h"
#include "game/freemode/world/WeaponButtons.h"

void RegisterFreemodeTypes() {
    // The function stands at global scope, so a name without a prefix in this list is a global
    // type, and a type of the Modularity namespace has to be written with its prefix.
    eng::Register<SecoundUi>();
    eng::Register<WeaponButtons>();
    // the city's manager, the strong hero and its camera
    eng::Register<Modularity::Gamemanager::PlayerData>();
    // PlayerData above is nested in this class and has an entry of its own. CarSeat reaches the
    // manager through Instance() and keeps the car at hand (driveCar) and the seated state
    // (isDriving) on it.
    eng::Register<Modularity::Gamemanager>();
    // The four camera types from here to CameraPullIn have no include under their own names;
    // CarSeat.cpp takes CamFloowTarget by including FreeCamera.h. On getting out of a car it looks
    // this type up in the world and turns it to the car's heading.
    eng::Register<Modularity::CamFloowTarget>();
    eng::Register<Modularity::CameraRotate>();
    eng::Register<Modularity::CameraFollow>();
    eng::Register<Modularity::CameraPullIn>();
    // CarSeat reads kHeroLayer from this type to leave the hero's layer out of its search for the
    // ground.
    eng::Register<Modularity::PlayerMoveCtrl>();
    eng::Register<Modularity::BaseAnimCtrl>();
    eng::Register<Modularity::HulkAnimCtrl>();
    // The siege has a global class of the same name, registered near the end. Without the prefix
    // this line would name that one, which would then be registered twice and this one not at all.
    eng::Register<Modularity::ArticalTag>();
    eng::Register<Modularity::HoldObject>();
    eng::Register<Modularity::MouseAim>();
    eng::Register<Modularity::HulkEventCtrl>();
    eng::Register<Modularity::IRONAnimCtrl>();
    eng::Register<Modularity::IRONEventCtrl>();
    // A global type among Modularity ones, as Wire and BullectSpider are in the next group: the
    // group a type stands in does not tell its namespace.
    eng::Register<FlyBord>();
    // the spider hero: his actions, climbing with placed limbs, the web line and web bullets
    eng::Register<Modularity::SprieAnimCtrl>();
    // IKSnapshot and IKGoals have no include under their own names, so they depend on one of the
    // other headers to bring them in.
    eng::Register<Modularity::IKSnapshot>();
    eng::Register<Modularity::IKGoals>();
    eng::Register<Modularity::FreeClimbAnimHook>();
    eng::Register<Modularity::FreeClimb>();
    eng::Register<Modularity::SPROEEventCtrl>();
    eng::Register<Wire>();
    eng::Register<BullectSpider>();
    // skills and what they hurt with
    eng::Register<Modularity::RocketClass>();
    // RocketClass, LiaoJiTrans, RebortClass and GiftSkillInfo likewise arrive through headers
    // named after other types; removing an include that looks unneeded can break these lines.
    eng::Register<Modularity::LiaoJiTrans>();
    eng::Register<Modularity::RebortClass>();
    eng::Register<Modularity::GiftSkillInfo>();
    eng::Register<Modularity::PlayerSkillCtrlBase>();
    eng::Register<Modularity::projectileActor>();
    eng::Register<Modularity::RocketMoce>();
    eng::Register<Modularity::EffectCtrl>();
    // A different type from projectileActor above, in spite of the name; it too has no include of
    // its own name.
    eng::Register<Modularity::projectile>();
    eng::Register<Modularity::ExplodingProjectile>();
    eng::Register<Modularity::LightingCtrl>();
    eng::Register<Modularity::MagicFit>();
    eng::Register<Modularity::PropExpro>();
    eng::Register<Modularity::ComPanionPlaneBaseShotting>();
    // CarSeat looks for this component on the car it is about to enter and refuses the seat when
    // IsWrecked() is true. A car without the component is not refused for that.
    eng::Register<Modularity::CarCtrl>();
    eng::Register<BuildingCtrl>();
    eng::Register<BuildingBroken>();
    eng::Register<Modularity::PlayerEvent>();
    eng::Register<Modularity::CityEdge>();
    eng::Register<CameraMaskInfo>();
    eng::Register<CameraHideOc>();
    eng::Register<EnvShow>();
    eng::Register<FXShow>();
    // the city's foot soldiers, their squads and the roaming threat, and the coins they drop
    eng::Register<Modularity::BaseEnemy>();
    eng::Register<Modularity::SliodeEnemyCtrl>();
    eng::Register<Modularity::BaseAnimatorCtrl>();
    eng::Register<Modularity::SoldierEnemyAnimCtrl>();
    eng::Register<Modularity::BaseMove>();
    eng::Register<Modularity::GroundPosMove>();
    eng::Register<Modularity::SkinModelChange>();
    eng::Register<Modularity::ChangeSkin>();
    eng::Register<Modularity::RoadPoint>();
    eng::Register<Modularity::BaseBorn>();
    // Of the spawning types from here to BornEnemySystem, BornEnemyConfig, BornE, BornEnemyInfo
    // and EnemysInfo have no include of their own name.
    eng::Register<Modularity::BornEnemyConfig>();
    eng::Register<Modularity::BornEnemyGroup>();
    eng::Register<Modularity::BornE>();
    eng::Register<Modularity::BornEnemyInfo>();
    eng::Register<Modularity::EnemysInfo>();
    // The city's spawner; the siege's global BornEnemySystem is the last entry of the list. Both
    // are needed, as they are separate classes.
    eng::Register<Modularity::BornEnemySystem>();
    eng::Register<Modularity::ForEverCtrl>();
    eng::Register<Modularity::Prop_Money>();
    // the city's jeeps, tanks and helicopters, and the tank depot
    eng::Register<Modularity::JiPuCarEnemyCtrl>();
    eng::Register<Modularity::TankEnemyCtrl>();
    eng::Register<Modularity::AirMove>();
    eng::Register<Modularity::TanksBorn>();
    // the free modes' scripted missions and their report
    eng::Register<MessionCenter>();
    eng::Register<MessionSendStat>();
    eng::Register<MessionOneCtrl>();
    eng::Register<MessionTwoCtrl>();
    eng::Register<EnemyCtrlMession>();
    // the road traffic: its cars and pedestrians and their sources
    eng::Register<AiBornCenter>();
    eng::Register<TrafficCar>();
    eng::Register<TrafficSystem_2>();
    eng::Register<TrafficSystem_3>();
    eng::Register<TrafficSystem_4>();
    // the HUD
    eng::Register<MainUI>();
    // Not a repeat of the line before: that one is the global MainUI, this one the class in
    // Modularity. Just one header called MainUI.h is included for the two names.
    eng::Register<Modularity::MainUI>();
    // its panels
    eng::Register<DefeatPanel>();
    eng::Register<RankUPPanel>();
    eng::Register<LevelUpPanel>();
    // the siege levels: their controller, the destination marker and the result panel
    eng::Register<StoryGameCtrl>();
    // StoryGameCtrl and MoveTarget serve the siege levels but have their headers in world/, and
    // MessionLv has its header in panels/.
    eng::Register<MoveTarget>();
    eng::Register<MessionLv>();
    // the siege family and its spawner
    eng::Register<::ArticalTag>();
    eng::Register<SiegeAgent>();
    eng::Register<Enemy>();
    eng::Register<NormalEnemyCtrl>();
    eng::Register<RPGEnemyCtrl>();
    eng::Register<ArmoredCarEnemyCtrl>();
    eng::Register<ArmoredHelicopterEnemyCtrl>();
    // TankConfig has no include of its own name, unlike TankVer and TankVehicle after it.
    eng::Register<TankConfig>();
    eng::Register<TankVer>();
    eng::Register<TankVehicle>();
    eng::Register<::EnemyCtrl>();
    // The global BaseEnemy, not the Modularity one registered with the foot soldiers. At global
    // scope the leading :: does not change what is found; it shows the reader that the global
    // class is meant where a namesake exists.
    eng::Register<::BaseEnemy>();
    eng::Register<::BornEnemySystem>();
}
