// From the boot scene to the menu, as a player starts the game: frames come at the game's 30 per second
// of wall time (as in a window), and the measure is the longest single frame of the first five seconds,
// the stall a player sees. Each run starts from a fresh asset cache, so every sound is prepared anew.
#include <benchmark/benchmark.h>

#include "bench/BenchFrame.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/Prefs.h"

namespace {
void BM_BootToMenuLongestFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        bench::FreshContent();
        eng::ScopedPrefs prefs;
        double longest = 0;
        {
            eng::World world;
            world.SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
            world.LoadSceneNow("Boot");
            const auto period = std::chrono::nanoseconds(1'000'000'000 / 30);
            for (int f = 0; f < 150; ++f) {
                auto t0 = Clock::now();
                world.Step();
                longest = std::max(longest, std::chrono::duration<double>(Clock::now() - t0).count());
                std::this_thread::sleep_until(t0 + period);
            }
            if (world.activeScene().name != "ManueScence") state.SkipWithError("the menu did not start");
        }
        state.SetIterationTime(longest);
    }
    eng::Resources::ClearCache();
}
BENCHMARK(BM_BootToMenuLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
} // namespace
