/*
 * Start picks one of two coroutines by isMession: Squad loops for good and refills enemyList one
 * BornOne at a time, while MissionSet places the configured rows once and ends. Both add what they
 * create to enemyList, which Leave, SetActiveFalse and Squad's pruning shrink and MembersLeft
 * counts. Distance or SetActiveTrue switches initNpc on for the squad, and SetActiveFalse switches
 * it off. Other code can run at each co_await, so the list and the flags may have changed when a
 * coroutine resumes.
 */
#include "game/freemode/world/BornEnemyGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/world/BaseEnemy.h"
#include "game/freemode/world/CarCtrl.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/RoadPoint.h"
#include "game/freemode/world/SoldierEnemyAnimCtrl.h"

HC_REGISTER_RECORD(Modularity::BornEnemyConfig)
HC_REGISTER(Modularity::BornEnemyGroup, Modularity::BaseBorn)

namespace Modularity {

void BornEnemyGroup::Describe(eng::TypeBuilder<BornEnemyGroup>& t) {
    t.field("cirmeLv", &BornEnemyGroup::cirmeLv).field("bornEnemyConfig", &BornEnemyGroup::bornEnemyConfig);
    t.field("initNpc", &BornEnemyGroup::initNpc).field("woring", &BornEnemyGroup::woring);
    t.field("roadTaskList", &BornEnemyGroup::roadTaskList).field("enemyList", &BornEnemyGroup::enemyList);
    t.field("hideNextPos", &BornEnemyGroup::hideNextPos).field("player", &BornEnemyGroup::player);
    t.field("carBornTrans", &BornEnemyGroup::carBornTrans).field("moveTarget", &BornEnemyGroup::moveTarget);
    t.field("disPlayerActive", &BornEnemyGroup::disPlayerActive).field("isMession", &BornEnemyGroup::isMession);
    t.field("bornEnemyCount", &BornEnemyGroup::bornEnemyCount);
    t.op("SetActiveTrue", &BornEnemyGroup::SetActiveTrue).op("SetActiveFalse", &BornEnemyGroup::SetActiveFalse);
    t.op("Worning", &BornEnemyGroup::Worning);
}

void BornEnemyGroup::Start() {
    if (isMession) {
        // Cleared here and set at the end of MissionSet, so a reader can tell a set still being
        // placed from one whose members are gone.
        if (Gamemanager* gm = Gamemanager::Existing()) gm->isStaratMession = false;
        StartCoroutine(MissionSet());
        return;
    }
    if (Gamemanager* gm = Gamemanager::Existing(); gm && gm->player.alive()) player = gm->player;
    StartCoroutine(Squad());
}

float BornEnemyGroup::PlayerDistance() const {
    // Without a living player the distance is 1e30, so it neither wakes the squad nor passes
    // MissionSet's reach test.
    return player.alive() ? glm::distance(player->transform().position(), transform().position()) : 1e30f;
}

void BornEnemyGroup::Leave(eng::GameObject* member) {
    std::erase_if(enemyList, [member](const eng::Ref<eng::GameObject>& e) { return e.get() == member; });
}

void BornEnemyGroup::SetActiveFalse() {
    initNpc = false;
    // The loop runs over a copy, because a member that calls Leave while being removed would erase
    // from enemyList and invalidate the iterators.
    auto members = enemyList;
    // The else belongs to the inner if: a living member without a SoldierEnemyAnimCtrl is
    // destroyed here, one that has it is left to DesThis, and dead references are passed over.
    for (auto& e : members)
        if (e.alive())
            if (auto* anim = e->GetComponent<SoldierEnemyAnimCtrl>()) anim->DesThis();
            else world().Destroy(e.get());
    enemyList.clear();
}

eng::Task BornEnemyGroup::Squad() {
    co_await eng::Wait(0.3f);
    for (;;) {
        if (Gamemanager* gm = Gamemanager::Existing()) cirmeLv = gm->GetCirmalLv(0);
        if (PlayerDistance() < disPlayerActive) initNpc = true;
        if (initNpc && !woring && !bornEnemyConfig.empty()) {
            std::erase_if(enemyList, [](const eng::Ref<eng::GameObject>& e) { return !e.alive() || e->isDestroying(); });
            // With 4 rows, level 6 becomes 3 and uses the last row. The empty() test has to come
            // first, since std::clamp needs an upper bound that is not below the lower one.
            cirmeLv = std::clamp(cirmeLv, 0, int(bornEnemyConfig.size()) - 1);
            // A BornOne that finds no place adds nothing, so the loop tries again 2 s later.
            // Testing initNpc each time lets a SetActiveFalse during the wait end the filling.
            while (initNpc && int(enemyList.size()) < bornEnemyConfig[size_t(cirmeLv)].enemyCount) {
                eng::Log::Debug("生成敌人===>>>>");
                co_await eng::Wait(2.f);
                BornOne();
                std::erase_if(enemyList, [](const eng::Ref<eng::GameObject>& e) { return !e.alive() || e->isDestroying(); });
            }
            if (PlayerDistance() > disPlayerActive) SetActiveFalse();
        }
        if (woring) {
            for (int k = 0; k < 10; ++k) co_await eng::Wait(1.f);
        }
        co_await eng::Wait(10.f);
    }
}

bool BornEnemyGroup::Fighting(const eng::Ref<eng::GameObject>& e) {
    if (!e.alive() || e->isDestroying() || !e->activeInHierarchy()) return false;
    // The HP tests apply only to a component the member has, so one with neither BaseEnemy nor
    // CarCtrl counts as fighting while it exists and is active.
    if (auto* enemy = e->GetComponent<BaseEnemy>(); enemy && enemy->HP <= 0) return false;
    if (auto* car = e->GetComponent<CarCtrl>(); car && car->HP <= 0) return false;
    return true;
}

int BornEnemyGroup::MembersLeft() const {
    return int(std::count_if(enemyList.begin(), enemyList.end(), Fighting));
}

eng::Task BornEnemyGroup::MissionSet() {
    while (!player.alive()) {
        if (Gamemanager* gm = Gamemanager::Existing(); gm && gm->player.alive()) player = gm->player;
        co_await eng::Wait(0.2f);
    }
    while (PlayerDistance() > kMissionReach) co_await eng::Wait(0.2f);
    eng::Transform* npc = transform().Find("Npc");
    const glm::vec3 at = carBornTrans.alive() ? carBornTrans->transform().position() : transform().position();
    int placed = 0;
    for (size_t i = 0; i < bornEnemyConfig.size(); ++i) {
        // A reference held across the waits below, so bornEnemyConfig must not be resized while
        // the set is being placed.
        const BornEnemyConfig& row = bornEnemyConfig[i];
        for (int j = 0; j < row.enemyCount; ++j) {
            // Uses the row's first template, unlike BornOne's random pick; a row without one is
            // skipped whole.
            if (row.enemy.empty() || !row.enemy[0]) break;
            eng::Log::Debug("生成敌人");
            // One spawn point for the whole set: each member a step round it, so that none lands in another.
            const float a = glm::radians(float(placed) * 137.5f), r = placed ? 1.5f + 0.35f * float(placed) : 0.f;
            // The first member stands on the point itself; the next gets 137.5 degrees and r =
            // 1.85, the one after it 275 degrees and 2.2. The count runs on across rows, so a
            // later row continues the spiral.
            ++placed;
            eng::GameObject* e = world().Instantiate(*row.enemy[0], at + glm::vec3(std::sin(a) * r, 0.f, std::cos(a) * r),
                                                     glm::quat(1, 0, 0, 0), npc ? npc->gameObject() : nullptr);
            if (int(i) == kSoldierRow) {
                if (auto* mover = e->GetComponent<GroundPosMove>()) {
                    mover->isMovePlayer = true;
                    mover->isActiveTracking = true;
                    if (eng::Transform* route = transform().Find("IsBorn")) mover->SetMoveDirGroup(route->gameObject());
                }
                if (auto* anim = e->GetComponent<SoldierEnemyAnimCtrl>()) anim->BornInit(this);
            } else if (int(i) == kCarRow) {
                if (auto* car = e->GetComponent<CarCtrl>()) car->bornEnemyGroup = gameObject();
            }
            e->SetActive(true);
            enemyList.emplace_back(e);
            co_await eng::Wait(0.2f);
        }
    }
    if (Gamemanager* gm = Gamemanager::Existing()) gm->isStaratMession = true;
}

void BornEnemyGroup::BornOne() {
    carBornTrans = nullptr;
    RoadPoint* chosen = nullptr;
    auto seen = [](const eng::Ref<RoadPoint>& p) { return p.alive() && p->isBeLook; };
    auto note = [this](const eng::Ref<RoadPoint>& p) {
        // seen is false for a dead reference too, so a dead neighbour gets this far and has to be
        // dropped here.
        if (!p.alive()) return;
        for (auto& h : hideNextPos)
            if (h.get() == p->gameObject()) return;
        hideNextPos.emplace_back(p->gameObject());
    };
    for (size_t k = 0; k < roadTaskList.size(); ++k) {
        const auto& p = roadTaskList[k];
        if (!p.alive()) continue;
        // If only the middle one of three points is seen, both its neighbours go into hideNextPos.
        if (k > 0 && seen(p) && !seen(roadTaskList[k - 1])) note(roadTaskList[k - 1]);
        if (k + 1 < roadTaskList.size() && seen(p) && !seen(roadTaskList[k + 1])) note(roadTaskList[k + 1]);
        if (!chosen && !seen(p)) chosen = p.get();
        if (chosen && seen(p) && player.alive() &&
            glm::distance(p->transform().position(), player->transform().position()) <
                glm::distance(chosen->transform().position(), player->transform().position()))
            chosen = p.get();
    }
    // chosen stays null while no living road point is unseen. The level is tested again because
    // cirmeLv is public and Squad clamped it before its 2 s wait.
    if (!chosen || cirmeLv >= int(bornEnemyConfig.size())) return;
    const auto& row = bornEnemyConfig[size_t(cirmeLv)];
    if (row.enemy.empty()) return;
    const auto& kind = row.enemy[eng::Rand().Index(row.enemy.size())];
    if (!kind) return;
    carBornTrans = chosen->gameObject();
    eng::Transform* npc = transform().Find("Npc");
    eng::GameObject* e = world().Instantiate(*kind, chosen->transform().position(), glm::quat(1, 0, 0, 0),
                                             npc ? npc->gameObject() : nullptr);
    NameBorn(*e, born_);
    if (auto* mover = e->GetComponent<GroundPosMove>()) {
        mover->isMovePlayer = false;
        mover->isActiveTracking = false;
        if (eng::Transform* route = transform().Find("IsBorn")) mover->SetMoveDirGroup(route->gameObject());
    }
    e->SetActive(true);
    enemyList.emplace_back(e);
    if (auto* anim = e->GetComponent<SoldierEnemyAnimCtrl>()) anim->BornInit(this);
}

} // namespace Modularity
