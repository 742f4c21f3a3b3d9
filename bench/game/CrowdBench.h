#pragma once
// What the fight-scene crowd benchmarks share: a fresh world (with an offscreen renderer when drawing),
// the level made ready by `start`, then frames stepped (and drawn), with the counters read from the
// level's live enemies and its fighter.
#include <benchmark/benchmark.h>

#include "bench/BenchFrame.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"

namespace bench {

struct Crowd {
    // Loads and starts the level; false with the reason.
    std::function<bool(eng::World&, std::string&)> start;
    std::function<const std::vector<eng::Ref<eng::GameObject>>&()> enemies;
    std::function<eng::GameObject*()> fighter;
};

inline void RunCrowd(benchmark::State& state, const Crowd& crowd) {
    const bool draw = state.range(0) != 0;
    FreshContent();
    eng::ScopedPrefs prefs;
    {
        eng::World world;
        std::unique_ptr<eng::Graphics> gfx;
        std::string err;
        if (!Prepare(state, world, draw, gfx)) return;
        if (!crowd.start(world, err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        size_t fewest = crowd.enemies().size();
        for (auto _ : state) {
            StepAndDraw(world, gfx.get());
            fewest = std::min(fewest, crowd.enemies().size());
        }
        state.counters["enemies"] = double(fewest);
        int near = 0; // the crowd has walked up to the fighter
        eng::GameObject* f = crowd.fighter();
        for (auto& e : crowd.enemies())
            if (f && e.alive() && glm::distance(e->transform().position(), f->transform().position()) < 4.f) ++near;
        state.counters["nearFighter"] = near;
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        state.counters["peakRssMB"] = double(use.ru_maxrss) / 1024.0; // the whole process so far
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        if (gfx) {
            // HEROCITY_BENCH_SHOT=file.png keeps a picture of the last frame, to look at what was measured.
            if (const char* shot = std::getenv("HEROCITY_BENCH_SHOT"); shot && *shot) gfx->SaveScreenshot(shot, err);
            state.counters["drawCalls"] = gfx->stats().drawCalls;
            state.counters["renderersDrawn"] = gfx->stats().renderersDrawn;
            state.counters["shadowCalls"] = gfx->stats().shadowCalls;
            state.counters["shadowCasters"] = gfx->stats().shadowCasters;
            state.counters["shadowTriangles"] = gfx->stats().shadowTriangles;
        }
    }
    eng::Resources::ClearCache();
}

} // namespace bench
