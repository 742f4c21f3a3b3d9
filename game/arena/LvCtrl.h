#pragma once
// The arena's level controller, one per fight scene: the level table played level after level (with
// extra waves once the table is used up), wave spawning and the boss of every fifth level, the registry
// of live enemies, the attacker role handed to one melee enemy at a time, the fighter's combo count,
// the arena save "archiveFight", interstitial pacing after a won level and the play-time report.
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/core/BaseMonoManger.h"
#include "game/core/FightLevel.h"
#include "game/core/ManagerVars.h"

namespace FightingSpace {

enum class LevelStatusType { 静默 = 0, 开战 = 1 };

struct EnemyWave {
    HC_RECORD(EnemyWave)
    int ID = 0;
    std::vector<TemplateRef> enemy; // entry i spawns at spawn point i
    static void Describe(eng::TypeBuilder<EnemyWave>& t) { t.field("ID", &EnemyWave::ID).field("enemy", &EnemyWave::enemy); }
};

struct LvConfig {
    HC_RECORD(LvConfig)
    int levelID = 0;
    eng::Ref<eng::GameObject> lvBulding;
    std::vector<EnemyWave> enemyWave;
    static void Describe(eng::TypeBuilder<LvConfig>& t) {
        t.field("levelID", &LvConfig::levelID).field("lvBulding", &LvConfig::lvBulding).field("enemyWave", &LvConfig::enemyWave);
    }
};

// An older per-level layout, kept for authored data.
struct LevelConfig {
    HC_RECORD(LevelConfig)
    int levelID = 0;
    eng::Ref<eng::GameObject> enemyTrans;
    eng::Ref<eng::GameObject> levelPos;
    eng::Ref<eng::GameObject> areaWallTrans;
    static void Describe(eng::TypeBuilder<LevelConfig>& t) {
        t.field("levelID", &LevelConfig::levelID).field("enemyTrans", &LevelConfig::enemyTrans);
        t.field("levelPos", &LevelConfig::levelPos).field("areaWallTrans", &LevelConfig::areaWallTrans);
    }
};

class LvCtrl : public FightLevelOf<LvCtrl> {
    HC_COMPONENT(LvCtrl)
public:
    static constexpr const char* kArchiveKey = "archiveFight";
    // The highest level number played: the table repeats with its extra waves far below it, and level
    // numbers, the stored index and the start panel's markers stay well inside int range.
    // A stored or passed level index brought into 0 .. kLastLevel - 1.
    static int BoundLevelIndex(int index);

    std::vector<LevelConfig> levelConfig;
    LevelStatusType levelStatusType = LevelStatusType::静默;
    LevelConfig nowLevelConfig;
    eng::Ref<eng::GameObject> player;
    eng::Ref<eng::GameObject> leftSign, rightSign;
    eng::Ref<eng::GameObject> fitingEnemy;
    bool isTongJi = false;
    std::vector<eng::Ref<eng::GameObject>> enemylist;
    int playerATKCounts = 0;
    float clearPlayerATKCountTimes = 2;
    float _clearPlayerATKCountTimes = 2;
    int atkEnemy = 0;
    bool wuJin = false;
    int chaPinTime = 30;
    eng::Ref<eng::GameObject> titleMap, bounsTime;
    std::vector<LvConfig> lvConfig;
    LvConfig nowConfig;
    int lvID = 0;
    eng::Ref<eng::GameObject> mainCanvas;
    eng::Ref<eng::GameObject> enemyBorn;
    std::vector<SkillS> fightGameSkills;
    int fightGameLv = 0;
    std::vector<TemplateRef> boos_Groups;
    int _enemyWave = 0;
    bool _isGameStart = false;
    float _endTime = 0;
    int i = 1;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void LvStart() override;
    void GameStart() override;
    FightFighter* Fighter() const override;
    std::vector<eng::GameObject*> LiveEnemies() override;
    void AddEnemy(eng::GameObject* go);
    void ReMove(eng::GameObject* go);
    void AddPlayerAtkCounts();
    void VideoInit();
    void GetArchive();
    void SetArchive();

    // The text stored under "archiveFight" for the current locks and level.
    std::string ArchiveText() const;
    // The boss slot of a one-based level number, or -1 for a level without a boss.
    static int BossSlot(int levelNumber);
    // Which entries' first waves level index n appends to its waves, for a table of L entries.
    static std::vector<int> ExtraWaveSources(int n, int L);

    static void Describe(eng::TypeBuilder<LvCtrl>& t);

private:
    friend class FightLevelOf<LvCtrl>;
    void Wake();
    void SpawnWave(int wave);
    void SpawnBoss(bool withFirstWave);
    eng::GameObject* SpawnAt(const TemplateRef& tpl, int point);
};

} // namespace FightingSpace
