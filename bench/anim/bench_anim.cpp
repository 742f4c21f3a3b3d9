// Animation cost per frame: characters on the shared humanoid controller (pose, transitions, events).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/BenchFrame.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/Model.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"

namespace {

class Steps : public eng::Component {
    HC_COMPONENT(Steps)
public:
    int steps = 0;
    void FootStep(int) { ++steps; }
    void OnFit() {}
    void FitEnd(int) {}
    static void Describe(eng::TypeBuilder<Steps>& t) {
        t.op("FootStep", &Steps::FootStep).op("OnFit", &Steps::OnFit).op("FitEnd", &Steps::FitEnd);
    }
};

} // namespace

HC_REGISTER(Steps, eng::Component)

static void BM_AnimatedCharacters(benchmark::State& state) {
    eng::Log::SetMinLevel(eng::LogLevel::Error);
    eng::World world;
    std::string err;
    auto ctl = eng::Resources::Load<eng::AnimatorController>("Humanoid", err);
    if (!ctl) {
        state.SkipWithError(err.c_str());
        return;
    }
    std::vector<eng::Animator*> anims;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = world.CreateObject("Hero" + std::to_string(i));
        auto* a = o->AddComponent<eng::Animator>();
        o->AddComponent<Steps>();
        a->SetController(ctl);
        a->applyRootMotion = true;
        a->SetFloat("Speed", float(i % 3) * 2.5f); // idle, walk/run blend, run
        anims.push_back(a);
    }
    world.Step(); // bind the rigs
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 45 == 0) anims[size_t(frame / 45) % anims.size()]->SetTrigger("Attack");
        world.Step();
    }
    state.counters["characters"] = double(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatedCharacters)->Arg(200)->Unit(benchmark::kMillisecond);

// The same crowd dressed in the arena's character model (about 20 parts each) and drawn at 1280x720 on
// the offscreen driver (Mesa's llvmpipe software renderer): the cost of a frame of 200 animated characters.
static void BM_AnimatedCharactersDrawn(benchmark::State& state) {
    eng::Log::SetMinLevel(eng::LogLevel::Error);
    eng::World world;
    std::string err;
    std::unique_ptr<eng::Graphics> gfx;
    if (!bench::Prepare(state, world, true, gfx)) return;
    auto ctl = eng::Resources::Load<eng::AnimatorController>("Humanoid", err);
    auto model = eng::Model::Load("ArenaGrunt", err);
    if (!ctl || !model) {
        state.SkipWithError(err.c_str());
        return;
    }
    auto* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 9, -16});
    cam->transform().SetEulerAngles({28, 0, 0});
    cam->AddComponent<eng::Camera>();
    auto* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<eng::Light>();
    auto* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.05f, 8});
    floor->transform().SetLocalScale({40, 0.1f, 30});
    floor->AddComponent<eng::MeshRenderer>()->material().color = {0.4f, 0.45f, 0.4f, 1};
    std::vector<eng::Animator*> anims;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* o = world.CreateObject("Hero" + std::to_string(i));
        o->transform().SetPosition({float(i % 20) * 1.2f - 11.4f, 0, float(i / 20) * 1.6f});
        eng::DressCharacter(*o, *model);
        auto* a = o->AddComponent<eng::Animator>();
        a->SetController(ctl);
        a->SetFloat("Speed", float(i % 3) * 2.5f);
        anims.push_back(a);
    }
    world.Step();
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 45 == 0) anims[size_t(frame / 45) % anims.size()]->SetTrigger("Attack");
        bench::StepAndDraw(world, gfx.get());
    }
    if (const char* shot = std::getenv("HEROCITY_BENCH_SHOT"); shot && *shot) gfx->SaveScreenshot(shot, err);
    state.counters["characters"] = double(n);
    state.counters["drawCalls"] = gfx->stats().drawCalls;
    state.counters["renderersDrawn"] = gfx->stats().renderersDrawn;
    state.counters["triangles"] = gfx->stats().triangles;
    state.counters["shadowCalls"] = gfx->stats().shadowCalls;
    state.counters["shadowCasters"] = gfx->stats().shadowCasters;
    state.counters["shadowTriangles"] = gfx->stats().shadowTriangles;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AnimatedCharactersDrawn)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
// Fixed 5 and 15 frames, for comparing instruction counts (valgrind --tool=callgrind --separate-threads=yes):
// the difference of the main thread's counts is the cost of 10 frames of submitting the crowd.
BENCHMARK(BM_AnimatedCharactersDrawn)->Name("BM_AnimatedCharactersDrawnFixed")->Arg(200)->Iterations(5);
BENCHMARK(BM_AnimatedCharactersDrawn)->Name("BM_AnimatedCharactersDrawnFixed")->Arg(200)->Iterations(15);
