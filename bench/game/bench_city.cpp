// The city with the strong hero running round a block, held on the movement stick as a player's thumb
// holds it: the cost of a frame with and without drawing (offscreen driver; on Mesa that is the
// llvmpipe software renderer), and the draw calls of a drawn frame.
#include <benchmark/benchmark.h>

#include "bench/BenchFrame.h"

#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"

namespace {

constexpr const char* kStick = "/Canvas/MainUI/JoystickMove";
// Up the street, right, back, left: a lap of the blocks round the start, a turn every 1.5 s.
constexpr glm::vec2 kLap[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
constexpr int kLeg = 45;

void BM_CityHeroRunning(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    bench::FreshContent();
    eng::ScopedPrefs prefs;
    {
        eng::World world;
        std::unique_ptr<eng::Graphics> gfx;
        std::string err;
        if (!bench::Prepare(state, world, draw, gfx)) return;
        world.SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        world.LoadSceneNow("FreeModeGame");
        world.Step(5);
        eng::GameObject* stick = world.Find(kStick);
        eng::GameObject* hero = world.FindWithTag("Player");
        if (!stick || !hero || !world.input().pointer.stick) {
            state.SkipWithError("the city has no hero or movement stick");
            return;
        }
        const glm::vec3 start = hero->transform().position();
        int frame = 0, drawCalls = 0;
        float farthest = 0;
        for (auto _ : state) {
            if (frame % kLeg == 0) {
                world.input().pointer.stick(stick, {0, 0}); // lift the thumb between directions
                world.input().pointer.stick(stick, kLap[(frame / kLeg) % 4]);
            }
            bench::StepAndDraw(world, gfx.get());
            if (gfx) drawCalls = gfx->stats().drawCalls;
            farthest = std::max(farthest, glm::distance(start, hero->transform().position()));
            ++frame;
        }
        state.counters["heroMovedM"] = farthest;
        if (gfx) state.counters["drawCalls"] = drawCalls;
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    eng::Resources::ClearCache();
}
// Wall time, as a player sees it (the frame's time and the fps counter); CPU time leaves out the waits on
// the renderer and the worker threads.
BENCHMARK(BM_CityHeroRunning)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
