/*
 * Runs navigation agents in small worlds built in code and checks where they end up. Arena
 * supplies a floor and a wall, tests add agents and boxes to it, and running frames moves the
 * agents. The tests cover paths round obstacles, stopping, disabling, calls that must fail, which
 * colliders shape the mesh, and speed. The last test builds its own world to see that an agent and
 * an animation's root motion do not both move one object.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/nav/detail/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/TestWorld.h"

using namespace eng;

namespace {
// A 30 x 30 floor with a wall across the middle (z = 0) from x = -10 to 10.
struct Arena {
    test::TestWorld t;
    // The floor's top is at y = 0 (centre -0.5, height 1). The wall is 20 wide on a floor of 30,
    // which leaves a gap of 5 at each end for agents to pass through.
    Arena() {
        box("Floor", {0, -0.5f, 0}, {30, 1, 30});
        box("Wall", {0, 1, 0}, {20, 2, 1});
    }
    GameObject* box(const std::string& name, glm::vec3 pos, glm::vec3 size) {
        auto* o = t.Make(name);
        o->transform().SetPosition(pos);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    NavMeshAgent* agent(const std::string& name, glm::vec3 pos) {
        auto* o = t.Make(name);
        o->transform().SetPosition(pos);
        return o->AddComponent<NavMeshAgent>();
    }
};
// Distance on the ground plane. Height is left out because the mesh surface may lie a little off
// the floor.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
} // namespace

TEST(Nav, AgentWalksAroundTheWallToItsDestinationAndFacesItsMotion) {
    Arena a;
    auto* agent = a.agent("Soldier", {0, 0, -5});
    EXPECT_TRUE(agent->isOnNavMesh());
    std::vector<glm::vec3> path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_GT(path.size(), 2u); // it has to turn round an end of the wall
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // A few frames let the agent gather speed, so that its velocity has a clear direction.
    a.t.Frames(3);
    glm::vec3 v = agent->velocity();
    ASSERT_GT(glm::length(v), 0.5f);
    a.t.Frames(20);
    // A dot product above 0.7 means that the agent faces within about 45 degrees of the way it was
    // moving.
    EXPECT_GT(glm::dot(agent->transform().forward(), glm::normalize(glm::vec3(v.x, 0, v.z))), 0.7f);
    a.t.Seconds(15);
    EXPECT_LT(Flat(agent->transform().position(), {0, 0, 5}), 0.3f);
    EXPECT_NEAR(agent->transform().position().y, 0.f, 0.25f);
}

TEST(Nav, StopHoldsTheAgentAndALaterDestinationMovesItAgain) {
    Arena a;
    auto* agent = a.agent("Boss", {-5, 0, -5});
    agent->SetDestination({5, 0, -5});
    a.t.Frames(20);
    agent->Stop();
    a.t.Frames(30); // it may brake for a few frames
    // Measured after the braking, so the check is that the agent stays put, not that it stops at
    // once.
    glm::vec3 held = agent->transform().position();
    a.t.Frames(20);
    EXPECT_LT(Flat(agent->transform().position(), held), 0.01f);
    EXPECT_TRUE(agent->isStopped());
    agent->SetDestination({5, 0, -5}); // "close in": no Resume needed
    EXPECT_FALSE(agent->isStopped());
    a.t.Seconds(6);
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, -5}), 0.3f);
}

TEST(Nav, DisabledAgentLeavesItsObjectToCodeAndStartsFromThereWhenEnabled) {
    Arena a;
    auto* agent = a.agent("Runner", {-5, 0, -5});
    agent->SetEnabled(false);
    agent->transform().SetPosition({8, 0, 8}); // a tween would do this frame by frame
    a.t.Frames(10);
    // Exact equality: a disabled agent must not write to the transform at all, not even to snap it
    // to the mesh.
    EXPECT_EQ(agent->transform().position(), glm::vec3(8, 0, 8));
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->SetDestination({8, 0, 12}));
    a.t.Seconds(3);
    EXPECT_LT(Flat(agent->transform().position(), {8, 0, 12}), 0.3f);
}

TEST(Nav, CallsWithoutAnAgentOrOffTheMeshFailSafely) {
    Arena a;
    auto* heli = a.t.Make("Helicopter");
    // The static forms take an object that may have no agent, or may be null, and answer false.
    // For the helicopter, the log names the object's path.
    EXPECT_FALSE(NavMeshAgent::SetDestinationOf(heli, {0, 0, 0}));
    EXPECT_FALSE(NavMeshAgent::StopOf(heli));
    EXPECT_FALSE(NavMeshAgent::IsOnNavMeshOf(nullptr));
    EXPECT_TRUE(a.t.log.contains("/Helicopter has no navigation agent"));
    // At 40 units up there is no mesh in reach. The agent refuses the destination and leaves the
    // object in the air instead of pulling it down.
    auto* flying = a.agent("Flying", {0, 40, 0});
    EXPECT_FALSE(flying->isOnNavMesh());
    EXPECT_FALSE(flying->SetDestination({0, 0, 5}));
    a.t.Frames(5);
    EXPECT_EQ(flying->transform().position(), glm::vec3(0, 40, 0));
    auto* ok = a.agent("Ok", {0, 0, -5});
    EXPECT_TRUE(NavMeshAgent::IsOnNavMeshOf(ok->gameObject()));
}

TEST(Nav, OnlyStaticSolidCollidersShapeTheMesh) {
    Arena a;
    // A falling crate and a trigger volume do not block the way; a static box does.
    auto* crate = a.box("Crate", {-4, 0.5f, -5}, {2, 1, 2});
    // The Rigidbody is what makes the crate movable and so keeps it out of the mesh. Its box is
    // otherwise as solid as the pillar.
    crate->AddComponent<Rigidbody>();
    a.box("Zone", {0, 0.5f, -5}, {2, 1, 2})->GetComponent<Collider>()->SetTrigger(true);
    a.box("Pillar", {4, 0.5f, -5}, {2, 3, 2});
    glm::vec3 p;
    // The search radius of 0.3 is smaller than a box's half width of 1, so a hit means mesh at the
    // spot itself and not beside the box.
    EXPECT_TRUE(NavMesh::SamplePosition({-4, 0, -5}, p, 0.3f));
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, -5}, p, 0.3f));
    EXPECT_FALSE(NavMesh::SamplePosition({4, 0, -5}, p, 0.3f));
}

TEST(Nav, SpeedZeroHoldsAndSpeedSetsThePace) {
    Arena a;
    auto* slow = a.agent("Slow", {-10, 0, -10});
    auto* fast = a.agent("Fast", {-10, 0, -5});
    slow->speed = 0;
    fast->speed = 6;
    // High acceleration makes the start-up loss small: 6 units/s for 2 s is about 12. The target
    // is 20 away, so the agent is still at full speed when measured.
    fast->acceleration = 100;
    slow->SetDestination({10, 0, -10});
    fast->SetDestination({10, 0, -5});
    a.t.Seconds(2);
    EXPECT_LT(Flat(slow->transform().position(), {-10, 0, -10}), 0.01f);
    EXPECT_NEAR(Flat(fast->transform().position(), {-10, 0, -5}), 12.f, 0.8f);
}

TEST(Nav, AgentAndRootMotionTakeTurnsWithoutFighting) {
    // The walker's clip moves it 2 units/s forward; the agent's own speed is 3.5.
    for (bool root : {false, true}) {
        test::TestWorld t(PHYS_FIXTURES);
        auto* floor = t.Make("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
        auto* o = t.Make("Walker");
        o->transform().SetPosition({5, 0, -10});
        auto* agent = o->AddComponent<NavMeshAgent>();
        auto* anim = o->AddComponent<Animator>();
        std::string err;
        anim->SetController(Resources::Load<AnimatorController>("Walker", err));
        ASSERT_TRUE(anim->controller) << err;
        anim->applyRootMotion = root;
        ASSERT_TRUE(agent->SetDestination({5, 0, 12}));
        t.Seconds(2);
        // The walker starts at z = -10, so adding 10 gives the distance covered. In 2 s root
        // motion makes 2 * 2 = 4, and the agent 3.5 * 2 = 7 less what it loses in speeding up.
        // Both at once would give about 11.
        float travelled = o->transform().position().z + 10;
        if (root) EXPECT_NEAR(travelled, 4.f, 0.4f) << "root motion alone moves it";
        else EXPECT_NEAR(travelled, 6.5f, 0.6f) << "the agent alone moves it";
        EXPECT_GT(glm::length(agent->velocity()), 2.f) << "the agent keeps its path and pace: " << root;
        const dtCrowdAgent* ag = NavWorld::Of(t.world()).crowd()->getAgent(agent->crowdIndex);
        // The crowd's own position has to follow the object even while root motion moves it, or
        // the agent would jump back when it takes over.
        EXPECT_LT(Flat({ag->npos[0], ag->npos[1], ag->npos[2]}, o->transform().position()), 0.3f) << root;

        // The game switches: the other one takes over where the object is.
        anim->applyRootMotion = !root;
        glm::vec3 before = o->transform().position();
        t.Frames(1);
        // One frame at 3.5 units/s is about 0.12, so 0.3 allows a normal step but not a jump.
        EXPECT_LT(Flat(o->transform().position(), before), 0.3f) << "no jump when switching from " << root;
        t.Seconds(1);
        EXPECT_GT(o->transform().position().z, before.z + 1.5f) << root;
    }
}
