#include "PhysTest.h"

#include "engine/core/base/Rotation.h"

using namespace eng;
using phys::Ball;
using phys::Box;
using phys::Recorder;

namespace {
// Ground at y = 0; the controller's feet at its object's origin (centre 1 up, height 2).
struct Walk {
    test::TestWorld t;
    GameObject* hero;
    CharacterController* cc;
    explicit Walk(glm::vec3 at = {0, 0.05f, 0}) {
        Box(t, "Ground", {0, -0.5f, 0}, {40, 1, 40});
        hero = t.Make("Hero");
        hero->transform().SetPosition(at);
        cc = hero->AddComponent<CharacterController>();
        cc->SetCenter({0, 1, 0});
    }
    // Walks along dir at speed for n frames with gravity, like the game's movement code.
    void Go(glm::vec3 dir, float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc->Move(dir * speed * t->time().frameTime + glm::vec3(0, -9.81f * t->time().frameTime, 0));
            t.Frames(1);
        }
    }
};
} // namespace

TEST(Character, StandsOnGroundAndStopsAtAWall) {
    Walk w;
    Box(w.t, "Wall", {0, 1, 5}, {10, 2, 1});
    w.Go({0, 0, 1}, 4, 60);
    glm::vec3 p = w.hero->transform().position();
    EXPECT_TRUE(w.cc->isGrounded());
    EXPECT_NEAR(p.y, 0.f, 0.05f);
    EXPECT_NEAR(p.z, 4.5f - 0.5f, 0.06f); // wall face minus radius
    EXPECT_TRUE(w.cc->collisionFlags() & CollidedSides);
}

TEST(Character, SlidesAlongAWallHitAtAnAngle) {
    Walk w;
    Box(w.t, "Wall", {0, 1, 5}, {40, 2, 1});
    w.Go(glm::normalize(glm::vec3(1, 0, 1)), 4, 60);
    glm::vec3 p = w.hero->transform().position();
    EXPECT_NEAR(p.z, 4.f, 0.06f);
    EXPECT_GT(p.x, 3.f);
}

TEST(Character, ClimbsStepsAndSlopesWithinItsLimits) {
    struct Case {
        const char* what;
        float stepHeight;  // a box step ahead, or 0
        float slopeDeg;    // a ramp ahead, or 0
        bool getsOnTop;
    } cases[] = {{"low step", 0.25f, 0, true},
                 {"high step", 0.6f, 0, false},
                 {"gentle slope", 0, 30, true},
                 {"steep slope", 0, 60, false}};
    for (auto& c : cases) {
        Walk w;
        if (c.stepHeight > 0) Box(w.t, "Step", {0, c.stepHeight / 2, 5}, {10, c.stepHeight, 4});
        else {
            auto* ramp = Box(w.t, "Ramp", {0, 0, 5}, {10, 0.2f, 8});
            ramp->transform().SetRotation(Rot::Euler(-c.slopeDeg, 0, 0));
        }
        w.Go({0, 0, 1}, 3, 60);
        float y = w.hero->transform().position().y;
        if (c.getsOnTop) EXPECT_GT(y, 0.2f) << c.what;
        else EXPECT_LT(y, 0.15f) << c.what;
    }
}

TEST(Character, FallsWhenNotOnGroundAndIsNotGroundedInTheAir) {
    Walk w({0, 5, 0});
    w.cc->Move({0, -0.1f, 0});
    EXPECT_FALSE(w.cc->isGrounded());
    EXPECT_NEAR(w.hero->transform().position().y, 4.9f, 1e-4);
    w.Go({0, 0, 0}, 0, 30);
    EXPECT_TRUE(w.cc->isGrounded());
    EXPECT_NEAR(w.hero->transform().position().y, 0.f, 0.05f);
}

TEST(Character, RaisesTriggerEnterAndExitWithTriggersItWalksThrough) {
    // The door there from the start, or put up after the hero walked alone (while nothing in the world
    // could pair with it, its moves skipped the search for pairs).
    for (bool late : {false, true}) {
        Walk w;
        if (late) w.Go({1, 0, 0}, 1, 5);
        auto* door = Box(w.t, "Door", {0, 1, 3}, {4, 2, 1});
        door->GetComponent<Collider>()->SetTrigger(true);
        auto* d = door->AddComponent<Recorder>();
        auto* h = w.hero->AddComponent<Recorder>();
        w.Go({0, 0, 1}, 4, 45);
        EXPECT_GT(w.hero->transform().position().z, 5.f) << late; // walked through it
        EXPECT_EQ(d->text(), "trigger+Hero,trigger-Hero") << late;
        EXPECT_EQ(h->text(), "trigger+Door,trigger-Door") << late;
    }
}

TEST(Character, DisabledControllerDoesNotMoveAndIsNotHit) {
    Walk w;
    w.cc->SetEnabled(false);
    EXPECT_EQ(w.cc->Move({0, 0, 1}), 0);
    EXPECT_FLOAT_EQ(w.hero->transform().position().z, 0.f);
    EXPECT_FALSE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, 10));
    w.cc->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 1, -5}, {0, 0, 1}, 10));
}

TEST(Character, SharesItsObjectWithADynamicBodyThatMovesItVertically) {
    Walk w({0, 3, 0});
    Box(w.t, "Wall", {0, 1, 5}, {10, 2, 1});
    auto* rb = w.hero->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetConstraints(FreezePositionX | FreezePositionZ | FreezeRotation);
    rb->AddForce({0, -10, 0}, ForceMode::VelocityChange); // pushed down by the body...
    for (int i = 0; i < 60; ++i) {
        w.cc->Move({0, 0, 4 * w.t->time().frameTime}); // ...walked forward by the controller
        w.t.Frames(1);
    }
    glm::vec3 p = w.hero->transform().position();
    EXPECT_NEAR(p.y, 0.f, 0.08f); // the body's capsule landed on the ground
    EXPECT_NEAR(p.z, 4.f, 0.08f); // the controller stopped at the wall, not at its own body
    EXPECT_NEAR(p.x, 0.f, 1e-3);
}
