// A crowd with a fixed workload: N capsule characters on a 100 x 100 floor with 20 static 3 x 3 x 3 boxes
// (fixed seed) chase a target moving on a circle. At every 1/50 s step each casts a 10 m ray down and a
// 2 m ray towards the target, turns its 3 m/s velocity by 1.2 rad about the up axis when the ahead ray
// hits, falls at 5 m/s when the down ray misses, and moves with its character controller. Every
// iteration is one step; the checksum (sum of the agents' positions at the end) shows the behaviour is
// the same however the work is done.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "engine/core/World.h"
#include "engine/core/base/Parallel.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

using namespace eng;

namespace {
constexpr float kStep = 0.02f;

struct Crowd {
    World world;
    std::vector<CharacterController*> agents;
    long k = 0;

    explicit Crowd(int n) {
        world.time().fixedDeltaTime = kStep;
        auto* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> u(-48.f, 48.f);
        std::vector<glm::vec3> boxes;
        for (int i = 0; i < 20; ++i) {
            glm::vec3 p(u(rng), 1.5f, u(rng));
            boxes.push_back(p);
            auto* b = world.CreateObject("Box");
            b->transform().SetPosition(p);
            b->AddComponent<BoxCollider>()->SetSize({3, 3, 3});
        }
        while (int(agents.size()) < n) {
            glm::vec3 p(u(rng), 0.9f, u(rng));
            bool free = true;
            for (auto& b : boxes) free &= std::abs(p.x - b.x) > 2.f || std::abs(p.z - b.z) > 2.f;
            if (!free) continue;
            auto* o = world.CreateObject("Agent");
            o->SetActive(false); // sized before it joins the world
            o->transform().SetPosition(p);
            auto* cc = o->AddComponent<CharacterController>();
            cc->radius = 0.4f;
            cc->height = 1.8f; // a cylinder of 1 between the caps
            cc->stepOffset = 0.3f;
            o->SetActive(true);
            agents.push_back(cc);
        }
        world.Step();
    }

    static glm::vec3 Target(long step) { return {30.f * std::sin(0.01f * float(step)), 0, 30.f * std::cos(0.01f * float(step))}; }

    // One step: every agent's two rays against the world as it stands, then the moves in order. Batched:
    // the rays in one batch and the moves in another, on worker threads.
    void Step(bool batched) {
        if (!batched) return StepOneByOne();
        const glm::vec3 target = Target(k);
        const size_t n = agents.size();
        queries.resize(2 * n);
        std::vector<glm::vec3> dirs(n);
        for (size_t i = 0; i < n; ++i) {
            glm::vec3 p = agents[i]->transform().position();
            glm::vec3 to = target - p;
            to.y = 0;
            float len = glm::length(to);
            dirs[i] = len > 1e-4f ? to / len : glm::vec3(0, 0, 1);
            queries[2 * i] = {p, {0, -1, 0}, 10.f};
            queries[2 * i + 1] = {p, dirs[i], 2.f};
        }
        Physics::RaycastBatch(queries, hits, hit);
        std::vector<glm::vec3> moves(n);
        for (size_t i = 0; i < n; ++i) {
            glm::vec3 v = dirs[i] * 3.f;
            if (hit[2 * i + 1]) v = glm::angleAxis(1.2f, glm::vec3(0, 1, 0)) * v;
            if (!hit[2 * i]) v.y = -5.f;
            moves[i] = v * kStep;
        }
        CharacterController::MoveAll(agents, moves);
        PhysicsWorld::Of(world).Step(kStep);
        ++k;
    }
    std::vector<Physics::RayQuery> queries;
    std::vector<RaycastHit> hits;
    std::vector<char> hit;

