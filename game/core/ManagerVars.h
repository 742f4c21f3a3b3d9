/*
 * Defines the records that make up the configuration asset, with ManagerVars at the top holding
 * the others directly or nested. Each record's Describe ties a text name to each member, which is
 * how the engine's registry knows the fields, so a new member needs an entry there as well.
 * Authored tables and live player state sit side by side in one shared instance, and a change made
 * through one pointer is seen by all holders. GameManager writes only a small part of it to the
 * save archive: coins, skin and skill flags, sign data and lvMax.
 */
#pragma once
// The game's single configuration asset "MangerVars": authored tables and the live player state of the
// running app, one shared instance per process.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameEnums.h"

using Sprite = eng::Asset<eng::ui::Sprite>;
using TextureRef = eng::Asset<eng::Texture>;
using TemplateRef = eng::Asset<eng::Template>;

// Pairs an effect kind with its template. GameManager::InsEffect takes the first entry of a kind,
// so a second entry of the same kind is never returned.
struct EffectInfo {
    HC_RECORD(EffectInfo)
    TemplateRef effect;
    // The default is the enumerator with value 0, which is a real kind and not a "none" marker.
    JinnegEffectType effectType = JinnegEffectType::无敌冲刺;
    static void Describe(eng::TypeBuilder<EffectInfo>& t) {
        t.field("effect", &EffectInfo::effect).field("effectType", &EffectInfo::effectType);
    }
};

// Shared resources looked up at run time. The order of effectInfo matters when a kind appears
// twice.
struct Res {
    HC_RECORD(Res)
    std::vector<EffectInfo> effectInfo;
    std::vector<Sprite> crimeSprite;
    TemplateRef money;
    static void Describe(eng::TypeBuilder<Res>& t) {
        t.field("effectInfo", &Res::effectInfo).field("crimeSprite", &Res::crimeSprite).field("money", &Res::money);
    }
};

// One special skill. PlayerInfo keeps a list of them, and the fight levels use the same record for
// their dodge and two skill slots. Of its fields the save archives carry only islock.
struct SkillS {
    HC_RECORD(SkillS)
    JinnegEffectType effectType = JinnegEffectType::无敌冲刺;
    Sprite effectsprite;
    int lv = 0;
    // Starts out locked, so an entry that is merely constructed grants nothing.
    bool islock = true; // true while the skill is still locked
    static void Describe(eng::TypeBuilder<SkillS>& t) {
        t.field("effectType", &SkillS::effectType).field("effectsprite", &SkillS::effectsprite);
        t.field("lv", &SkillS::lv).field("islock", &SkillS::islock);
    }
};

// The normal-attack counterpart of SkillS: it has a level but no lock, and starts as a normal
// attack.
struct SkillP {
    HC_RECORD(SkillP)
    JinnegEffectType effectType = JinnegEffectType::普通攻击;
    Sprite effectsprite;
    int lv = 0;
    static void Describe(eng::TypeBuilder<SkillP>& t) {
        t.field("effectType", &SkillP::effectType).field("effectsprite", &SkillP::effectsprite).field("lv", &SkillP::lv);
    }
};

// One skin with its price, pictures and strengths. Only isLock goes into the archive; the rest
// comes from the asset.
struct SkinInfo {
    HC_RECORD(SkinInfo)
    std::string name;
    // The sense is opposite to SkillS::islock: true here means available, true there means
    // unavailable. Code that handles both lists must not share one test.
    bool isLock = false; // true when the player OWNS the skin
    int coinPay = 0;
    TextureRef spriteMaritalTexture;
    Sprite role;
    Sprite jiNengBtn;
    int bloodStength = 0;
    int fitStength = 0;
    int speedStength = 0;
    static void Describe(eng::TypeBuilder<SkinInfo>& t) {
        t.field("name", &SkinInfo::name).field("isLock", &SkinInfo::isLock).field("coinPay", &SkinInfo::coinPay);
        t.field("spriteMaritalTexture", &SkinInfo::spriteMaritalTexture).field("role", &SkinInfo::role);
        t.field("jiNengBtn", &SkinInfo::jiNengBtn).field("bloodStength", &SkinInfo::bloodStength);
        t.field("fitStength", &SkinInfo::fitStength).field("speedStength", &SkinInfo::speedStength);
    }
};

