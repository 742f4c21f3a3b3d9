/*
 * Runs the arena fight from the saved level to the win. Wake reads the save, LvStart picks a table
 * entry and copies it to nowConfig, GameStart spawns the first wave, and Update waits for
 * enemylist to empty before each further wave and before the win. lvID changes meaning on the way:
 * LvStart takes it as the zero-based index to play and leaves it as the one-based number of the
 * level shown, which is also the index of the next level.
 */
#include "game/arena/LvCtrl.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/base/Text.h"
#include "engine/platform/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/EnemyCtrl.h"
#include "game/core/EventCenter.h"
#include "game/arena/PlayerCtrl.h"

HC_REGISTER_RECORD(FightingSpace::EnemyWave)
HC_REGISTER_RECORD(FightingSpace::LvConfig)
HC_REGISTER_RECORD(FightingSpace::LevelConfig)
HC_REGISTER(FightingSpace::LvCtrl, eng::Component)

namespace FightingSpace {

using Enemy::BehaviorType;
using Enemy::EnemyBehaviorBase;

void LvCtrl::Describe(eng::TypeBuilder<LvCtrl>& t) {
    t.field("levelConfig", &LvCtrl::levelConfig).field("levelStatusType", &LvCtrl::levelStatusType);
    t.field("nowLevelConfig", &LvCtrl::nowLevelConfig).field("player", &LvCtrl::player);
    t.field("leftSign", &LvCtrl::leftSign).field("rightSign", &LvCtrl::rightSign);
    t.field("fitingEnemy", &LvCtrl::fitingEnemy).field("isTongJi", &LvCtrl::isTongJi);
    t.field("enemylist", &LvCtrl::enemylist).field("playerATKCounts", &LvCtrl::playerATKCounts);
    t.field("clearPlayerATKCountTimes", &LvCtrl::clearPlayerATKCountTimes);
    t.field("_clearPlayerATKCountTimes", &LvCtrl::_clearPlayerATKCountTimes);
    t.field("atkEnemy", &LvCtrl::atkEnemy).field("wuJin", &LvCtrl::wuJin).field("chaPinTime", &LvCtrl::chaPinTime);
    t.field("titleMap", &LvCtrl::titleMap).field("bounsTime", &LvCtrl::bounsTime);
    t.field("lvConfig", &LvCtrl::lvConfig).field("nowConfig", &LvCtrl::nowConfig).field("lvID", &LvCtrl::lvID);
    t.field("mainCanvas", &LvCtrl::mainCanvas).field("enemyBorn", &LvCtrl::enemyBorn);
    t.field("fightGameSkills", &LvCtrl::fightGameSkills).field("fightGameLv", &LvCtrl::fightGameLv);
    t.field("boos_Groups", &LvCtrl::boos_Groups).field("_enemyWave", &LvCtrl::_enemyWave);
    t.field("_isGameStart", &LvCtrl::_isGameStart).field("_endTime", &LvCtrl::_endTime).field("i", &LvCtrl::i);
    t.op("LvStart", &LvCtrl::LvStart).op("GameStart", &LvCtrl::GameStart).op("VideoInit", &LvCtrl::VideoInit);
    t.op("AddPlayerAtkCounts", &LvCtrl::AddPlayerAtkCounts);
}

// ---- creation and teardown -----------------------------------------------------------------------

void LvCtrl::Wake() {
    StartCoroutine(CountPlayTime(&i));
    StartCoroutine(InterstitialCountdown(&chaPinTime));
    GetArchive();
}

void LvCtrl::Start() {
    if (!duplicate_) LvStart();
}

// The flag is not read: pausing and resuming both call StoreAndReport.
void LvCtrl::OnApplicationPause(bool) { StoreAndReport(false); }

void LvCtrl::VideoInit() { chaPinTime = 30; }

// ---- the arena save ------------------------------------------------------------------------------

std::string LvCtrl::ArchiveText() const { return FightLevel::ArchiveText(fightGameSkills, lvID - 1); }

// ArchiveText stores lvID - 1, which after LvStart is the index of the level shown, so a reload
// plays that level again. A failed read falls back to index 0.
void LvCtrl::GetArchive() {
    int level = 0;
    if (!ReadArchive(kArchiveKey, fightGameSkills, level)) {
        lvID = 0;
        return;
    }
    // A save written before the first level started holds -1: that is the first level; a hand-edited
    // one beyond the last level plays the last.
    lvID = BoundLevelIndex(level);
    if (level < -1) // no save the game writes: the first level, and the text kept aside as a damaged one
        eng::Log::Warning(std::string("preference \"") + kArchiveKey + "\": level index " + std::to_string(level) +
                          " is below the first level; playing level 1 (the stored text is kept under \"" +
                          KeepDamaged(kArchiveKey) + "\")");
    // A stored -1 gives neither warning: it is not below -1, and its bounded index 0 is larger.
    if (level > lvID)
        eng::Log::Warning(std::string("preference \"") + kArchiveKey + "\": level index " + std::to_string(level) +
                          " is beyond the last level; playing level " + std::to_string(kLastLevel));
    eng::Log::Debug("测试 " + std::to_string(lvID));
}

void LvCtrl::SetArchive() { eng::Prefs::Current().SetString(kArchiveKey, ArchiveText()); }

// ---- levels --------------------------------------------------------------------------------------

int LvCtrl::BoundLevelIndex(int index) { return std::clamp(index, 0, kLastLevel - 1); }

// Levels ending in 5 alternate between slots 0 and 1 (5 gives 0, 15 gives 1, 25 gives 0); those
// ending in 0 use slot 2.
int LvCtrl::BossSlot(int n) {
    if (n % 10 == 5) return (n / 10) % 2;
    if (n % 10 == 0) return 2;
    return -1;
}

// Nothing is added before the last table entry; from there on one source is used, and from the end
// of the second pass two. With L = 10, index 8 gives none, index 9 gives {0} and index 19 gives
// {1, 3}.
std::vector<int> LvCtrl::ExtraWaveSources(int n, int L) {
    if (n + 1 < L) return {};
    if (L < 3) // the rule takes the level index modulo L - 1 and L - 2
        throw eng::GameError("LvCtrl: lvConfig needs at least 3 levels to add extra waves (it has " + std::to_string(L) + ")");
    if (n + 1 < 2 * L) return {n + 1 == 2 * L - 1 ? 0 : n % (L - 1)};
    return {n % (L - 1), n % (L - 2)};
}

// Calling it again plays the next level: an lvID of 3 is used as index 3, shown as level 4 and
// left as 4. At the upper bound the last level repeats.
void LvCtrl::LvStart() {
    const int n = BoundLevelIndex(lvID);
    const int L = int(lvConfig.size());
    // These are hidden before lvBulding is switched on below; in the other order a lvBulding among
    // these children would end up hidden.
    if (eng::Transform* fresh = transform().Find("New"))
        for (eng::Transform* c : fresh->children()) c->gameObject()->SetActive(false);
    _enemyWave = 0;
    Tell(world(), FightNote::LEVEL_SHOWN, n + 1);
    if (L == 0) throw eng::GameError("LvCtrl: the level table lvConfig is empty");
    LvConfig& entry = lvConfig[size_t(n % L)];
    for (int src : ExtraWaveSources(n, L)) {
        const auto& from = lvConfig.at(size_t(src)).enemyWave;
        if (!from.empty()) entry.enemyWave.push_back(from.front());
    }
    nowConfig = entry; // waves appended above stay with the table entry
    if (nowConfig.lvBulding.alive()) nowConfig.lvBulding->SetActive(true);
    eng::Log::Debug("测试2 " + std::to_string(n));
    lvID = n + 1;
}

// The caller has to pass a valid child index of enemyBorn. SetActive makes the copy run even when
// its template is kept inactive.
eng::GameObject* LvCtrl::SpawnAt(const TemplateRef& tpl, int point) {
    if (!enemyBorn.alive()) throw eng::GameError("LvCtrl: enemyBorn is not set");
    if (!tpl) throw eng::GameError("LvCtrl: wave entry without a template (\"" + tpl.name + "\")");
    glm::vec3 pos = enemyBorn->transform().GetChild(point)->position();
    eng::GameObject* go = world().Instantiate(*tpl, pos, glm::quat(1, 0, 0, 0));
    go->SetActive(true);
    return go;
}

void LvCtrl::SpawnWave(int wave) {
    const auto& waves = nowConfig.enemyWave;
    if (wave < 0 || wave >= int(waves.size())) return;
    const auto copy = waves[size_t(wave)].enemy; // spawning may run code that edits the table
    // Entry k takes spawn point k, so enemyBorn needs at least as many children as the wave has
    // entries.
    for (size_t k = 0; k < copy.size(); ++k) SpawnAt(copy[k], int(k));
}

// Must run after LvStart, because it reads lvID as the one-based level number. A level without a
// boss returns before the checks, so it needs neither boos_Groups nor a boss point, which is the
// last child of enemyBorn.
void LvCtrl::SpawnBoss(bool withFirstWave) {
    const int N = lvID;
    const int slot = BossSlot(N);
    if (slot < 0) return;
    if (withFirstWave) eng::Log::Debug(slot == 0 ? "B_3" : slot == 1 ? "B_1" : "B_4");
    else eng::Log::Debug("============" + std::to_string(N));
    if (slot >= int(boos_Groups.size())) throw eng::GameError("LvCtrl: no boss template in boos_Groups slot " + std::to_string(slot));
    if (!enemyBorn.alive() || enemyBorn->transform().childCount() == 0) throw eng::GameError("LvCtrl: enemyBorn has no boss point");
    SpawnAt(boos_Groups[size_t(slot)], enemyBorn->transform().childCount() - 1);
}

void LvCtrl::GameStart() {
    Tell(world(), FightNote::FIGHT_STARTED);
    SpawnWave(_enemyWave);
    _isGameStart = true;
    _endTime = 0;
    // From here _enemyWave counts the waves started. With 3 waves, Update raises it to 2 and
    // spawns index 1, then to 3 and spawns index 2 with the boss; once that list is empty the
    // level is won.
    _enemyWave = 1;
    // A single wave is also the last one, so the boss comes with it.
    if (nowConfig.enemyWave.size() == 1) SpawnBoss(true);
}

// ---- every frame ---------------------------------------------------------------------------------

void LvCtrl::Update() {
    const float dt = world().time().deltaTime;
    // The combo is ticked before the start check, so it also runs between fights.
    TickCombo(dt, _clearPlayerATKCountTimes, playerATKCounts);
    if (!_isGameStart) return;

    // Destroyed enemies count as beaten, and the attacker loop below dereferences the entries that
    // remain.
    std::erase_if(enemylist, [](const eng::Ref<eng::GameObject>& e) { return !e.alive(); });
    if (enemylist.empty()) {
        // Time adds up only while the list is empty; after 2 seconds the next wave or the win
        // follows.
        if (_endTime < 2) {
            _endTime += dt;
        } else {
            _endTime = 0;
            const int waves = int(nowConfig.enemyWave.size());
            if (_enemyWave == waves) {
                _isGameStart = false;
                Tell(world(), FightNote::WON);
                InterstitialAfterWin(chaPinTime);
            } else {
                ++_enemyWave;
                SpawnWave(_enemyWave - 1);
                if (_enemyWave == waves) SpawnBoss(false);
            }
        }
    }

    // The attacker role: one melee enemy at a time, in turn.
    std::vector<EnemyBehaviorBase*> close;
    for (auto& e : enemylist)
        if (auto* b = e->GetComponent<EnemyBehaviorBase>(); b && b->enemyType == Enemy::EnemyType::CloseEnemy) close.push_back(b);
    if (close.empty()) return;
    // The role moves on only when no melee enemy holds it.
    for (auto* b : close)
        if (b->behaviorType == BehaviorType::ATKING_ACTIVE) return;
    ++atkEnemy;
    // The wrap also covers a list that has shrunk: with 2 melee enemies left, an atkEnemy raised
    // from 3 to 4 goes back to 0.
    if (atkEnemy >= int(close.size())) atkEnemy = 0;
    for (int k = 0; k < int(close.size()); ++k)
        close[size_t(k)]->behaviorType = k == atkEnemy ? BehaviorType::ATKING_ACTIVE : BehaviorType::ATKING_UNACTIVE;
}

// Null when player is unset or destroyed; PlayerCtrl::Start fills it in.
FightFighter* LvCtrl::Fighter() const { return player.alive() ? player->GetComponent<PlayerCtrl>() : nullptr; }

// An older wandering enemy's body is driven by its EnemyCtrl (the behaviour it carries beside it stays
// off, its hit points unused); every other one by its behaviour.
std::vector<eng::GameObject*> LvCtrl::LiveEnemies() {
    // The pointers are borrowed and hold only while the enemies exist. An entry with neither
    // component counts as live.
    std::vector<eng::GameObject*> out;
    for (auto& e : enemylist) {
        if (!e.alive()) continue;
        if (auto* older = e->GetComponent<EnemyCtrl>()) {
            if (older->hp > 0) out.push_back(e.get());
        } else if (auto* b = e->GetComponent<Enemy::EnemyBehaviorBase>(); !b || b->hp > 0) {
            out.push_back(e.get());
        }
    }
    return out;
}

// ---- registry and combo --------------------------------------------------------------------------

void LvCtrl::AddEnemy(eng::GameObject* go) { enemylist.emplace_back(go); }

// Removes the first match; an object that is not on the list is ignored.
void LvCtrl::ReMove(eng::GameObject* go) {
    auto it = std::find_if(enemylist.begin(), enemylist.end(), [go](const eng::Ref<eng::GameObject>& e) { return e.raw() == go; });
    if (it != enemylist.end()) enemylist.erase(it);
}

void LvCtrl::AddPlayerAtkCounts() { AddCombo(_clearPlayerATKCountTimes, clearPlayerATKCountTimes, playerATKCounts); }

} // namespace FightingSpace