    void StepOneByOne() {
        const glm::vec3 target = Target(k);
        std::vector<glm::vec3> moves(agents.size());
        for (size_t i = 0; i < agents.size(); ++i) {
            glm::vec3 p = agents[i]->transform().position();
            glm::vec3 to = target - p;
            to.y = 0;
            float len = glm::length(to);
            glm::vec3 dir = len > 1e-4f ? to / len : glm::vec3(0, 0, 1);
            bool ground = Physics::Raycast(p, {0, -1, 0}, 10.f);
            bool blocked = Physics::Raycast(p, dir, 2.f);
            glm::vec3 v = dir * 3.f;
            if (blocked) v = glm::angleAxis(1.2f, glm::vec3(0, 1, 0)) * v;
            if (!ground) v.y = -5.f;
            moves[i] = v * kStep;
        }
        for (size_t i = 0; i < agents.size(); ++i) agents[i]->Move(moves[i]);
        PhysicsWorld::Of(world).Step(kStep);
        ++k;
    }

    double Checksum() const {
        double s = 0;
        for (auto* a : agents) {
            glm::vec3 p = a->transform().position();
            s += double(p.x) * 1.0 + double(p.y) * 3.0 + double(p.z) * 7.0;
        }
        return s;
    }
};

// range(0) agents; range(1) 0: each agent's rays and move one by one, 1: batched on worker threads.
void BM_Crowd(benchmark::State& st) {
    Crowd crowd(int(st.range(0)));
    const bool batched = st.range(1) != 0;
    for (auto _ : st) crowd.Step(batched);
    char label[64];
    std::snprintf(label, sizeof label, "checksum %.6f", crowd.Checksum());
    st.SetLabel(label);
    st.counters["threads"] = batched ? Parallel::Threads() : 1;
}
BENCHMARK(BM_Crowd)
    ->ArgsProduct({{50, 200, 1000}, {0, 1}})
    ->ArgNames({"agents", "batched"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
} // namespace

namespace {
// Where the worker pool starts to pay: one batch of n moves (range(0)), or of 2n rays, of the crowd's
// agents per iteration, on the calling thread alone (range(1) 0) or with the pool's threads as the
// engine uses them (1).
struct PoolOrNot {
    int before = Parallel::Threads();
    explicit PoolOrNot(bool pool) {
        if (!pool) Parallel::SetThreads(1);
    }
    ~PoolOrNot() { Parallel::SetThreads(before); }
};

void BM_MoveBatch(benchmark::State& st) {
    Crowd crowd(int(st.range(0)));
    PoolOrNot mode(st.range(1) != 0);
    std::vector<glm::vec3> moves(crowd.agents.size());
    for (auto _ : st) {
        const glm::vec3 target = Crowd::Target(crowd.k++);
        for (size_t i = 0; i < moves.size(); ++i) {
            glm::vec3 to = target - crowd.agents[i]->transform().position();
            to.y = 0;
            moves[i] = (glm::length(to) > 1e-4f ? glm::normalize(to) : glm::vec3(0, 0, 1)) * 3.f * kStep;
        }
        CharacterController::MoveAll(crowd.agents, moves);
    }
    st.counters["threads"] = Parallel::Threads();
}
BENCHMARK(BM_MoveBatch)
    ->ArgsProduct({{2, 4, 8, 16, 32, 50, 64, 128, 256}, {0, 1}})
    ->ArgNames({"moves", "pool"})
    ->Unit(benchmark::kMicrosecond);

void BM_RayBatch(benchmark::State& st) {
    Crowd crowd(int(st.range(0)) / 2);
    PoolOrNot mode(st.range(1) != 0);
    std::vector<Physics::RayQuery> queries;
    for (auto* a : crowd.agents) {
        glm::vec3 p = a->transform().position();
        queries.push_back({p, {0, -1, 0}, 10.f});
        queries.push_back({p, glm::normalize(-p + glm::vec3(0, p.y, 0) + glm::vec3(0.01f, 0, 0)), 2.f});
    }
    std::vector<RaycastHit> hits;
    std::vector<char> hit;
    for (auto _ : st) Physics::RaycastBatch(queries, hits, hit);
    st.counters["threads"] = Parallel::Threads();
}
BENCHMARK(BM_RayBatch)
    ->ArgsProduct({{2, 4, 8, 16, 32, 64, 128, 256, 512, 1024}, {0, 1}})
    ->ArgNames({"rays", "pool"})
    ->Unit(benchmark::kMicrosecond);
} // namespace
