// Batched queries and moves on worker threads: the same results as one by one, whatever the thread count.
#include "PhysTest.h"

#include <atomic>
#include <random>
#include <thread>

#include "engine/core/base/Parallel.h"
#include "engine/physics/detail/PhysicsWorld.h"

using namespace eng;
using phys::Box;

namespace {
// A packed crowd walking into a wall and into each other, so that moves depend on those made before.
// Twists: one agent carried by another (its object a child of the other's), or one grown just before
// a batch (its collider is made anew when its move is kept).
enum class Twist { None, Carried, Grown };
struct Crowd {
    test::TestWorld t;
    std::vector<CharacterController*> agents;
    Twist twist;
    explicit Crowd(Twist tw = Twist::None) : twist(tw) {
        Box(t, "Ground", {0, -0.5f, 0}, {40, 1, 40});
        Box(t, "Wall", {0, 1, 4}, {8, 2, 1});
        for (int i = 0; i < 36; ++i) {
            GameObject* o = t.Make("Agent" + std::to_string(i));
            o->SetActive(false);
            o->transform().SetPosition({float(i % 6) * 0.85f - 2.f, 0.01f, float(i / 6) * 0.85f - 2.f});
            auto* cc = o->AddComponent<CharacterController>();
            cc->radius = 0.4f;
            cc->height = 1.8f;
            cc->SetCenter({0, 0.9f, 0});
            o->SetActive(true);
            agents.push_back(cc);
        }
        agents[7]->SetEnabled(false); // switched off: stays where it is
        if (twist == Twist::Carried) agents[9]->transform().SetParent(&agents[8]->transform());
    }
    std::vector<glm::vec3> Moves(int step) const {
        std::vector<glm::vec3> m;
        for (size_t i = 0; i < agents.size(); ++i) {
            float a = 0.3f * float(i) + 0.05f * float(step);
            m.push_back(glm::vec3(0.4f * std::sin(a), -0.2f, 0.6f + 0.2f * std::cos(a)) * 0.1f);
        }
        return m;
    }
    // Positions and flags after 40 steps, moved in batches or one by one.
    std::vector<float> Run(bool batched) {
        std::vector<float> out;
        for (int s = 0; s < 40; ++s) {
            auto moves = Moves(s);
            if (twist == Twist::Grown && s % 10 == 5) agents[20]->transform().SetLocalScale(glm::vec3(1.f + 0.02f * float(s)));
            std::vector<int> flags;
            if (batched) flags = CharacterController::MoveAll(agents, moves);
            else
                for (size_t i = 0; i < agents.size(); ++i) flags.push_back(agents[i]->Move(moves[i]));
            for (int f : flags) out.push_back(float(f));
            t.Frames(1);
        }
        for (auto* a : agents) {
            glm::vec3 p = a->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    }
};

struct Threads {
    int before = Parallel::Threads();
    ~Threads() { Parallel::SetThreads(before); }
};
} // namespace

TEST(Batches, CrowdMovesTheSameInBatchesOnAnyNumberOfThreadsAsOneByOne) {
    Threads keep;
    for (Twist twist : {Twist::None, Twist::Carried, Twist::Grown}) {
        Parallel::SetThreads(1);
        std::vector<float> oneByOne = Crowd(twist).Run(false);
        for (int threads : {1, 3, 8}) {
            Parallel::SetThreads(threads);
            EXPECT_EQ(Crowd(twist).Run(true), oneByOne) << threads << " threads, twist " << int(twist);
        }
    }
    // The crowd did push into the wall and each other (the batches had conflicts to settle).
    Crowd c;
    c.Run(true);
    EXPECT_LT(c.agents[35]->transform().position().z, 3.6f - 0.4f + 0.01f);
    EXPECT_NE(c.agents[35]->collisionFlags() & CollidedSides, 0);
    EXPECT_EQ(c.agents[7]->transform().position(), glm::vec3(0.85f - 2.f, 0.01f, 0.85f - 2.f));
}

TEST(Batches, RaycastBatchFindsWhatEachRaycastFinds) {
    Threads keep;
    Crowd c;
    std::vector<Physics::RayQuery> qs;
    for (int i = 0; i < 50; ++i) {
        glm::vec3 from(float(i % 10) - 5.f, 3.f, float(i / 10) - 2.f);
        qs.push_back({from, i % 3 ? glm::vec3(0, -1, 0) : glm::vec3(0, -0.2f, 1), i % 4 ? 10.f : 1.f,
                      i % 5 ? Physics::AllLayers : 0u});
    }
    std::vector<RaycastHit> one;
    std::vector<char> oneHit;
    for (auto& q : qs) {
        RaycastHit h;
        oneHit.push_back(Physics::Raycast(q.origin, q.direction, h, q.maxDistance, q.mask));
        one.push_back(h);
    }
    EXPECT_GT(std::count(oneHit.begin(), oneHit.end(), 1), 20);
    EXPECT_GT(std::count(oneHit.begin(), oneHit.end(), 0), 5);
    for (int threads : {1, 4}) {
        Parallel::SetThreads(threads);
        std::vector<RaycastHit> hits;
        std::vector<char> hit;
        Physics::RaycastBatch(qs, hits, hit);
        ASSERT_EQ(hit, oneHit) << threads << " threads";
        for (size_t i = 0; i < qs.size(); ++i) {
            if (!hit[i]) continue;
            EXPECT_EQ(hits[i].collider, one[i].collider) << i;
            EXPECT_EQ(hits[i].point, one[i].point) << i;
            EXPECT_EQ(hits[i].distance, one[i].distance) << i;
        }
    }
}

TEST(Batches, SphereCastBatchFindsWhatEachSphereCastFinds) {
    Threads keep;
    Crowd c;
    std::vector<Physics::SphereQuery> qs;
    for (int i = 0; i < 40; ++i)
        qs.push_back({{float(i % 8) - 4.f, 1.f + 0.1f * float(i % 3), -4.f}, i % 2 ? 0.2f : 0.6f, {0.05f * float(i % 5), 0, 1},
                      i % 4 ? 10.f : 2.f, i % 7 ? Physics::AllLayers : 0u});
    std::vector<RaycastHit> one;
    std::vector<char> oneHit;
    for (auto& q : qs) {
        RaycastHit h;
        oneHit.push_back(Physics::SphereCast(q.origin, q.radius, q.direction, h, q.maxDistance, q.mask));
        one.push_back(h);
    }
    EXPECT_GT(std::count(oneHit.begin(), oneHit.end(), 1), 15);
    EXPECT_GT(std::count(oneHit.begin(), oneHit.end(), 0), 5);
    for (int threads : {1, 4}) {
        Parallel::SetThreads(threads);
        std::vector<RaycastHit> hits;
        std::vector<char> hit;
        Physics::SphereCastBatch(qs, hits, hit);
        ASSERT_EQ(hit, oneHit) << threads << " threads";
        for (size_t i = 0; i < qs.size(); ++i)
            if (hit[i]) {
                EXPECT_EQ(hits[i].collider, one[i].collider) << i;
                EXPECT_EQ(hits[i].distance, one[i].distance) << i;
            }
    }
}

// Casts from worker threads walk a snapshot of the broadphase instead of its tree. It must hand the
// narrow phase the same things in the same order (of two equally near hits the first is kept), with the
// world's largest things in every cell and casts running off the grid, and be taken again after a move.
TEST(Batches, BroadphaseSnapshotHandsOverWhatTheTreeDoesInItsOrder) {
    test::TestWorld t;
    Box(t, "Ground", {0, -0.5f, 0}, {60, 1, 60});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-25.f, 25.f), unit(-1.f, 1.f);
    for (int i = 0; i < 12; ++i) Box(t, "Block", {u(rng), 1.f, u(rng)}, {1.f + float(i % 4) * 2.f, 2.f, 1.f + float(i % 3)});
    std::vector<CharacterController*> agents;
    for (int i = 0; i < 300; ++i) {
        GameObject* o = t.Make("Agent");
        o->transform().SetPosition({u(rng), 0.05f, u(rng)});
        auto* cc = o->AddComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        cc->SetCenter({0, 0.9f, 0});
        agents.push_back(cc);
    }
    struct Cast {
        glm::vec3 a, b, mn, mx;
    };
    std::vector<Cast> casts;
    for (int i = 0; i < 400; ++i) {
        glm::vec3 a(u(rng) * 1.3f, 1.f + unit(rng), u(rng) * 1.3f);
        glm::vec3 d(unit(rng), 0.3f * unit(rng), unit(rng));
        if (i % 5 == 0) d = {0, -1, 0};        // straight down
        if (i % 7 == 0) d = {1, 0, 0};         // along an axis
        if (i % 11 == 0) d = {0, 0, 0};        // not moving at all
        float len = i % 13 == 0 ? 80.f : 0.1f + 3.f * std::abs(unit(rng)); // some cross the whole world
        glm::vec3 half = i % 2 ? glm::vec3(0.f) : glm::vec3(0.4f, 0.9f, 0.4f); // rays and capsule sweeps
        casts.push_back({a, a + d * len, -half, half});
    }
    PhysicsWorld& pw = PhysicsWorld::Of(t.world());
    auto walk = [&] {
        std::vector<std::vector<const btCollisionObject*>> out;
        for (const Cast& c : casts) out.push_back(pw.CastCandidates(c.a, c.b, c.mn, c.mx));
        return out;
    };
    for (int round = 0; round < 3; ++round) {
        t.Frames(1);
        auto tree = walk();
        size_t several = std::count_if(tree.begin(), tree.end(), [](const auto& l) { return l.size() >= 3; });
        EXPECT_GT(several, 10u) << "the order was tried";
        {
            PhysicsWorld::ConcurrentQueries snapshot({&pw});
            PhysicsWorld::SnapshotCasts onThisThread;
            EXPECT_EQ(walk(), tree) << "round " << round;
        }
        for (size_t i = size_t(round); i < agents.size(); i += 3) agents[i]->Move({0.3f, -0.01f, 0.2f});
    }
}

