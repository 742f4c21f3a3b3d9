/*
 * One endless coroutine looks at the depot every kWait seconds and, when tanks are wanted, refills
 * it one by one.
 */
#include "game/freemode/world/TanksBorn.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"

HC_REGISTER(Modularity::TanksBorn, Modularity::BaseBorn)

namespace Modularity {

eng::Task TanksBorn::Born() {
    co_await eng::Wait(kWait);
    for (;;) {
        if (!tanks || !tanksTrans.alive() || tanksTrans->transform().childCount() >= kMaxTanks ||
            GameManager::Instance()->cirmeValue < kCrimeNeeded) {
            co_await eng::Wait(kWait);
            continue;
        }
        // Starts from the tanks still out: with one left, two more follow, kRollOut apart. The
        // crime count is not read again until the batch is done.
        for (int n = int(tanksTrans->transform().childCount()); n < kMaxTanks && tanksTrans.alive(); ++n) {
            co_await eng::Wait(kRollOut);
            Gamemanager* gm = Gamemanager::Instance();
            const bool south = gm->player.alive() && gm->player->transform().position().z < kSouthOf;
            eng::Transform* gate = transform().Find(south ? "BornTrans_2" : "BornTrans_1");
            const glm::vec3 at = gate ? gate->position() : transform().position();
            eng::GameObject* tank = world().Instantiate(*tanks, at, glm::quat(1, 0, 0, 0));
            NameBorn(*tank, born_);
            // The children are the tally, so this parenting is what makes the tank count.
            if (tanksTrans.alive()) tank->transform().SetParent(&tanksTrans->transform(), true);
        }
        co_await eng::Wait(kWait);
    }
}

} // namespace Modularity
