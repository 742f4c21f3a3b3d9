// The city with the strong hero running round a block, held on the movement stick as a player's thumb
// holds it: the cost of a frame with and without drawing (offscreen driver; on Mesa that is the
// llvmpipe software renderer), and the draw calls of a drawn frame.
#include <benchmark/benchmark.h>

#include "bench/BenchFrame.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "game/core/GameManager.h"
#include "game/freemode/world/BornEnemySystem.h"

namespace {

constexpr const char* kStick = "/Canvas/MainUI/JoystickMove";
// Up the street, right, back, left: a lap of the blocks round the start, a turn every 1.5 s.
constexpr glm::vec2 kLap[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
constexpr int kLeg = 45;

// A fresh city, drawn or not: made ready by `start` (false: skipped, with the reason it gave), then frames
// stepped (and drawn), `frame` called before each with its number; `done` writes the counters.
struct CityRun {
    std::function<bool(eng::World&, std::string&)> start;
    std::function<void(eng::World&, int)> frame;
    std::function<void(benchmark::State&)> done;
    std::string hero = ""; // the city's variant for another hero ("spider"), or the strong hero's city
};

void RunCity(benchmark::State& state, CityRun run) {
    const bool draw = state.range(0) != 0;
    bench::FreshContent();
    eng::ScopedPrefs prefs;
    {
        eng::World world;
        std::unique_ptr<eng::Graphics> gfx;
        std::string err;
        if (!bench::Prepare(state, world, draw, gfx)) return;
        world.SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        world.SetSceneVariant("FreeModeGame", run.hero);
        world.LoadSceneNow("FreeModeGame");
        if (!run.start(world, err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        int frame = 0, drawCalls = 0;
        for (auto _ : state) {
            run.frame(world, frame++);
            bench::StepAndDraw(world, gfx.get());
            if (gfx) drawCalls = gfx->stats().drawCalls;
        }
        run.done(state);
        if (gfx) state.counters["drawCalls"] = drawCalls;
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    eng::Resources::ClearCache();
}

void BM_CityHeroRunning(benchmark::State& state) {
    eng::GameObject *stick = nullptr, *hero = nullptr;
    glm::vec3 start{0.f};
    float farthest = 0;
    RunCity(state, {[&](eng::World& world, std::string& err) {
                        world.Step(5);
                        stick = world.Find(kStick);
                        hero = world.FindWithTag("Player");
                        if (!stick || !hero || !world.input().pointer.stick) {
                            err = "the city has no hero or movement stick";
                            return false;
                        }
                        start = hero->transform().position();
                        return true;
                    },
                    [&](eng::World& world, int frame) {
                        if (frame % kLeg == 0) {
                            world.input().pointer.stick(stick, {0, 0}); // lift the thumb between directions
                            world.input().pointer.stick(stick, kLap[(frame / kLeg) % 4]);
                        }
                        if (frame > 0) farthest = std::max(farthest, glm::distance(start, hero->transform().position()));
                    },
                    [&](benchmark::State& s) { s.counters["heroMovedM"] = farthest; }});
}
// Wall time, as a player sees it (the frame's time and the fps counter); CPU time leaves out the waits on
// the renderer and the worker threads.
BENCHMARK(BM_CityHeroRunning)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The top row of the roaming threat: forty soldiers kept alive round the hero, who does not die of their
// fire. True once they are out and up to him.
bool HighestThreat(eng::World& world, Modularity::BornEnemySystem*& spawner, std::string& err) {
    constexpr int kSoldiers = 40;
    world.Step(20); // past the spawner's start of the run
    spawner = world.FindObjectOfType<Modularity::BornEnemySystem>();
    if (!spawner || spawner->enemysInfo.bornEnemyInfo.size() < 5) {
        err = "the city has no roaming spawner with five rows";
        return false;
    }
    spawner->enemysInfo.bornEnemyInfo[4].bornE[0].enemyTypeIndex = kSoldiers;
    GameManager* gm = GameManager::Instance();
    gm->defcultBlood = gm->blood = 1 << 30;
    gm->cirmeLV = 5;
    world.StepSeconds(12); // all of them out and up to the hero
    return true;
}

// The city at the roaming threat's top row with forty soldiers kept alive round the standing hero (who
// does not die of their fire): every one of them chasing, keeping its distance and shooting, walked in one
// batch of rays and character moves a frame.
void BM_CitySoldiersChasing(benchmark::State& state) {
    Modularity::BornEnemySystem* spawner = nullptr;
    size_t fewest = 0;
    RunCity(state, {[&](eng::World& world, std::string& err) {
                        if (!HighestThreat(world, spawner, err)) return false;
                        fewest = spawner->enemysInfo.normalEnemyList.size();
                        return true;
                    },
                    [&](eng::World&, int) { fewest = std::min(fewest, spawner->enemysInfo.normalEnemyList.size()); },
                    [&](benchmark::State& s) { s.counters["soldiers"] = double(fewest); }});
}
BENCHMARK(BM_CitySoldiersChasing)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The spider hero's city at the threat's top row: the forty soldiers after him while he runs laps round
// the blocks by the start (his own gravity, wall probes and climbing checks every frame).
void BM_CitySpiderHighestThreat(benchmark::State& state) {
    Modularity::BornEnemySystem* spawner = nullptr;
    eng::GameObject* stick = nullptr;
    size_t fewest = 0;
    CityRun run{[&](eng::World& world, std::string& err) {
                    stick = world.Find(kStick);
                    if (!stick || !world.Find("/蜘蛛侠") || !world.input().pointer.stick) {
                        err = "the spider's city has no spider or movement stick";
                        return false;
                    }
                    if (!HighestThreat(world, spawner, err)) return false;
                    fewest = spawner->enemysInfo.normalEnemyList.size();
                    return true;
                },
                [&](eng::World& world, int frame) {
                    if (frame % kLeg == 0) {
                        world.input().pointer.stick(stick, {0, 0});
                        world.input().pointer.stick(stick, kLap[(frame / kLeg) % 4]);
                    }
                    fewest = std::min(fewest, spawner->enemysInfo.normalEnemyList.size());
                },
                [&](benchmark::State& s) { s.counters["soldiers"] = double(fewest); }, "spider"};
    RunCity(state, run);
}
BENCHMARK(BM_CitySpiderHighestThreat)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
