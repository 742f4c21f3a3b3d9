/*
 * Awake puts the crime table into the data folder, then Start runs one endless coroutine that
 * turns the crime level into a row of enemysInfo and has TopUp fill it. TopUp compares the living
 * members with the row's need and calls Born, which probes for ground, creates the enemy and
 * appends it to its kind's list, where the next count finds it. Leave takes enemies out again. The
 * level comes from GameManager, a different class from the Gamemanager that BornEnemyGroup asks.
 */
#include "game/freemode/world/BornEnemySystem.h"

#include <cmath>

#include <algorithm>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/freemode/world/AirMove.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/JiPuCarEnemyCtrl.h"
#include "game/freemode/world/SliodeEnemyCtrl.h"
#include "game/freemode/world/TankEnemyCtrl.h"

HC_REGISTER_RECORD(Modularity::BornE)
HC_REGISTER_RECORD(Modularity::BornEnemyInfo)
HC_REGISTER_RECORD(Modularity::EnemysInfo)
HC_REGISTER(Modularity::BornEnemySystem, Modularity::BaseBorn)

namespace Modularity {

void BornEnemySystem::Awake() { PlaceCrimeTable(); }

void BornEnemySystem::PlaceCrimeTable() {
    namespace fs = std::filesystem;
    const std::string load = eng::Paths::DataDir() + "/Load/", file = load + "TestTable.csv";
    std::error_code ec;
    // A failed check sets ec instead of throwing and counts as no file, so the copy is still
    // tried.
    if (fs::exists(file, ec)) return; // the player's own table stays
    std::string text, why;
    const std::string shipped = eng::Paths::ContentDir() + "/" + kCrimeTable;
    if (!eng::Files::Read(shipped, text, why)) {
        eng::Log::Error("the crime table " + shipped + " cannot be read: " + why);
        return;
    }
    if (!eng::Paths::EnsureDir(load, &why) || !eng::Files::Write(file, text, why))
        eng::Log::Error("the crime table cannot be put into " + load + ": " + why);
}

void BornEnemySystem::Start() { StartCoroutine(JudgeEnemyCount()); }

void BornEnemySystem::InitTrans(const std::function<void(const glm::vec3&)>& action) {
    Probe(world(), kProbeLayer, kProbeRetries, action);
}

void BornEnemySystem::Probe(eng::World& w, int layer, int retries, const std::function<void(const glm::vec3&)>& action) {
    eng::Camera* cam = eng::Camera::main(w);
    if (!cam) return;
    const eng::Transform& c = cam->transform();
    const glm::vec3 right(1, 0, 0);
    // right is the world's x axis, not the camera's own right. Each miss moves the start one unit
    // back along the view and one along -x, so after 10 misses the sideways 10 is used up, and
    // after 20 it is -10 with the start 40 units behind.
    glm::vec3 from = c.position() + glm::vec3(0, 1, 0) + 10.f * right - 20.f * c.forward();
    for (int miss = 0;; ++miss) {
        eng::RaycastHit hit;
        if (eng::Physics::Raycast(from, {0, -1, 0}, hit, eng::Physics::Infinity, 1u << layer)) {
            // action runs at most once and before Probe returns, which lets Born pass a lambda
            // that captures its locals by reference.
            action(hit.point + glm::vec3(0, 1, 0));
            return;
        }
        // miss counts from 0, so retries = 20 allows 21 casts.
        if (miss == retries) break;
        from += -c.forward() - right;
    }
    eng::Log::Debug("OUT");
}

void EnemysInfo::Remove(eng::GameObject* enemy) {
    for (auto* list : {&normalEnemyList, &rPGEnemyList, &armoredCarList, &armoredHelicopterList, &tankeList})
        std::erase_if(*list, [enemy](const eng::Ref<eng::GameObject>& e) { return e.get() == enemy; });
}

size_t EnemysInfo::Alive(std::vector<eng::Ref<eng::GameObject>>& list) {
    std::erase_if(list, [](const eng::Ref<eng::GameObject>& e) { return !e.alive() || e->isDestroying(); });
    return list.size();
}

size_t EnemysInfo::Need(int g, int kind) const {
    // g must be a valid row, which JudgeEnemyCount checks; a kind past the end of a short row
    // needs 0. Counts must not be negative, as the cast would turn -1 into a huge number.
    const auto& bornE = bornEnemyInfo[size_t(g)].bornE;
    return size_t(kind) < bornE.size() && bornE[size_t(kind)].enemyType ? size_t(bornE[size_t(kind)].enemyTypeIndex) : 0;
}

eng::Task EnemysInfo::TopUp(int g, std::function<bool(int)> held, std::function<void(int)> born) {
    const std::pair<int, std::vector<eng::Ref<eng::GameObject>>*> kinds[] = {
        {0, &normalEnemyList}, {2, &armoredCarList}, {3, &armoredHelicopterList}, {4, &tankeList}};
    // Both tests run before each member, so deaths during a wait and a hold that begins mid-round
    // are noticed. When born adds nothing for want of ground, the same kind is tried again 0.01 s
    // later.
    for (const auto& [kind, list] : kinds)
        while (Alive(*list) < Need(g, kind) && !held(kind)) {
            co_await eng::Wait(0.01f);
            born(kind);
            eng::Log::Debug(std::to_string(kind == 0 ? 1 : kind));
        }
}

void BornEnemySystem::Leave(eng::GameObject* enemy) { enemysInfo.Remove(enemy); }

glm::vec3 BornEnemySystem::FlatForward(eng::World& w) {
    eng::Camera* cam = eng::Camera::main(w);
    glm::vec3 f = cam ? cam->transform().forward() : glm::vec3(0, 0, 1);
    f.y = 0;
    // A camera looking straight down leaves almost no length once y is gone, and normalizing that
    // would divide by zero.
    return glm::length(f) > 1e-4f ? glm::normalize(f) : glm::vec3(0, 0, 1);
}

eng::Task BornEnemySystem::JudgeEnemyCount() {
    co_await eng::Wait(0.5f);
    {
        GameManager* gm = GameManager::Instance();
        gm->manager->playerInfo.exp = 0;
        gm->manager->playerInfo.leve = 0;
        gm->cirmeLV = 0;
        gm->cirmeValue = 0;
    }
    auto row = [] {
        GameManager* gm = GameManager::Instance();
        if (gm->manager->GameType == 3) gm->cirmeLV = kLevels;
        // The capped level is written back to GameManager: 7 becomes 5 and gives row 4, 3 gives
        // row 2, and 0 gives -1, on which the loop below waits.
        if (gm->cirmeLV > kLevels - 1) gm->cirmeLV = kLevels;
        return gm->cirmeLV - 1;
    };
    for (;;) {
        int g = row();
        while (g == -1) {
            g = row();
            co_await eng::Wait(2.f);
            g = row();
        }
        // Need and Born index the rows by g without a test, so a table with fewer rows than levels
        // has to be stopped here.
        if (g >= int(enemysInfo.bornEnemyInfo.size())) {
            co_await eng::Wait(enemysInfo.timeJudgeEnemtCount);
            continue;
        }
        // jeeps and tanks wait while the hero flies
        co_await enemysInfo.TopUp(
            g, [](int kind) { return (kind == 2 || kind == 4) && GameManager::Instance()->isFlyStart; },
            [this, g](int kind) { Born(kind, g); });
        co_await eng::Wait(enemysInfo.timeJudgeEnemtCount);
    }
}

void BornEnemySystem::Born(int kind, int g) {
    const BornE& e = enemysInfo.bornEnemyInfo[size_t(g)].bornE[size_t(kind)];
    if (!e.enemyType) return;
    const glm::vec3 f = FlatForward(world());
    InitTrans([&](const glm::vec3& p) {
        glm::vec3 at = p;
        std::vector<eng::Ref<eng::GameObject>>* list = &enemysInfo.normalEnemyList;
        switch (kind) {
        // p is already one unit above the ground, so a jeep starts 6 units up and a helicopter 16;
        // f is level, so setting back keeps the height.
        case 2: at = p + glm::vec3(0, 5, 0) - 10.f * f, list = &enemysInfo.armoredCarList; break;
        case 3: at = p + glm::vec3(0, 15, 0) - 100.f * f, list = &enemysInfo.armoredHelicopterList; break;
        case 4: at = p - 2.f * f, list = &enemysInfo.tankeList; break;
        default: {
            // Soldiers topped up in one round stand side by side round the point, not inside each other.
            const float k = float(born_ % 12), turn = k * 2.39996f, r = 0.8f * std::sqrt(k);
            at = p + glm::vec3(r * std::cos(turn), 0.f, r * std::sin(turn));
            break;
        }
        }
        eng::GameObject* o = world().Instantiate(*e.enemyType, at, glm::quat(1, 0, 0, 0));
        NameBorn(*o, born_);
        if (kind == 0)
            if (auto* mover = o->GetComponent<GroundPosMove>()) mover->isMovePlayer = true;
        o->SetActive(true);
        list->emplace_back(o);
        if (auto* soldier = o->GetComponent<SliodeEnemyCtrl>()) soldier->SetInfo(this);
        if (auto* jeep = o->GetComponent<JiPuCarEnemyCtrl>()) jeep->SetInfo(this);
        if (auto* helicopter = o->GetComponent<AirMove>()) helicopter->SetInfo(this);
        if (auto* tank = o->GetComponent<TankEnemyCtrl>()) tank->SetInfo(this);
    });
}

} // namespace Modularity
