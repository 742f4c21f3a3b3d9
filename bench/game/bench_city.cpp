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
#include "game/freemode/world/CameraHideOc.h"
#include "game/freemode/world/TrafficCar.h"
#include "game/freemode/world/TrafficSystem_3.h"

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
    const char* hero = ""; // another hero's city ("iron"), "" the strong hero's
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

// fading: whether the camera fades what stands between it and the hero (its sweep and fades each frame).
void HeroRunning(benchmark::State& state, bool fading) {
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
                        if (!fading && CameraHideOc::instance.alive()) CameraHideOc::instance->SetEnabled(false);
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
void BM_CityHeroRunning(benchmark::State& state) { HeroRunning(state, true); }
void BM_CityHeroRunningWithoutFading(benchmark::State& state) { HeroRunning(state, false); }
// Wall time, as a player sees it (the frame's time and the fps counter); CPU time leaves out the waits on
// the renderer and the worker threads.
BENCHMARK(BM_CityHeroRunning)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
// The same headless with the camera's fading off: the difference is the cost of its sweep and fades.
BENCHMARK(BM_CityHeroRunningWithoutFading)->Arg(0)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The roaming threat at its top row (crime level 5) with forty soldiers in it, the hero's blood out of their
// reach; past the spawner's start of the run. Null (and why) when the city has no such spawner.
Modularity::BornEnemySystem* TopThreat(eng::World& world, std::string& err) {
    constexpr int kSoldiers = 40;
    world.Step(20);
    auto* spawner = world.FindObjectOfType<Modularity::BornEnemySystem>();
    if (!spawner || spawner->enemysInfo.bornEnemyInfo.size() < 5) {
        err = "the city has no roaming spawner with five rows";
        return nullptr;
    }
    spawner->enemysInfo.bornEnemyInfo[4].bornE[0].enemyTypeIndex = kSoldiers;
    GameManager* gm = GameManager::Instance();
    gm->defcultBlood = gm->blood = 1 << 30;
    gm->cirmeLV = 5;
    return spawner;
}

// The city at the roaming threat's top row with forty soldiers kept alive round the standing hero (who
// does not die of their fire): every one of them chasing, keeping its distance and shooting, walked in one
// batch of rays and character moves a frame.
void BM_CitySoldiersChasing(benchmark::State& state) {
    Modularity::BornEnemySystem* spawner = nullptr;
    size_t fewest = 0;
    RunCity(state, {[&](eng::World& world, std::string& err) {
                        if (!(spawner = TopThreat(world, err))) return false;
                        world.StepSeconds(12); // all of them out and up to the hero
                        fewest = spawner->enemysInfo.normalEnemyList.size();
                        return true;
                    },
                    [&](eng::World&, int) { fewest = std::min(fewest, spawner->enemysInfo.normalEnemyList.size()); },
                    [&](benchmark::State& s) { s.counters["soldiers"] = double(fewest); }});
}
BENCHMARK(BM_CitySoldiersChasing)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The city in full flow at the roaming threat's top row round the standing hero (who does not die of their
// fire): every traffic source's cars out driving their routes, the pedestrians on the pavements near him,
// and the soldiers, jeeps, tanks and helicopters of the top row.
void BM_CityTrafficFullThreat(benchmark::State& state) {
    size_t cars = 0, pedestrians = 0, enemies = 0;
    RunCity(state, {[&](eng::World& world, std::string& err) {
                        world.Step(20);
                        GameManager* gm = GameManager::Instance();
                        gm->defcultBlood = gm->blood = 1 << 30;
                        gm->cirmeLV = 5;
                        world.StepSeconds(20); // the sources filled, the threat out and up to the hero
                        cars = world.FindObjectsOfType<TrafficCar>().size();
                        if (cars == 0) {
                            err = "the city has no traffic";
                            return false;
                        }
                        return true;
                    },
                    [&](eng::World& world, int frame) {
                        if (frame % 30 != 0) return;
                        size_t walking = 0;
                        for (auto* s : world.FindObjectsOfType<TrafficSystem_3>()) walking += s->enemyList.size();
                        pedestrians = std::max(pedestrians, walking);
                        if (auto* spawner = world.FindObjectOfType<Modularity::BornEnemySystem>())
                            enemies = std::max(enemies, spawner->enemysInfo.normalEnemyList.size());
                    },
                    [&](benchmark::State& s) {
                        s.counters["cars"] = double(cars);
                        s.counters["pedestrians"] = double(pedestrians);
                        s.counters["soldiers"] = double(enemies);
                    }});
}
BENCHMARK(BM_CityTrafficFullThreat)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The flying hero's city at the roaming threat's top row, the same forty soldiers kept alive (he does not
// die of their fire): he hovers 20 m over the street, turning a lap on the movement stick, and fires by
// himself at the aim target.
void BM_CityFlyingHeroAtTopThreat(benchmark::State& state) {
    Modularity::BornEnemySystem* spawner = nullptr;
    eng::GameObject *stick = nullptr, *hero = nullptr;
    size_t fewest = 0;
    float lowest = 1e9f;
    RunCity(state, {[&](eng::World& world, std::string& err) {
                        if (!(spawner = TopThreat(world, err))) return false;
                        stick = world.Find(kStick);
                        hero = world.FindWithTag("Player");
                        eng::GameObject* fly = world.Find("/Canvas/MainUI/FlyStick");
                        if (!stick || !fly || !hero || !world.input().pointer.stick) {
                            err = "the flying hero's city has no hero or flight stick";
                            return false;
                        }
                        world.input().pointer.stick(fly, {0, 1}); // up to about 20 m
                        world.StepSeconds(1.1);
                        world.input().pointer.stick(fly, {0, 0});
                        world.StepSeconds(12);
                        fewest = spawner->enemysInfo.normalEnemyList.size();
                        return true;
                    },
                    [&](eng::World& world, int frame) {
                        if (frame % kLeg == 0) {
                            world.input().pointer.stick(stick, {0, 0});
                            world.input().pointer.stick(stick, kLap[(frame / kLeg) % 4] * 0.3f);
                        }
                        fewest = std::min(fewest, spawner->enemysInfo.normalEnemyList.size());
                        lowest = std::min(lowest, hero->transform().position().y);
                    },
                    [&](benchmark::State& s) {
                        s.counters["soldiers"] = double(fewest);
                        s.counters["lowestM"] = lowest;
                    },
                    "iron"});
}
BENCHMARK(BM_CityFlyingHeroAtTopThreat)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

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
                    if (!(spawner = TopThreat(world, err))) return false;
                    world.StepSeconds(12); // all of them out and up to him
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
