// Tween cost per frame: many tweens running at once on many objects, restarted as they end.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

// Keeps n tweens alive on n / 4 objects and times World::Step. Each index has a fixed kind, object
// and duration, and its completion callback starts the same index again, so the load does not run
// out.
static void BM_RunningTweens(benchmark::State& state) {
    eng::World world;
    const int n = int(state.range(0));
    std::vector<eng::GameObject*> objs;
    for (int i = 0; i < n / 4; ++i) objs.push_back(world.CreateObject("T" + std::to_string(i)));
    std::function<void(int)> start = [&](int i) {
        // With n = 10000 there are 2500 objects; indices 1, 2501, 5001 and 7501 share object 1.
        eng::Transform& t = objs[size_t(i) % objs.size()]->transform();
        eng::Tween tw;
        switch (i % 4) {
        case 0: tw = eng::Tweens::Move(t, {float(i % 7), 1, 2}, 1.0f + float(i % 5) * 0.1f); break;
        case 1: tw = eng::Tweens::LocalMoveBy(t, {0, 0.1f, 0}, 0.5f); break;
        case 2: tw = eng::Tweens::Rotate(t, {0, float(i % 360), 0}, 0.7f); break;
        default: tw = eng::Tweens::Scale(t, 1.0f + float(i % 3) * 0.1f, 0.4f); break;
        }
        // The callback refers to the local start, which must outlive the steps.
        tw.OnComplete([&start, i] { start(i); });
    };
    for (int i = 0; i < n; ++i) start(i);
    for (auto _ : state) world.Step();
    state.counters["running"] = double(eng::Tweens::RunningCount(world));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RunningTweens)->Arg(10000)->Unit(benchmark::kMillisecond);
