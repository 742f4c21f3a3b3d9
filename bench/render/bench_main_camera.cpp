// The main camera asked for by every enemy every frame, as the brawler's enemies do: N enemies of 20
// parts each (21 objects an enemy), one frame per iteration. range(1) 0: Camera::main(); 1: the walk over
// every object for the tag that it used to be, for comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

eng::Camera* WalkForMain(eng::World& w) {
    for (eng::GameObject* o : w.FindGameObjectsWithTag("MainCamera"))
        for (eng::Camera* c : o->GetComponents<eng::Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

class Asker : public eng::Component {
    HC_COMPONENT(Asker)
public:
    static inline bool walk = false;
    static inline long found = 0;
    void Update() override { found += (walk ? WalkForMain(world()) : eng::Camera::main(world())) != nullptr; }
};

} // namespace

HC_REGISTER(Asker, eng::Component)

namespace {

void BM_MainCameraAskedByEveryEnemy(benchmark::State& st) {
    eng::World world;
    auto* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    const int n = int(st.range(0));
    for (int i = 0; i < n; ++i) {
        auto* e = world.CreateObject("Enemy" + std::to_string(i));
        e->AddComponent<Asker>();
        for (int p = 0; p < 20; ++p) world.CreateObject("Part", e);
    }
    Asker::walk = st.range(1) != 0;
    world.Step();
    for (auto _ : st) world.Step();
    st.counters["objects"] = double(world.AllObjects().size());
    benchmark::DoNotOptimize(Asker::found);
}
BENCHMARK(BM_MainCameraAskedByEveryEnemy)
    ->ArgsProduct({{10, 100, 300}, {0, 1}})
    ->ArgNames({"enemies", "walk"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
