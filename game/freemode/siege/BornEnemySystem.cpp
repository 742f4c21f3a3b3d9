/*
 * Keeps the siege supplied with enemies in an endless coroutine started once by Start. Each round
 * turns guiltyLv into a row index, lets enemysInfo.TopUp decide which kinds are short, and has
 * Born place them where a ground probe lands. Born files each new enemy in the list for its kind
 * and hands it this spawner, so that a dying enemy can take itself out again through Leave.
 */
#include "game/freemode/siege/BornEnemySystem.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "game/core/GameManager.h"
#include "game/freemode/siege/Enemy.h"

HC_REGISTER(BornEnemySystem, eng::Component)

void BornEnemySystem::Start() {
    GameManager* gm = GameManager::Instance();
    // Only a level still at 0 is filled in, so one that is already set wins over the map's choice.
    if (auto vars = ManagerVars::GetManagerVars(); gm->guiltyLv == 0 && vars && vars->GameType == kSiegeMode)
        gm->guiltyLv = LevelFor(vars->storyGameLV);
    StartCoroutine(JudgeEnemyCount());
}

int BornEnemySystem::LevelFor(int mapLevel) const {
    // With five rows, map level 0 gives 1 and map level 7 gives 5. The inner max keeps the upper
    // bound at 1 when there are no rows, since std::clamp needs its low bound not to exceed its
    // high one.
    return std::clamp(mapLevel + 1, 1, std::max(1, int(enemysInfo.bornEnemyInfo.size())));
}


void BornEnemySystem::InitTrans(const std::function<void(const glm::vec3&)>& action) {
    Modularity::BornEnemySystem::Probe(world(), kProbeLayer, kProbeRetries, action);
}

void BornEnemySystem::Leave(eng::GameObject* enemy) { enemysInfo.Remove(enemy); }

eng::Task BornEnemySystem::JudgeEnemyCount() {
    co_await eng::Wait(3.f);
    for (;;) {
        int g = GameManager::Instance()->guiltyLv - 1;
        // Level 0 gives row -1, so this polls every two seconds until the level rises.
        while (g < 0) {
            eng::Log::Debug("-1");
            co_await eng::Wait(2.f);
            g = GameManager::Instance()->guiltyLv - 1;
        }
        eng::Log::Debug("0");
        // A level beyond the table spawns nothing: with five rows, level 6 gives row 5. The wait
        // before continue is needed, or the loop would spin without ever yielding the frame.
        if (g >= int(enemysInfo.bornEnemyInfo.size())) {
            co_await eng::Wait(enemysInfo.timeJudgeEnemtCount);
            continue;
        }
        // Rocket soldiers have a row but are never sent; only helicopters come while the hero flies.
        co_await enemysInfo.TopUp(
            g, [](int kind) { return kind != 3 && GameManager::Instance()->isFlyStart; },
            [this, g](int kind) { Born(kind, g); });
        co_await eng::Wait(enemysInfo.timeJudgeEnemtCount);
    }
}

void BornEnemySystem::Born(int kind, int g) {
    const Modularity::BornE& e = enemysInfo.bornEnemyInfo[size_t(g)].bornE[size_t(kind)];
    // An entry without a template is skipped before the probe is spent on it.
    if (!e.enemyType) return;
    const glm::vec3 f = Modularity::BornEnemySystem::FlatForward(world());
    InitTrans([&](const glm::vec3& p) {
        // Gunmen stand on the probed point itself. The vehicles start 5 above it and are pushed
        // back along the camera's flat forward, 10 for cars and tanks and 100 for helicopters.
        glm::vec3 at = p;
        std::vector<eng::Ref<eng::GameObject>>* list = &enemysInfo.normalEnemyList;
        switch (kind) {
        case 2: at = p + glm::vec3(0, 5, 0) - 10.f * f, list = &enemysInfo.armoredCarList; break;
        case 3: at = p + glm::vec3(0, 5, 0) - 100.f * f, list = &enemysInfo.armoredHelicopterList; break;
        case 4: at = p + glm::vec3(0, 5, 0) - 10.f * f, list = &enemysInfo.tankeList; break;
        default: break;
        }
        eng::GameObject* o = world().Instantiate(*e.enemyType, at, glm::quat(1, 0, 0, 0));
        Modularity::BaseBorn::NameBorn(*o, born_);
        o->SetActive(true);
        list->emplace_back(o);
        if (auto* enemy = o->GetComponent<Enemy>()) enemy->SetInfo(this);
    });
}
