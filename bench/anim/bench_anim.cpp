// Animation cost per frame: characters on the shared humanoid controller (pose, transitions, events).
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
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
