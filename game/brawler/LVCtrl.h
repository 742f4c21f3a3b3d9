#pragma once
// The brawler's level controller, one per fight scene ("LVCtrl"): a wave plan built from a table of
// enemy counts (one wave up to level 15, two up to 30, three beyond, the extra ones drawn at random),
// the bosses by level mod 15, the save "archiveFight3d" holding the skill locks and the level number,
// the combo count, interstitial pacing after a win, the play-time report, and the next level's plan
// (and its first wave) made ready right after a win.
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/core/BaseMonoManger.h"
#include "game/core/FightLevel.h"
#include "game/core/ManagerVars.h"

namespace FIGHT3D {

struct Levelnums {
    HC_RECORD(Levelnums)
    int levelID = 0;
    int enemyBoxingCount = 0, enemyVariantCount = 0, enemyFarEnemyCount = 0;
    static void Describe(eng::TypeBuilder<Levelnums>& t) {
        t.field("levelID", &Levelnums::levelID).field("enemyBoxingCount", &Levelnums::enemyBoxingCount);
        t.field("enemyVariantCount", &Levelnums::enemyVariantCount).field("enemyFarEnemyCount", &Levelnums::enemyFarEnemyCount);
    }
};

struct LevelConfig {
    HC_RECORD(LevelConfig)
    TemplateRef enemyBoxing, enemyVariant, enemyFarEnemy;
    TemplateRef enemyBoos_AntiHulk, enemyBoos_2, enemyBoos_3;
    std::vector<Levelnums> levelnums;
    static void Describe(eng::TypeBuilder<LevelConfig>& t) {
        t.field("enemyBoxing", &LevelConfig::enemyBoxing).field("enemyVariant", &LevelConfig::enemyVariant);
        t.field("enemyFarEnemy", &LevelConfig::enemyFarEnemy).field("enemyBoos_AntiHulk", &LevelConfig::enemyBoos_AntiHulk);
        t.field("enemyBoos_2", &LevelConfig::enemyBoos_2).field("enemyBoos_3", &LevelConfig::enemyBoos_3);
        t.field("levelnums", &LevelConfig::levelnums);
    }
};

class LVCtrl : public FightLevelOf<LVCtrl> {
    HC_COMPONENT(LVCtrl)
public:
    static constexpr const char* kArchiveKey = "archiveFight3d";
    static constexpr int kTableRows = 15;

    eng::Ref<eng::GameObject> player;
    int lvIDMax = 1;
    eng::Ref<eng::GameObject> mainCanvas;
    std::vector<SkillS> fightGameSkills;
    std::vector<eng::Ref<eng::GameObject>> enemylist; // not used: the registry is Enemylist()
    int playerATKCounts = 0;
    float clearPlayerATKCountTimes = 2, _clearPlayerATKCountTimes = 2;
    bool isGameStart = false;
    LevelConfig levelConfig;
    std::vector<Levelnums> levelnumsC;
    int enemyWaveCount = 0;
    int chaPinTime = 30;
    bool isTongJi = false;
    int i = 1;
    bool isLevelStart = false;
    float judgeEnemyCount = 3;

    // The live enemies (the registry of EnemyCenterController).
    std::vector<eng::Ref<eng::GameObject>>& Enemylist();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void LvStart() override;
    void GameStart() override;
    void InitEnemy();
    void BornEnemy();
    void JudgeBornEnemy();
    void AddPlayerAtkCounts();
    void VideoInit() { chaPinTime = 30; }
    void GetArchive();
    void SetArchive();

    FightFighter* Fighter() const override;
    std::vector<eng::GameObject*> LiveEnemies() override;

    // The text stored under "archiveFight3d".
    std::string ArchiveText() const { return FightLevel::ArchiveText(fightGameSkills, lvIDMax); }
    // Table rows of level n's plan in list order (the level's own row first); draw(k) gives the k-th
    // random row (0-14).
    static std::vector<int> PlanRows(int n, const std::function<int()>& draw);
    // Which boss comes with level n's last wave: 0 enemyBoos_AntiHulk, 1 enemyBoos_3, 2 enemyBoos_2, -1 none.
    static int BossOf(int n);
    // The set piece under "LvGroup" for level n when it holds `pieces` set pieces after child 0.
    static int SetPieceOf(int n, int pieces);

    static void Describe(eng::TypeBuilder<LVCtrl>& t);

private:
    friend class FightLevelOf<LVCtrl>;
    void Wake();
    eng::GameObject* Spawn(const TemplateRef& tpl, const glm::vec3& at);
};

} // namespace FIGHT3D
