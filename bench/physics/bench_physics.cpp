// Our physics beside raw Bullet doing the same work: ray casts against 1,000 boxes, and a step of
// 1,000 falling bodies.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/World.h"
#include "engine/physics/detail/PhysicsWorld.h"

using namespace eng;

namespace {
// Runs ray casts and simulation steps through the engine's physics and again through a Bullet
// world driven directly, with matching input for each pair. The ray benchmarks share one random
// layout, built once from a fixed seed, while the falling-body benchmarks place their boxes by the
// same grid formula. Scenes are built before the timed loops, so only casting or stepping is
// measured.
constexpr int kBoxes = 1000;
constexpr int kRays = 10000;

struct Layout {
    std::vector<glm::vec3> boxes;
    std::vector<std::pair<glm::vec3, glm::vec3>> rays; // origin, direction
    Layout() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-50.f, 50.f);
        // Heights are scaled to between -10 and 10, so the boxes form a flat slab below the ray
        // origins at y = 20.
        for (int i = 0; i < kBoxes; ++i) boxes.push_back({u(rng), u(rng) * 0.2f, u(rng)});
        for (int i = 0; i < kRays; ++i) {
            glm::vec3 o(u(rng), 20.f, u(rng));
            glm::vec3 t(u(rng), -10.f, u(rng));
            rays.push_back({o, glm::normalize(t - o)});
        }
    }
};
// Built on the first call, which both ray benchmarks make during set-up, and then shared, so they
// cast identical rays at identical boxes.
const Layout& L() {
    static Layout l;
    return l;
}

// Member order matters: the world holds pointers to the members declared above it, so they must be
// built before it and destroyed after it.
struct Raw {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    void Add(const glm::vec3& p, float mass) {
        btVector3 inertia(0, 0, 0);
        // A mass of 0 makes a static body in Bullet, and its inertia stays zero.
        if (mass > 0) box.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, &box, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        // Placed before joining the world, because adding a body computes its bounds from its
        // current transform.
        bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p)));
        world.addRigidBody(bodies.back().get());
    }
    ~Raw() {
        // The bodies are declared last and so destroyed first; they have to leave the world while
        // both still exist.
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

void BM_Raycast10kOurs(benchmark::State& st) {
    World w;
    for (auto& p : L().boxes) {
        auto* o = w.CreateObject("Box");
        o->transform().SetPosition(p);
        o->AddComponent<BoxCollider>();
    }
    w.Step();
    for (auto _ : st) {
        int hits = 0;
        RaycastHit h;
        for (auto& r : L().rays) hits += Physics::Raycast(r.first, r.second, h, 100.f);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Raycast10kOurs)->Unit(benchmark::kMillisecond);

void BM_Raycast10kRawBullet(benchmark::State& st) {
    Raw raw;
    for (auto& p : L().boxes) raw.Add(p, 0);
    // With zero substeps allowed, Bullet takes exactly one step of the time passed in.
    raw.world.stepSimulation(0.02f, 0, 0.02f);
    for (auto _ : st) {
        int hits = 0;
        for (auto& r : L().rays) {
            // Bullet wants end points rather than a direction and a length; the direction is
            // normalised, so this gives the same reach of 100 as the engine's cast.
            btVector3 a = ToBt(r.first), b = ToBt(r.first + r.second * 100.f);
            btCollisionWorld::ClosestRayResultCallback cb(a, b);
            raw.world.rayTest(a, b, cb);
            hits += cb.hasHit();
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Raycast10kRawBullet)->Unit(benchmark::kMillisecond);

// 1,000 boxes dropped in a pile onto a floor; each iteration is one 0.02 s step.
void BM_Step1000BodiesOurs(benchmark::State& st) {
    World w;
    auto* floor = w.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    for (int i = 0; i < kBoxes; ++i) {
        auto* o = w.CreateObject("Body");
        // Ten layers of 10 by 10, spaced 1.5 apart. Body 237 is in layer 2 at column 7, row 3,
        // which puts it at (10.5, 4, 4.5).
        o->transform().SetPosition({float(i % 10) * 1.5f, 1.f + float(i / 100) * 1.5f, float((i / 10) % 10) * 1.5f});
        o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>();
    }
    PhysicsWorld& pw = PhysicsWorld::Of(w);
    for (auto _ : st) pw.Step(0.02f);
}
BENCHMARK(BM_Step1000BodiesOurs)->Unit(benchmark::kMillisecond)->Iterations(150); // the same 3 s of falling

void BM_Step1000BodiesRawBullet(benchmark::State& st) {
    Raw raw;
    // Bullet takes half extents, so this matches the engine floor's full size of 200 by 1 by 200.
    btBoxShape floorShape(btVector3(100, 0.5f, 100));
    btRigidBody floor(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    raw.world.addRigidBody(&floor);
    for (int i = 0; i < kBoxes; ++i)
        raw.Add({float(i % 10) * 1.5f, 1.f + float(i / 100) * 1.5f, float((i / 10) % 10) * 1.5f}, 1);
    for (auto _ : st) raw.world.stepSimulation(0.02f, 0, 0.02f);
    // The floor is a local that is destroyed before the world and isn't in its list of bodies, so
    // it must be removed here.
    raw.world.removeRigidBody(&floor);
}
BENCHMARK(BM_Step1000BodiesRawBullet)->Unit(benchmark::kMillisecond)->Iterations(150);
} // namespace
