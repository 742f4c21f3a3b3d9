/*
 * Acts only while the game type is 3: the start sets the crime level and overrides two spawner
 * counts, and each frame raises the crime meter.
 */
#include "game/freemode/world/ForEverCtrl.h"

#include "game/core/GameManager.h"
#include "game/freemode/world/BornEnemySystem.h"

HC_REGISTER(Modularity::ForEverCtrl, eng::Component)

namespace Modularity {

bool ForEverCtrl::Mission() { return GameManager::Instance()->manager->GameType == 3; }

void ForEverCtrl::Start() {
    if (!Mission()) return;
    GameManager::Instance()->cirmeLV = BornEnemySystem::kLevels;
    StartCoroutine(Hold());
    if (auto* spawner = gameObject()->GetComponent<BornEnemySystem>()) {
        auto& rows = spawner->enemysInfo.bornEnemyInfo;
        // Entries 0 and 2 are written, so a shorter row keeps its own counts.
        if (rows.size() >= size_t(BornEnemySystem::kLevels) && rows[4].bornE.size() > 2) {
            rows[4].bornE[0].enemyTypeIndex = kMissionSoldiers;
            rows[4].bornE[2].enemyTypeIndex = kMissionJeeps;
        }
    }
}

eng::Task ForEverCtrl::Hold() {
    co_await eng::Wait(5.f);
    // Set once more, overriding any change made during the first five seconds.
    GameManager::Instance()->cirmeLV = BornEnemySystem::kLevels;
}

void ForEverCtrl::Update() {
    if (Mission()) GameManager::Instance()->cirmeValue += 1;
}

} // namespace Modularity
