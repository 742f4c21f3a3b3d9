#include "game/freemode/FreemodeTypes.h"

#include "engine/core/GameObject.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/ComPanionPlaneBaseShotting.h"
#include "game/freemode/heroes/EffectCtrl.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/heroes/BaseAnimCtrl.h"
#include "game/freemode/heroes/HoldObject.h"
#include "game/freemode/heroes/HulkAnimCtrl.h"
#include "game/freemode/heroes/HulkEventCtrl.h"
#include "game/freemode/heroes/MouseAim.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"
#include "game/freemode/heroes/PlayerEvent.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"
#include "game/freemode/heroes/RocketMoce.h"
#include "game/freemode/heroes/projectileActor.h"
#include "game/freemode/panels/DefeatPanel.h"
#include "game/freemode/panels/RankUPPanel.h"
#include "game/freemode/world/CityEdge.h"
#include "game/freemode/world/MainUI.h"
#include "game/freemode/world/ParkedCar.h"
#include "game/freemode/world/SecoundUi.h"

void RegisterFreemodeTypes() {
    eng::Register<SecoundUi>();
    // the city's manager, the strong hero and its camera
    eng::Register<Modularity::Gamemanager::PlayerData>();
    eng::Register<Modularity::Gamemanager>();
    eng::Register<Modularity::CamFloowTarget>();
    eng::Register<Modularity::CameraRotate>();
    eng::Register<Modularity::CameraFollow>();
    eng::Register<Modularity::CameraPullIn>();
    eng::Register<Modularity::PlayerMoveCtrl>();
    eng::Register<Modularity::BaseAnimCtrl>();
    eng::Register<Modularity::HulkAnimCtrl>();
    eng::Register<Modularity::ArticalTag>();
    eng::Register<Modularity::HoldObject>();
    eng::Register<Modularity::MouseAim>();
    eng::Register<Modularity::HulkEventCtrl>();
    // skills and what they hurt with
    eng::Register<Modularity::RocketClass>();
    eng::Register<Modularity::LiaoJiTrans>();
    eng::Register<Modularity::RebortClass>();
    eng::Register<Modularity::GiftSkillInfo>();
    eng::Register<Modularity::PlayerSkillCtrlBase>();
    eng::Register<Modularity::projectileActor>();
    eng::Register<Modularity::RocketMoce>();
    eng::Register<Modularity::EffectCtrl>();
    eng::Register<Modularity::ComPanionPlaneBaseShotting>();
    eng::Register<Modularity::ParkedCar>();
    eng::Register<Modularity::PlayerEvent>();
    eng::Register<Modularity::CityEdge>();
    // the HUD
    eng::Register<MainUI>();
    eng::Register<Modularity::MainUI>();
    // its panels
    eng::Register<DefeatPanel>();
    eng::Register<RankUPPanel>();
    eng::Register<LevelUpPanel>();
}