TEST(Parallel, EveryIndexOnceAndFailuresReachTheCaller) {
    Threads keep;
    Parallel::SetThreads(4);
    std::vector<int> seen(1000, 0);
    Parallel::For(seen.size(), [&](size_t b, size_t e) {
        for (size_t i = b; i < e; ++i) ++seen[i];
        Parallel::For(3, [](size_t, size_t) {}); // nested batches run in place
    });
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 1000);
    EXPECT_THROW(Parallel::For(100, [](size_t b, size_t) {
                     if (b == 0) throw std::runtime_error("range failed");
                 }),
                 std::runtime_error);
    // Beside a batch the calling thread does its own part; the batch still covers every index once,
    // and a failure in that part waits for the workers before it reaches the caller.
    std::vector<std::atomic<int>> done(500);
    std::atomic<bool> besideRan{false};
    Parallel::ForBeside(
        done.size(),
        [&](size_t b, size_t e) {
            for (size_t i = b; i < e; ++i) ++done[i];
        },
        [&] { besideRan = true; });
    EXPECT_TRUE(besideRan);
    EXPECT_TRUE(std::all_of(done.begin(), done.end(), [](const std::atomic<int>& d) { return d == 1; }));
    std::atomic<int> ranges{0};
    EXPECT_THROW(Parallel::ForBeside(
                     100, [&](size_t b, size_t e) { ranges += int(e - b); },
                     [] { throw std::runtime_error("beside failed"); }),
                 std::runtime_error);
    EXPECT_EQ(ranges, 100);
    int after = 0;
    Parallel::For(10, [&](size_t b, size_t e) { after += int(e - b) * 0; }); // the pool still works
    EXPECT_EQ(after, 0);
}

TEST(Parallel, BatchesBelowTheirLineStayOnTheCallingThreadAsOneRange) {
    Threads keep;
    Parallel::SetThreads(4);
    const auto me = std::this_thread::get_id();
    for (size_t n : {size_t(2), size_t(50), size_t(63)}) {
        std::vector<std::pair<size_t, size_t>> ranges;
        bool elsewhere = false;
        Parallel::For(n, [&](size_t b, size_t e) {
            elsewhere = elsewhere || std::this_thread::get_id() != me;
            ranges.emplace_back(b, e);
        }, 64);
        EXPECT_FALSE(elsewhere) << n;
        EXPECT_EQ(ranges, (std::vector<std::pair<size_t, size_t>>{{0, n}})) << n;
    }
    // From the line on, the pool takes it in ranges.
    std::atomic<int> ranges{0};
    Parallel::For(64, [&](size_t, size_t) { ++ranges; }, 64);
    EXPECT_GT(ranges.load(), 1);
}
