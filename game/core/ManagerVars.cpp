/*
 * Registers the configuration records with the engine and gives access to the one asset built from
 * them, as well as the limit on its stored level.
 */
#include "game/core/ManagerVars.h"

#include <algorithm>

HC_REGISTER_RECORD(EffectInfo)
HC_REGISTER_RECORD(Res)
HC_REGISTER_RECORD(SkillS)
HC_REGISTER_RECORD(SkillP)
HC_REGISTER_RECORD(SkinInfo)
HC_REGISTER_RECORD(PlayerInfo)
HC_REGISTER_RECORD(SignInfo)
HC_REGISTER_RECORD(AudioInfo)
HC_REGISTER_RECORD(AchievementInfo)
HC_REGISTER_RECORD(MessionSysetm)
HC_REGISTER_RECORD(MessionCode)
HC_REGISTER_RECORD(ADSConfig)
HC_REGISTER_RECORD(ManagerVars)

// Asset<ManagerVars> fields and GetManagerVars both load through this (called by RegisterGameCoreTypes).
void RegisterManagerVarsAsset() { eng::Resources::RegisterJsonAsset<ManagerVars>(); }

std::shared_ptr<ManagerVars> ManagerVars::GetManagerVars() {
    std::string error;
    auto p = eng::Resources::Load<ManagerVars>(kAssetName, error);
    // Callers may use the result without a null check, since failure leaves by this exception.
    if (!p) throw eng::GameError("cannot load the configuration asset \"MangerVars\": " + error);
    return p;
}

void ManagerVars::ClampLvMax() {
    // Both ends are allowed: with 20 levels, 25 becomes 20 and -3 becomes 0.
    playerInfo.lvMax = std::clamp(playerInfo.lvMax, 0, int(messionSysetm.size()));
}
