#include "PhysTest.h"

#include <cmath>

#include "engine/physics/detail/PhysicsWorld.h"

using namespace eng;
using phys::Ball;
using phys::Box;

namespace {
// A row of boxes along +z at z = 5, 10, 15 on layers 8, 9, 10, and a trigger at z = 2.
struct Row {
    test::TestWorld t;
    GameObject *a, *b, *c, *trigger;
    Row() {
        a = Box(t, "A", {0, 0, 5}, {1, 1, 1}, 8);
        b = Box(t, "B", {0, 0, 10}, {1, 1, 1}, 9);
        c = Box(t, "C", {0, 0, 15}, {1, 1, 1}, 10);
        trigger = Box(t, "T", {0, 0, 2}, {1, 1, 1}, 0);
        trigger->GetComponent<Collider>()->SetTrigger(true);
    }
};
} // namespace

TEST(Queries, RayFindsTheFirstHitWithinMaskAndLength) {
    Row r;
    struct Case {
        float length;
        uint32_t mask;
        const char* expected; // nullptr: no hit
    } cases[] = {
        {Physics::Infinity, Physics::AllLayers, "A"},
        {Physics::Infinity, ~Physics::Mask({8}), "B"}, // all layers except 8
        {Physics::Infinity, 1024, "C"},
        {4.4f, Physics::AllLayers, nullptr}, // stops short of A's face at 4.5
        {4.6f, Physics::AllLayers, "A"},
        {Physics::Infinity, Physics::Mask({3}), nullptr},
    };
    for (auto& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.length, c.mask);
        ASSERT_EQ(got, c.expected != nullptr) << c.length << " " << c.mask;
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expected);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit)); // direction need not be unit length
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3);
    EXPECT_EQ(hit.collider, r.a->GetComponent<Collider>());
}

TEST(Queries, RayAllCollectsEveryHitNearestFirstAndSkipsTriggers) {
    Row r;
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, r.a);
    EXPECT_EQ(hits[1].gameObject, r.b);
    EXPECT_EQ(hits[2].gameObject, r.c);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 12).size(), 2u);
}

