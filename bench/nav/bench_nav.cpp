// A crowd update of 100 agents through our agents beside raw DetourCrowd on the same mesh.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/nav/detail/NavWorld.h"
#include "engine/physics/Collider.h"

using namespace eng;

namespace {
// Moves the same crowd over a floor with six pillars in two ways: through the engine's agent
// components, and through a dtCrowd driven directly on the mesh baked from an identical scene.
// Both use the same start and goal grids, turn the crowd round every 300 updates and advance 1/30
// s per iteration, so their times can be set side by side.
constexpr int kAgents = 100;

void Arena(World& w) {
    auto* floor = w.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    for (int i = 0; i < 6; ++i) {
        auto* o = w.CreateObject("Pillar");
        o->transform().SetPosition({-15.f + i * 6.f, 1, 0});
        o->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    }
}
// Ten agents to a row, with each goal the start mirrored through the origin, so paths cross among
// the pillars. Agent 23 starts at (-8, 0, -17) and heads for (8, 0, 17).
glm::vec3 Start(int i) { return {-20.f + (i % 10) * 4.f, 0, -20.f + (i / 10) * 1.5f}; }
glm::vec3 Goal(int i) { return {20.f - (i % 10) * 4.f, 0, 20.f - (i / 10) * 1.5f}; }

void BM_Crowd100Ours(benchmark::State& st) {
    World w;
    Arena(w);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        auto* o = w.CreateObject("Agent");
        o->transform().SetPosition(Start(i));
        agents.push_back(o->AddComponent<NavMeshAgent>());
    }
    int frame = 0;
    NavWorld& nw = NavWorld::Of(w);
    for (auto _ : st) {
        // The test sees the count before the increment and the body sees it after. Update 0
        // therefore sends agents to their goals (1 % 600 is 1), update 300 back to their starts,
        // and update 600 to the goals again.
        if (frame++ % 300 == 0)
            for (int i = 0; i < kAgents; ++i) agents[i]->SetDestination(frame % 600 == 1 ? Goal(i) : Start(i));
        nw.Update(1.f / 30);
    }
}
BENCHMARK(BM_Crowd100Ours)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_Crowd100RawDetour(benchmark::State& st) {
    World w;
    Arena(w);
    NavWorld& nw = NavWorld::Of(w);
    // The bake must come first, as the raw crowd below takes its mesh from this world's query.
    nw.Bake();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(512, 2.f, const_cast<dtNavMesh*>(nw.query()->getAttachedNavMesh()));
    crowd->setObstacleAvoidanceParams(0, nw.crowd()->getObstacleAvoidanceParams(0)); // the same quality as ours
    std::vector<int> idx;
    float ext[3] = {2, 4, 2};
    for (int i = 0; i < kAgents; ++i) {
        dtCrowdAgentParams p{};
        p.radius = 0.5f;
        p.height = 2;
        p.maxAcceleration = 8;
        p.maxSpeed = 3.5f;
        p.collisionQueryRange = 6;
        p.pathOptimizationRange = 15;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        glm::vec3 s = Start(i);
        idx.push_back(crowd->addAgent(&s.x, &p));
    }
    int frame = 0;
    for (auto _ : st) {
        if (frame++ % 300 == 0)
            for (int i = 0; i < kAgents; ++i) {
                glm::vec3 g = frame % 600 == 1 ? Goal(i) : Start(i);
                dtPolyRef ref;
                float at[3];
                // A move request needs a polygon and a point on it, so the goal is first snapped
                // to the mesh, searching 2 units either way in x and z and 4 in y.
                crowd->getNavMeshQuery()->findNearestPoly(&g.x, ext, crowd->getFilter(0), &ref, at);
                crowd->requestMoveTarget(idx[i], ref, at);
            }
        crowd->update(1.f / 30, nullptr);
    }
    // Freed by hand while the world that owns the mesh is still in scope.
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_Crowd100RawDetour)->Unit(benchmark::kMicrosecond)->Iterations(1200);
} // namespace