// The player's live state. The archive text covers playerCoin, the lock flags of skinInfos and
// skillS, and lvMax; leve, exp and the other fields are not part of it.
struct PlayerInfo {
    HC_RECORD(PlayerInfo)
    int leve = 0;
    // Progress towards the next leve; GameManager::AddExp puts it back to 0 once it exceeds 10.
    int exp = 0;
    // Change it through GameManager::CoinChange to have the new amount saved straight away.
    int playerCoin = 0;
    // Needs at least four entries, as does skinInfos, or GameManager::ArchiveText throws. The
    // archive stores flags by position, so reordering the entries would give old saves' flags to
    // other skills.
    std::vector<SkillS> skillS;
    // The member has the same name as its type, so the leading :: is needed to reach the type.
    std::vector<::SkillP> SkillP; // the two normal-attack kinds
    int fitLV = 0;
    int paoZhiLV = 0;
    int blood = 100;
    TextureRef nowUseMarital;
    Sprite nowUseRole;
    std::vector<SkinInfo> skinInfos;
    // Ranges from 0 to the size of ManagerVars::messionSysetm, both included; ClampLvMax enforces
    // this after a complete restore.
    int lvMax = 0;
    static void Describe(eng::TypeBuilder<PlayerInfo>& t) {
        t.field("leve", &PlayerInfo::leve).field("exp", &PlayerInfo::exp).field("playerCoin", &PlayerInfo::playerCoin);
        t.field("skillS", &PlayerInfo::skillS).field("SkillP", &PlayerInfo::SkillP).field("fitLV", &PlayerInfo::fitLV);
        t.field("paoZhiLV", &PlayerInfo::paoZhiLV).field("blood", &PlayerInfo::blood);
        t.field("nowUseMarital", &PlayerInfo::nowUseMarital).field("nowUseRole", &PlayerInfo::nowUseRole);
        t.field("skinInfos", &PlayerInfo::skinInfos).field("lvMax", &PlayerInfo::lvMax);
    }
};

// Sign-in state and the activity timers. Only signTime and signDay are archived, together as one
// field.
struct SignInfo {
    HC_RECORD(SignInfo)
    bool isSign = false;
    // Must contain neither '-' nor '_', because the archive uses both as separators and a restore
    // would cut the text there.
    std::string signTime;
    int signDay = 0;
    // GameManager::WaitKeep lowers every entry by one per pass, so 180 reaches 0 after 180 passes,
    // roughly three minutes.
    std::vector<int> giftTimer;
    // ReSet leaves these flags alone; it replaces giftTimer only.
    std::vector<bool> giftIsGet;
    // Restores the seven activity timers.
    void ReSet() { giftTimer = {0, 30, 180, 240, 300, 480, 600}; }
    static void Describe(eng::TypeBuilder<SignInfo>& t) {
        t.field("isSign", &SignInfo::isSign).field("signTime", &SignInfo::signTime).field("signDay", &SignInfo::signDay);
        t.field("giftTimer", &SignInfo::giftTimer).field("giftIsGet", &SignInfo::giftIsGet);
    }
};

// Ties a sound kind to its clip; the default kind is BG, the enumerator with value 0.
struct AudioInfo {
    HC_RECORD(AudioInfo)
    AudioSpace::SoundType audioType = AudioSpace::SoundType::BG;
    eng::Asset<eng::AudioClip> audioClip;
    static void Describe(eng::TypeBuilder<AudioInfo>& t) {
        t.field("audioType", &AudioInfo::audioType).field("audioClip", &AudioInfo::audioClip);
    }
};