TEST(Queries, CastsNeverReportTheColliderTheyStartInside) {
    Row r;
    // From inside A (and inside a body's collider): A is not reported, B is.
    auto* own = Ball(r.t, "Own", {0, 0, 5.2f}, 0.3f);
    own->GetComponent<Rigidbody>()->SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 5.2f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject, r.b);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 5.2f}, 0.1f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject, r.b);
    auto caps = Physics::CapsuleCastAll({0, 0.1f, 5.2f}, {0, -0.1f, 5.2f}, 0.1f, {0, 0, 1});
    ASSERT_FALSE(caps.empty());
    EXPECT_EQ(caps[0].gameObject, r.b);
    // A capsule (the spider's own) straight down over the ground.
    auto* spider = r.t.Make("Spider");
    spider->transform().SetPosition({20, 0, 0});
    spider->AddComponent<CapsuleCollider>();
    Box(r.t, "Floor", {20, -3, 0}, {4, 1, 4});
    ASSERT_TRUE(Physics::Raycast({20, 0.9f, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Floor");
    ASSERT_TRUE(Physics::Raycast({20, 0, -5}, {0, 0, 1}, hit)); // and from outside it is hit
    EXPECT_EQ(hit.gameObject, spider);
    // Straight down from inside a body over the ground.
    Box(r.t, "Ground", {0, -5, 0}, {50, 1, 50}, 9);
    ASSERT_TRUE(Physics::Raycast({0, 0, 5.2f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Ground");
}

TEST(Queries, SphereAndCapsuleCastsHitWhatTheRayMisses) {
    Row r;
    RaycastHit hit;
    // Offset sideways by 0.7: the ray misses A's half-width of 0.5, a sphere of radius 0.3 does not.
    EXPECT_FALSE(Physics::Raycast({0.7f, 0, 0}, {0, 0, 1}, hit, 6));
    ASSERT_TRUE(Physics::SphereCast({0.7f, 0, 0}, 0.3f, {0, 0, 1}, hit, 6));
    EXPECT_EQ(hit.gameObject, r.a);
    EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.3f * 0.3f - 0.2f * 0.2f), 0.04f); // touches A's (rounded) edge
    auto all = Physics::SphereCastAll({0.7f, 0, 0}, 0.3f, {0, 0, 1});
    EXPECT_EQ(all.size(), 3u);
    // A capsule lying across x reaches further sideways.
    auto caps = Physics::CapsuleCastAll({0.5f, 0, 0}, {1.5f, 0, 0}, 0.2f, {0, 0, 1}, 100, Physics::Mask({9, 10}));
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_EQ(caps[0].gameObject, r.b);
}

// A trigger stops no cast but those that ask for its layer's triggers (and see its layer at all).
TEST(Queries, SweepsReportTriggersOnlyOnTheLayersTheyAskFor) {
    Row r;
    struct Case {
        uint32_t mask, triggers;
        const char* first;
    } cases[] = {
        {Physics::AllLayers, 0, "A"},
        {Physics::AllLayers, Physics::Mask({0}), "T"},
        {Physics::AllLayers, Physics::Mask({3}), "A"},
        {~Physics::Mask({0}), Physics::Mask({0}), "A"}, // a layer the mask leaves out stays out
    };
    for (const Case& c : cases) {
        auto caps = Physics::CapsuleCastAll({0, 0.1f, 0}, {0, -0.1f, 0}, 0.2f, {0, 0, 1}, 100, c.mask, c.triggers);
        ASSERT_FALSE(caps.empty());
        EXPECT_EQ(caps[0].gameObject->name(), c.first) << c.mask << " " << c.triggers;
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 100, c.mask, c.triggers));
        EXPECT_EQ(hit.gameObject->name(), c.first);
    }
    RaycastHit hit; // started inside the trigger: not reported, as for a solid collider
    ASSERT_TRUE(Physics::SphereCast({0, 0, 2}, 0.1f, {0, 0, 1}, hit, 100, Physics::AllLayers, Physics::Mask({0})));
    EXPECT_EQ(hit.gameObject, r.a);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 3u); // rays never see it
}

TEST(Queries, CastsSeeObjectsMovedByTheSimulation) {
    test::TestWorld t;
    Box(t, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* ball = Ball(t, "Ball", {0, 5, 0});
    t.Seconds(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, ball);
    EXPECT_NEAR(hit.point.y, 1.f, 0.06f);
    auto over = Physics::OverlapSphere({0, 0.5f, 0}, 0.2f);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]->gameObject(), ball);
}

// Casts straight up or down leave out what lies wholly on the side they move away from: they must still
// find what Bullet's own sweep finds, at the same distance (a floor, a ceiling, a ball and a ledge, from
// starts just clear of them to well away).
TEST(Queries, StraightUpAndDownCastsMeetWhatBulletsOwnSweepMeets) {
    test::TestWorld t;
    Box(t, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    Box(t, "Ceiling", {1, 3.5f, 0}, {6, 1, 6});
    Ball(t, "Ball", {-1.5f, 1.2f, 0.3f}, 0.5f, false);
    // A ledge beside the path of the casts from x = 2.18 at y = 0.45, lower than their top when they start.
    Box(t, "Ledge", {2.18f, 0.68f, 0.35f}, {0.04f, 0.04f, 0.04f});
    t.Frames(1);
    PhysicsWorld& pw = PhysicsWorld::Of(t.world());
    const float r = 0.3f, len = 4.f;
    btSphereShape sphere(r);
    int hits = 0, cases = 0;
    for (float x = -3.f; x <= 3.f; x += 0.37f)
        for (float y : {0.3015f, 0.31f, 0.45f, 1.2f, 2.1f, 2.69f, 2.6985f}) {
            glm::vec3 from(x, y, 0.1f);
            if (glm::distance(from, glm::vec3(-1.5f, 1.2f, 0.3f)) < 0.5f + r + 0.01f) continue;
            for (float dy : {1.f, -1.f}) {
                RaycastHit hit;
                bool ours = Physics::SphereCast(from, r, {0, dy, 0}, hit, len);
                btCollisionWorld::ClosestConvexResultCallback cb(ToBt(from), ToBt(from + glm::vec3(0, dy * len, 0)));
                pw.dynamics().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                                              btTransform(btQuaternion::getIdentity(), ToBt(from + glm::vec3(0, dy * len, 0))), cb);
                ++cases;
                ASSERT_EQ(ours, cb.hasHit()) << x << " " << y << " " << dy;
                if (!ours) continue;
                ++hits;
                EXPECT_EQ(hit.distance, cb.m_closestHitFraction * len) << x << " " << y << " " << dy;
                EXPECT_EQ(hit.collider, pw.ColliderOf(cb.m_hitCollisionObject, 0)) << x << " " << y << " " << dy;
            }
        }
    EXPECT_GT(hits, cases / 2);
    EXPECT_LT(hits, cases);
}

