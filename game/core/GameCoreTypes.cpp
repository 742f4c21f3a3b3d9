/*
 * Registers the core game's asset, component and record types with the engine in a single call.
 */
#include "game/core/GameCoreTypes.h"

#include "engine/core/GameObject.h"
#include "game/core/AudioManager.h"
#include "game/core/ExplodingProjectileBase.h"
#include "game/core/BasePanel.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingPanel.h"
#include "game/core/ManagerVars.h"
#include "game/core/TarnLoadScene.h"
#include "game/core/UIManager.h"

// Declared by hand, so the signature here must match the definition or the program will not link.
void RegisterManagerVarsAsset(); // ManagerVars.cpp

void RegisterGameCoreTypes() {
    RegisterManagerVarsAsset();
    // Each type is named explicitly, so this function covers a new component or record only once
    // it has its own line here. A nested record such as BasePanel::PanelInfo needs a line besides
    // its owner's.
    eng::Register<AudioManager>();
    eng::Register<ExplodingProjectileBase>();
    eng::Register<BasePanel>();
    eng::Register<BasePanel::PanelInfo>();
    eng::Register<Modularity::DataManager>();
    eng::Register<GameManager>();
    eng::Register<LoadingPanel>();
    eng::Register<EffectInfo>();
    eng::Register<Res>();
    eng::Register<SkillS>();
    eng::Register<SkillP>();
    eng::Register<SkinInfo>();
    eng::Register<PlayerInfo>();
    eng::Register<SignInfo>();
    eng::Register<AudioInfo>();
    eng::Register<AchievementInfo>();
    eng::Register<MessionSysetm>();
    eng::Register<MessionCode>();
    eng::Register<ADSConfig>();
    eng::Register<ManagerVars>();
    eng::Register<TarnLoadScene>();
    eng::Register<LoadingScence>();
    eng::Register<UIManager>();
}
