// A fight-scene level with 30 enemies alive at once: the cost of a frame with and without drawing
// (offscreen driver; on Mesa that is the llvmpipe software renderer). The fighter cannot die, so the
// crowd keeps walking up, turning and attacking for the whole run.
#include <benchmark/benchmark.h>

#include "bench/game/CrowdBench.h"

#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"

namespace {

constexpr int kEnemies = 30;

// The saved level started as its play button does, then topped up to kEnemies enemies spread along the lane.
bool StartCrowdedLevel(eng::World& world, std::string& error) {
    world.SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    world.LoadSceneNow("FightingScence_9.14");
    world.Step(2);
    auto* lv = FightingSpace::LvCtrl::Find();
    if (!lv || !lv->player.alive()) {
        error = "the fight scene has no level controller or fighter";
        return false;
    }
    world.Step(2); // the start panel of the saved level is up
    if (eng::GameObject* panel = world.Find("Maincanvas/GameStartPanel")) panel->SetActive(false);
    lv->GameStart();
    world.Step(2);
    if (auto* p = lv->player->GetComponent<FightingSpace::PlayerCtrl>()) p->HP = 1e9f;
    const char* kinds[] = {"Arena/Grunt", "Arena/Gunner"};
    const glm::vec3 centre = lv->player->transform().position();
    for (int i = int(lv->enemylist.size()); i < kEnemies; ++i) {
        auto tpl = eng::Resources::Load<eng::Template>(kinds[i % 2], error);
        if (!tpl) {
            error = std::string("template ") + kinds[i % 2] + ": " + error;
            return false;
        }
        glm::vec3 at = centre + glm::vec3(float(i % 6) - 2.5f, 0, 4.f + float(i / 6) * 1.5f);
        world.Instantiate(*tpl, at, glm::quat(1, 0, 0, 0));
    }
    world.Step(2);
    if (int(lv->enemylist.size()) < kEnemies) {
        error = "only " + std::to_string(lv->enemylist.size()) + " enemies registered";
        return false;
    }
    return true;
}

void BM_ArenaThirtyEnemies(benchmark::State& state) {
    bench::Crowd crowd;
    crowd.start = StartCrowdedLevel;
    crowd.enemies = []() -> const std::vector<eng::Ref<eng::GameObject>>& { return FightingSpace::LvCtrl::Find()->enemylist; };
    crowd.fighter = [] { return FightingSpace::LvCtrl::Find()->player.get(); };
    bench::RunCrowd(state, crowd);
}
// Fixed 100 and 300 frames without drawing, for comparing instruction counts (valgrind --tool=callgrind
// --toggle-collect='eng::World::Step()'): the difference is the cost of 200 frames of the crowded fight.
BENCHMARK(BM_ArenaThirtyEnemies)->Name("BM_ArenaThirtyEnemiesFixed")->Arg(0)->ArgName("render")->Iterations(100);
BENCHMARK(BM_ArenaThirtyEnemies)->Name("BM_ArenaThirtyEnemiesFixed")->Arg(0)->ArgName("render")->Iterations(300);
BENCHMARK(BM_ArenaThirtyEnemies)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