// Casts of an upright capsule at upright capsules (a character meeting another) are worked out without
// Bullet's general sweep: they must meet what Bullet's own sweep meets, as far along (within the 1 mm it
// stops short by) and with the same normal; from clear starts and from starts inside the other, moving in
// or out, past it, over it and onto it from above, and from inside it with their cores meeting.
TEST(Queries, UprightCapsuleCastsAtUprightCapsulesMeetWhatBulletsOwnSweepMeets) {
    test::TestWorld t;
    GameObject* other = t.Make("Other");
    other->transform().SetPosition({0.3f, 1.f, 0.2f});
    other->transform().SetEulerAngles({0, 35, 0});
    auto* cap = other->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.4f);
    cap->SetHeight(1.8f);
    t.Frames(1);
    PhysicsWorld& pw = PhysicsWorld::Of(t.world());
    const float r = 0.35f, half = 0.55f; // the cast: 1.8 from end to end
    btCapsuleShape capsule(r, 2 * half);
    int hits = 0, cases = 0;
    std::vector<glm::vec3> starts;
    for (float x = -2.f; x <= 2.f; x += 0.45f)
        for (float y : {1.f, 1.6f, 3.3f}) starts.emplace_back(x, y, -0.1f * x);
    for (float y : {1.f, 1.6f}) starts.emplace_back(0.3f, y, 0.2f); // standing in it: the cores meet
    for (const glm::vec3 from : starts)
            for (glm::vec3 dir : {glm::vec3(1, 0, 0), glm::vec3(0.6f, 0, 0.8f), glm::vec3(-0.7f, -0.3f, 0.2f), glm::vec3(0, -1, 0)}) {
                const float x = from.x, y = from.y;
                const glm::vec3 to = from + glm::normalize(dir) * 3.f;
                CastFilter f; // as a character sweeps: hits where it starts count
                f.skipStartOverlap = false;
                const auto found = pw.Sweep(capsule, glm::quat(1, 0, 0, 0), from, dir, 3.f, f, true);
                const bool ours = !found.empty();
                const RaycastHit hit = ours ? found[0] : RaycastHit{};
                btCollisionWorld::ClosestConvexResultCallback cb(ToBt(from), ToBt(to));
                pw.dynamics().convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                                              btTransform(btQuaternion::getIdentity(), ToBt(to)), cb);
                ++cases;
                ASSERT_EQ(ours, cb.hasHit()) << x << " " << y << " " << dir.x;
                if (!ours) continue;
                ++hits;
                EXPECT_NEAR(hit.distance, cb.m_closestHitFraction * 3.f, 1.5e-3f) << x << " " << y << " " << dir.x;
                EXPECT_LT(glm::distance(hit.normal, glm::normalize(ToGlm(cb.m_hitNormalWorld))), 2e-3f) << x << " " << y;
            }
    EXPECT_GT(hits, cases / 4);
    EXPECT_LT(hits, cases);
}
