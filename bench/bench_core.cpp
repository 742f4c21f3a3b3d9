// Hot paths of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace {
// Times four engine operations: a frame over many small components, a message sent by name, the
// resuming of coroutines, and the copying of an object tree. Two small components provide the
// load, one counting updates and taking a message, the other holding an object reference. Each
// benchmark builds its own world before its timed loop.
class Idle : public eng::Component {
    HC_COMPONENT(Idle)
public:
    int n = 0;
    void Update() override { ++n; }
    void Hit(int d) { n += d; }
    static void Describe(eng::TypeBuilder<Idle>& t) { t.field("n", &Idle::n).op("Hit", &Idle::Hit); }
};

class Mover : public eng::Component {
    HC_COMPONENT(Mover)
public:
    float speed = 1;
    eng::Ref<eng::GameObject> target;
    static void Describe(eng::TypeBuilder<Mover>& t) { t.field("speed", &Mover::speed).field("target", &Mover::target); }
};
} // namespace

HC_REGISTER(Idle, eng::Component)
HC_REGISTER(Mover, eng::Component)

static void BM_FrameWith10000IdleComponents(benchmark::State& state) {
    eng::World w;
    for (int i = 0; i < 10000; ++i) w.CreateObject("o")->AddComponent<Idle>();
    w.Step();
    for (auto _ : state) w.Step();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000IdleComponents)->Unit(benchmark::kMicrosecond);

// Only one of the two components registers "Hit", so the lookup also meets one that has no such
// method.
static void BM_NamedMessage(benchmark::State& state) {
    eng::World w;
    auto* o = w.CreateObject("Soldier");
    o->AddComponent<Idle>();
    o->AddComponent<Mover>();
    eng::Value dmg(10);
    for (auto _ : state) o->SendMessageByName("Hit", dmg);
}
BENCHMARK(BM_NamedMessage);

// Never finishes, so all 1,000 started coroutines are still there to resume on every step.
static eng::Task Loop() {
    while (true) co_await eng::NextFrame();
}

static void BM_SequenceResume(benchmark::State& state) {
    eng::World w;
    auto* o = w.CreateObject("o");
    auto* c = o->AddComponent<Idle>();
    for (int i = 0; i < 1000; ++i) c->StartCoroutine(Loop());
    w.Step();
    for (auto _ : state) w.Step();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SequenceResume)->Unit(benchmark::kMicrosecond);

static void BM_Copy50ObjectTemplate(benchmark::State& state) {
    eng::World w;
    auto* root = w.CreateObject("Squad");
    root->SetActive(false);
    eng::GameObject* parent = root;
    for (int i = 0; i < 49; ++i) {
        // Every seventh member hangs from the root and the others from the member before, giving
        // seven chains of seven; with the root that makes 50 objects.
        auto* o = w.CreateObject("Member", i % 7 == 0 ? root : parent);
        o->AddComponent<Mover>()->target = root;
        o->AddComponent<Idle>();
        parent = o;
    }
    for (auto _ : state) {
        // The measured time covers the copy, its destruction and a world step, not the copy alone.
        auto* copy = w.Instantiate(*root);
        w.Destroy(copy);
        w.Step();
    }
}
BENCHMARK(BM_Copy50ObjectTemplate)->Unit(benchmark::kMicrosecond);
