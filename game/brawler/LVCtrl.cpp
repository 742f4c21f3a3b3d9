/*
 * Runs the brawler's loop of levels: loads the save, lays out a level, sends its waves and moves
 * on after a win. Start shows the level and schedules the wave plan, then the first wave; from
 * that spawn on, Update waits for the enemy registry to empty and lets JudgeBornEnemy send the
 * next wave or declare the win. A win raises the level number and plans again, so the same
 * countdown brings the next level's first wave. enemyWaveCount ties this together: it counts the
 * waves still to come and, less one, indexes levelnumsC.
 */
#include "game/brawler/LVCtrl.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/core/base/Rotation.h"
#include "engine/platform/Prefs.h"
#include "game/brawler/EnemyCenterController.h"
#include "game/brawler/EnemyCtrl.h"
#include "game/brawler/PlayerCtrl.h"
#include "game/core/EventCenter.h"

HC_REGISTER_RECORD(FIGHT3D::Levelnums)
HC_REGISTER_RECORD(FIGHT3D::LevelConfig)
HC_REGISTER(FIGHT3D::LVCtrl, eng::Component)

namespace FIGHT3D {

void LVCtrl::Describe(eng::TypeBuilder<LVCtrl>& t) {
    t.field("player", &LVCtrl::player).field("lvIDMax", &LVCtrl::lvIDMax).field("mainCanvas", &LVCtrl::mainCanvas);
    t.field("fightGameSkills", &LVCtrl::fightGameSkills).field("enemylist", &LVCtrl::enemylist);
    t.field("playerATKCounts", &LVCtrl::playerATKCounts).field("clearPlayerATKCountTimes", &LVCtrl::clearPlayerATKCountTimes);
    t.field("_clearPlayerATKCountTimes", &LVCtrl::_clearPlayerATKCountTimes).field("isGameStart", &LVCtrl::isGameStart);
    t.field("levelConfig", &LVCtrl::levelConfig).field("levelnumsC", &LVCtrl::levelnumsC);
    t.field("enemyWaveCount", &LVCtrl::enemyWaveCount).field("chaPinTime", &LVCtrl::chaPinTime).field("isTongJi", &LVCtrl::isTongJi);
    t.field("i", &LVCtrl::i).field("isLevelStart", &LVCtrl::isLevelStart).field("judgeEnemyCount", &LVCtrl::judgeEnemyCount);
    t.op("LvStart", &LVCtrl::LvStart).op("GameStart", &LVCtrl::GameStart).op("InitEnemy", &LVCtrl::InitEnemy);
    t.op("BornEnemy", &LVCtrl::BornEnemy).op("JudgeBornEnemy", &LVCtrl::JudgeBornEnemy);
    t.op("AddPlayerAtkCounts", &LVCtrl::AddPlayerAtkCounts).op("VideoInit", &LVCtrl::VideoInit);
}

std::vector<eng::Ref<eng::GameObject>>& LVCtrl::Enemylist() { return EnemyCenterController::Instance()->Enemy(); }

FightFighter* LVCtrl::Fighter() const { return player.alive() ? player->GetComponent<PlayerCtrl>() : nullptr; }

// An enemy at 0 hp can still be in the registry and is left out here; an object without an
// EnemyCtrl has no hp to check and counts as live.
std::vector<eng::GameObject*> LVCtrl::LiveEnemies() {
    std::vector<eng::GameObject*> out;
    for (auto& e : Enemylist())
        if (e.alive())
            if (auto* c = e->GetComponent<EnemyCtrl>(); !c || c->hp > 0) out.push_back(e.get());
    return out;
}

// ---- creation and teardown -----------------------------------------------------------------------

void LVCtrl::Wake() {
    // Row lvIDMax - 1 of the table is read: an authored 0 or less would read before it.
    if (lvIDMax < 1) {
        eng::Log::Warning("LVCtrl: lvIDMax must be at least 1 (it is " + std::to_string(lvIDMax) + "); playing level 1");
        lvIDMax = 1;
    }
    // Three slots are guaranteed before the save is read into them; a longer authored list keeps
    // its length.
    if (fightGameSkills.size() < 3) fightGameSkills.resize(3);
    int stored = 0;
    if (ReadArchive(kArchiveKey, fightGameSkills, stored)) {
        // A hand-edited level beyond the last one plays the last, one below the first plays the first
        // (the level number must stay in range); a number below the first is no save the game writes,
        // so the text is kept aside as a damaged one.
        lvIDMax = std::clamp(stored, 1, kLastLevel);
        if (stored > kLastLevel)
            eng::Log::Warning(std::string("preference \"") + kArchiveKey + "\": level " + std::to_string(stored) +
                              " is beyond the last level; playing level " + std::to_string(kLastLevel));
        if (stored < 1)
            eng::Log::Warning(std::string("preference \"") + kArchiveKey + "\": level " + std::to_string(stored) +
                              ", but lvIDMax must be at least 1; playing level 1 (the stored text is kept under \"" +
                              KeepDamaged(kArchiveKey) + "\")");
        eng::Log::Debug("lvIDMax" + std::to_string(lvIDMax));
    }
    // Both coroutines get the address of a field, so chaPinTime and i can change without an
    // assignment in this class.
    StartCoroutine(InterstitialCountdown(&chaPinTime));
    StartCoroutine(CountPlayTime(&i));
}

// The level is shown once every panel of the scene has been created (they listen from then on).
void LVCtrl::Start() {
    // A duplicate controller stops here, or it would schedule a second set of waves.
    if (duplicate_) return;
    GetArchive();
}

void LVCtrl::GetArchive() {
    LvStart();
    // The plan must exist before the first wave: BornEnemy returns at once on an empty plan and
    // leaves isLevelStart false, and Update would then never do anything.
    Invoke("InitEnemy", 0.2f);
    Invoke("BornEnemy", 0.3f);
}

void LVCtrl::SetArchive() {
    eng::Prefs::Current().SetString(kArchiveKey, ArchiveText());
    eng::Log::Debug("lvIDMax5" + std::to_string(lvIDMax));
}

void LVCtrl::OnApplicationPause(bool) { PlayReport(isTongJi, i, true); }

// ---- levels --------------------------------------------------------------------------------------

int LVCtrl::SetPieceOf(int n, int pieces) { return pieces <= 0 ? -1 : (n - 1) % pieces + 1; }

// Levels 5, 20 and 35 give 1, levels 10 and 25 give 0, levels 15 and 30 give 2.
int LVCtrl::BossOf(int n) {
    switch (n % 15) {
    case 10: return 0;
    case 5: return 1;
    case 0: return 2;
    default: return -1;
    }
}

// Level 20 gives row 4 and one draw, level 31 row 0 and two draws. The level's own row stays in
// front because waves are taken from the back of the list, which makes it the last wave, the one a
// boss joins.
std::vector<int> LVCtrl::PlanRows(int n, const std::function<int()>& draw) {
    if (n <= 15) return {n - 1};
    std::vector<int> rows{(n - 1) % 15};
    const int extra = n <= 30 ? 1 : 2;
    for (int k = 0; k < extra; ++k) rows.push_back(draw());
    return rows;
}

void LVCtrl::LvStart() {
    // Set pieces are reused in turn once the level number passes their count (child 0 is never used).
    if (eng::Transform* group = transform().Find("LvGroup")) {
        for (eng::Transform* c : group->children()) c->gameObject()->SetActive(false);
        // One is taken off for the unused child 0, which keeps the result a valid child index; a
        // group with no other child gives -1 and shows nothing.
        const int piece = SetPieceOf(lvIDMax, group->childCount() - 1);
        if (piece > 0) group->GetChild(piece)->gameObject()->SetActive(true);
    }
    Tell(world(), FightNote::LEVEL_SHOWN, lvIDMax);
}

void LVCtrl::GameStart() {
    Tell(world(), FightNote::FIGHT_STARTED);
    isGameStart = true;
}

// Must run again whenever lvIDMax changes, since the plan holds copies of the table rows for that
// level. A table that is too short throws before the old plan is cleared.
void LVCtrl::InitEnemy() {
    const auto& table = levelConfig.levelnums;
    if (int(table.size()) < kTableRows)
        throw eng::GameError("LVCtrl: levelConfig.levelnums needs " + std::to_string(kTableRows) + " rows (it has " + std::to_string(table.size()) + ")");
    levelnumsC.clear();
    for (int row : PlanRows(lvIDMax, [] { return eng::Rand().Range(0, kTableRows - 1); })) {
        if (row < 0 || row >= int(table.size()))
            throw eng::GameError("LVCtrl: level " + std::to_string(lvIDMax) + " has no row " + std::to_string(row) + " in levelConfig.levelnums");
        levelnumsC.push_back(table[size_t(row)]);
    }
    enemyWaveCount = int(levelnumsC.size());
}

eng::GameObject* LVCtrl::Spawn(const TemplateRef& tpl, const glm::vec3& at) {
    if (!tpl) throw eng::GameError("LVCtrl: levelConfig has no template \"" + tpl.name + "\"");
    eng::GameObject* go = world().Instantiate(*tpl, at, glm::quat(1, 0, 0, 0));
    // Without a player, or with one directly above or below the spawn point, the enemy keeps the
    // identity rotation.
    if (player.alive()) {
        glm::vec3 d = player->transform().position() - at;
        d.y = 0;
        if (glm::length(d) > 1e-4f) go->transform().SetRotation(eng::Rot::LookRotation(glm::normalize(d)));
    }
    go->SetActive(true);
    return go;
}

// Sends one wave. With a plan of three rows the calls use rows 2, 1 and 0, and a further call does
// nothing.
void LVCtrl::BornEnemy() {
    if (enemyWaveCount <= 0 || enemyWaveCount > int(levelnumsC.size())) return;
    const Levelnums row = levelnumsC[size_t(enemyWaveCount - 1)];
    eng::Log::Debug(std::to_string(enemyWaveCount) + "%%%%%%%%%" + std::to_string(levelnumsC.size()));
    // Only the opening wave has its full size left to send, so this is true once for each plan.
    const bool first = enemyWaveCount == int(levelnumsC.size());
    eng::Transform* show = transform().Find("EnemyShowPos");
    eng::GameObject* born = world().Find("EnemyBornTrans");
    // The opening wave takes the children of EnemyShowPos in order, one for each enemy; later
    // waves pick a random child of EnemyBornTrans each time, so several enemies may share a point.
    auto point = [&](int k) -> glm::vec3 {
        if (first) {
            if (!show || k >= show->childCount())
                throw eng::GameError("LVCtrl: \"EnemyShowPos\" needs a child " + std::to_string(k) + " for this wave");
            return show->GetChild(k)->position();
        }
        if (!born || born->transform().childCount() == 0) throw eng::GameError("LVCtrl: \"EnemyBornTrans\" has no spawn point");
        return born->transform().GetChild(int(eng::Rand().Index(size_t(born->transform().childCount()))))->position();
    };
    int k = 0;
    const std::pair<const TemplateRef*, int> groups[] = {{&levelConfig.enemyBoxing, row.enemyBoxingCount},
                                                         {&levelConfig.enemyFarEnemy, row.enemyFarEnemyCount},
                                                         {&levelConfig.enemyVariant, row.enemyVariantCount}};
    // k runs on across the groups: counts of 2, 1 and 1 fill children 0 and 1, then 2, then 3, and
    // leave k at 4 for a boss.
    for (auto [tpl, count] : groups)
        for (int c = 0; c < count; ++c) Spawn(*tpl, point(k++));
    --enemyWaveCount;
    // The boss stands at EnemyShowPos even when its wave used the random points, so that group
    // needs one child more than the last wave has enemies.
    if (enemyWaveCount == 0) {
        const TemplateRef* bosses[] = {&levelConfig.enemyBoos_AntiHulk, &levelConfig.enemyBoos_3, &levelConfig.enemyBoos_2};
        if (int b = BossOf(lvIDMax); b >= 0) {
            if (!show || k >= show->childCount())
                throw eng::GameError("LVCtrl: \"EnemyShowPos\" needs a child " + std::to_string(k) + " for the boss");
            Spawn(*bosses[b], show->GetChild(k)->position());
        }
    }
    // Set only after spawning, so that the empty registry before the first wave is not taken for a
    // cleared one.
    isLevelStart = true;
}

// Called with the registry empty: waves left means the next one is sent, none left means the level
// is won.
void LVCtrl::JudgeBornEnemy() {
    if (enemyWaveCount > 0) {
        BornEnemy();
        return;
    }
    EventCenter::Broadcast(EventCentType::AD_PAUSE_GAME);
    if (player.alive()) {
        player->transform().SetLocalPosition({-5.630001f, 0, 16.93f});
        player->transform().SetLocalEulerAngles({0, 90, 0});
    }
    if (eng::GameObject* cam = world().Find("Camera Track Targets"))
        if (auto* target = cam->GetComponent<CamFloowTarget>()) target->Looak();
    // The number goes up before the plan is made and before WON is told, so both the plan and the
    // listeners work with the next level. At the last level it stays put and that level repeats.
    // The set piece changes only when LvStart is called, as the win panel does on closing.
    lvIDMax = std::min(lvIDMax + 1, kLastLevel);
    InitEnemy();
    Tell(world(), FightNote::WON);
    InterstitialAfterWin(chaPinTime);
    isGameStart = false;
}

void LVCtrl::Update() {
    if (!isLevelStart) return;
    const float dt = world().time().deltaTime;
    TickCombo(dt, _clearPlayerATKCountTimes, playerATKCounts);
    // The countdown below stands still while enemies remain. It starts at 3 seconds and is set to
    // 1 after each wave or win, which also gives the pause before the next level's first wave.
    if (!Enemylist().empty()) return;
    if (judgeEnemyCount <= 0) {
        JudgeBornEnemy();
        judgeEnemyCount = 1;
    } else {
        judgeEnemyCount -= dt;
    }
}

void LVCtrl::AddPlayerAtkCounts() { AddCombo(_clearPlayerATKCountTimes, clearPlayerATKCountTimes, playerATKCounts); }

} // namespace FIGHT3D