// Finishing and collecting are two separate flags, and both start out false.
struct AchievementInfo {
    HC_RECORD(AchievementInfo)
    std::string achievenmentInfo;
    bool isFinish = false;
    bool isGet = false;
    static void Describe(eng::TypeBuilder<AchievementInfo>& t) {
        t.field("achievenmentInfo", &AchievementInfo::achievenmentInfo).field("isFinish", &AchievementInfo::isFinish);
        t.field("isGet", &AchievementInfo::isGet);
    }
};

// One entry per level: the length of ManagerVars::messionSysetm is the upper limit for lvMax, so
// removing entries also lowers the progress that a restore accepts.
struct MessionSysetm {
    HC_RECORD(MessionSysetm)
    int id = 0;
    // Plain numbers, unlike ManagerVars::messionCode, which has the same name but holds
    // MessionCode records.
    std::vector<int> messionCode;
    int messionComplete = 0;
    std::string levelInfo;
    static void Describe(eng::TypeBuilder<MessionSysetm>& t) {
        t.field("id", &MessionSysetm::id).field("messionCode", &MessionSysetm::messionCode);
        t.field("messionComplete", &MessionSysetm::messionComplete).field("levelInfo", &MessionSysetm::levelInfo);
    }
};

// One mission step: its number, text, kind and a parameter. The parameter is kept as text, so
// whoever uses it has to parse it.
struct MessionCode {
    HC_RECORD(MessionCode)
    int messionCodeId = 0;
    std::string messionInfo;
    MessionType messionType = MessionType::击杀普通敌人;
    std::string code_Paramer;
    static void Describe(eng::TypeBuilder<MessionCode>& t) {
        t.field("messionCodeId", &MessionCode::messionCodeId).field("messionInfo", &MessionCode::messionInfo);
        t.field("messionType", &MessionCode::messionType).field("code_Paramer", &MessionCode::code_Paramer);
    }
};

struct ADSConfig {
    HC_RECORD(ADSConfig)
    bool isTask = false;
    bool isUseNewADS = false;
    int buildDay = 0;
    std::string buildYearMonth;
    static void Describe(eng::TypeBuilder<ADSConfig>& t) {
        t.field("isTask", &ADSConfig::isTask).field("isUseNewADS", &ADSConfig::isUseNewADS);
        t.field("buildDay", &ADSConfig::buildDay).field("buildYearMonth", &ADSConfig::buildYearMonth);
    }
};

// The root record. GameType chooses the scene in LoadingPanel: 1 to 3 load "FreeModeGame" and 4
// the fight form's scene, while the default 0 selects none. GameManager::AddExp also reads it and
// notifies the main panel only above 1.
struct ManagerVars {
    HC_RECORD(ManagerVars)
    int GameType = 0;
    Res res;
    PlayerInfo playerInfo;
    SignInfo signInfo;
    std::vector<AudioInfo> audioInfo;
    std::vector<AchievementInfo> achievementInfos;
    int storyGameLV = 0;
    std::vector<MessionSysetm> messionSysetm;
    std::vector<MessionCode> messionCode;
    ADSConfig ads;

    // The shared asset loaded by the name "MangerVars"; the same instance on every call. Throws GameError
    // naming the file and place when the asset cannot be loaded.
    static std::shared_ptr<ManagerVars> GetManagerVars();
    // Used for loading and also as the name in GameManager's asset reference, so both refer to the
    // same asset.
    static constexpr const char* kAssetName = "MangerVars";

    // Keeps playerInfo.lvMax within 0 .. the number of levels (a stored or hand-edited value can be
    // anything; the level map reads it as an item index).
    void ClampLvMax();

    static void Describe(eng::TypeBuilder<ManagerVars>& t) {
        t.field("GameType", &ManagerVars::GameType).field("res", &ManagerVars::res).field("playerInfo", &ManagerVars::playerInfo);
        t.field("signInfo", &ManagerVars::signInfo).field("audioInfo", &ManagerVars::audioInfo);
        t.field("achievementInfos", &ManagerVars::achievementInfos).field("storyGameLV", &ManagerVars::storyGameLV);
        t.field("messionSysetm", &ManagerVars::messionSysetm).field("messionCode", &ManagerVars::messionCode);
        t.field("ads", &ManagerVars::ads);
    }
};
