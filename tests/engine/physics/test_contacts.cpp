/*
 * Drops balls onto solid boxes and through trigger volumes, then compares what the Recorders on
 * either side were told with exact texts. In these texts `+` marks a contact that began and `-`
 * one that ended, followed by the other object's name; stays are collected apart in `stays`. Each
 * test attaches its recorders before it runs any frames, because a contact that began earlier
 * would be missing from the text. The timings rest on the default ball radius of 0.5.
 */
#include "PhysTest.h"

#include <algorithm>
#include <random>

using namespace eng;
using phys::Ball;
using phys::Box;
using phys::Recorder;

TEST(Contacts, CollisionEnterStayExitWithPointAndNormal) {
    test::TestWorld t;
    auto* ground = Box(t, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* g = ground->AddComponent<Recorder>();
    auto* ball = Ball(t, "Ball", {0, 1, 0});
    auto* b = ball->AddComponent<Recorder>();
    t.Seconds(1);
    EXPECT_EQ(b->text(), "collision+Ground");
    EXPECT_EQ(g->text(), "collision+Ball");
    ASSERT_FALSE(b->lastCollision.contacts.empty());
    EXPECT_NEAR(b->lastCollision.contacts[0].normal.y, 1.f, 1e-3); // away from the ground, toward the ball
    EXPECT_NEAR(b->lastCollision.contacts[0].point.y, 0.f, 0.05f);
    EXPECT_NEAR(g->lastCollision.contacts[0].normal.y, -1.f, 1e-3);
    // The ball's underside starts 0.5 above the ground and lands after roughly 0.3 s, so most of
    // the second is left for stays.
    EXPECT_GT(b->stays.size(), 10u);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 10, 0});
    t.Frames(5);
    EXPECT_EQ(b->text(), "collision+Ground,collision-Ground");
}

TEST(Contacts, TriggerEnterStayExitAndQueriesIgnoreTriggers) {
    test::TestWorld t;
    auto* zone = Box(t, "Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<Collider>()->SetTrigger(true);
    auto* z = zone->AddComponent<Recorder>();
    auto* ball = Ball(t, "Ball", {0, 4, 0});
    auto* b = ball->AddComponent<Recorder>();
    t.Seconds(2);
    EXPECT_EQ(z->text(), "trigger+Ball,trigger-Ball");
    EXPECT_EQ(b->text(), "trigger+Zone,trigger-Zone");
    EXPECT_FALSE(z->stays.empty());
    // The ray ends at y = 0.5, below the zone's top face at y = 1, so it would hit the zone if
    // triggers counted. The ball has long fallen out of its way.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 9.5f));
}

TEST(Contacts, SwitchingTheTriggerFlagMidContactEndsItWithTheMatchingExit) {
    test::TestWorld t;
    auto* ground = Box(t, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* ball = Ball(t, "Ball", {0, 0.6f, 0});
    // The ball turns into a trigger when it lands and becomes solid again when the trigger contact ends.
    struct Toggler : Recorder {
        // The flag changes inside the callback, while the solid contact is still open. That
        // contact must still end as a collision, before the trigger contact begins.
        void OnCollisionEnter(const Collision& c) override {
            Recorder::OnCollisionEnter(c);
            gameObject()->GetComponent<Collider>()->SetTrigger(true);
        }
        // This comes once the ball has passed the ground's underside at y = -1, so turning solid
        // again starts no new contact with the ground.
        void OnTriggerExit(Collider& o) override {
            Recorder::OnTriggerExit(o);
            gameObject()->GetComponent<Collider>()->SetTrigger(false);
        }
    };
    auto* b = ball->AddComponent<Toggler>();
    auto* g = ground->AddComponent<Recorder>();
    t.Seconds(1.5);
    EXPECT_EQ(b->log, (std::vector<std::string>{"collision+Ground", "collision-Ground", "trigger+Ground", "trigger-Ground"}));
    EXPECT_EQ(g->log, (std::vector<std::string>{"collision+Ball", "collision-Ball", "trigger+Ball", "trigger-Ball"}));
    EXPECT_LT(ball->transform().position().y, -1.f); // it fell through while a trigger
    EXPECT_FALSE(ball->GetComponent<Collider>()->isTrigger());
}

// Four ways of taking a collider out of the world must all give the other side exactly one exit,
// still naming Coin even when the collider or its whole object was destroyed.
TEST(Contacts, DisabledOrDestroyedColliderEndsItsContacts) {
    enum How { Disable, DestroyComponent, DestroyObject, HideObject };
    for (How how : {Disable, DestroyComponent, DestroyObject, HideObject}) {
        test::TestWorld t;
        auto* coin = Box(t, "Coin", {0, 0, 0}, {2, 2, 2});
        coin->GetComponent<Collider>()->SetTrigger(true);
        auto* ball = Ball(t, "Ball", {0, 0, 0});
        // Without gravity the ball stays inside the coin, so only the change made below can end
        // the contact.
        ball->GetComponent<Rigidbody>()->SetUseGravity(false);
        auto* b = ball->AddComponent<Recorder>();
        t.Frames(2);
        ASSERT_EQ(b->text(), "trigger+Coin") << how;
        auto* c = coin->GetComponent<Collider>();
        if (how == Disable) c->SetEnabled(false);
        if (how == DestroyComponent) t->Destroy(c);
        if (how == DestroyObject) t->Destroy(coin);
        if (how == HideObject) coin->SetActive(false);
        t.Frames(3);
        EXPECT_EQ(b->text(), "trigger+Coin,trigger-Coin") << how;
    }
}

// The volume has no body of its own; the nearest one is on its parent. Events must still reach the
// recorder beside the collider and not the one beside the body.
TEST(Contacts, ChildTriggerVolumesReportToTheirOwnObject) {
    test::TestWorld t;
    auto* hero = Ball(t, "Hero", {0, 0, 0});
    hero->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto* hold = t.Make("CatchCube", hero);
    hold->transform().SetLocalPosition({0, 0, 2});
    hold->AddComponent<BoxCollider>()->SetTrigger(true);
    auto* h = hold->AddComponent<Recorder>();
    auto* heroRec = hero->AddComponent<Recorder>();
    auto* cube = Box(t, "Cube", {0, 0, 2.2f}, {0.5f, 0.5f, 0.5f});
    t.Frames(2);
    EXPECT_EQ(h->text(), "trigger+Cube");
    EXPECT_EQ(heroRec->text(), "");
    hero->transform().SetPosition({10, 0, 0}); // the volume follows its parent
    t.Frames(2);
    EXPECT_EQ(h->text(), "trigger+Cube,trigger-Cube");
    (void)cube;
}

TEST(Contacts, DisabledListenersGetNothingAndAFailingOneDoesNotStopTheOthers) {
    test::TestWorld t;
    Box(t, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* ball = Ball(t, "Ball", {0, 1, 0});
    struct Thrower : Recorder {
        void OnCollisionEnter(const Collision&) override { throw GameError("bad contact handler"); }
    };
    // The throwing listener is added ahead of the others, so an exception that cut the round of
    // callbacks short would show as a missing entry in `on`.
    ball->AddComponent<Thrower>();
    auto* off = ball->AddComponent<Recorder>();
    off->SetEnabled(false);
    auto* on = ball->AddComponent<Recorder>();
    t.Seconds(1);
    // The exception ends up in the world's log instead of leaving the frame loop, which would fail
    // the test at `Seconds`.
    EXPECT_TRUE(t.log.contains("bad contact handler"));
    EXPECT_EQ(off->text(), "");
    EXPECT_EQ(on->text(), "collision+Ground");
}

// Contacts that begin in the same step are told in the order the colliders were made, wherever the
// allocator put them: the same world built again, with the memory stirred in between, tells the same.
TEST(Contacts, CallbacksOfOneStepComeInTheOrderTheCollidersWereMadeWhereverTheySitInMemory) {
    // A fixed seed gives the same shuffles on every run, so a failing build number can be
    // reproduced.
    std::mt19937 rng(7);
    std::string first;
    for (int build = 0; build < 6; ++build) {
        SCOPED_TRACE(build);
        // Blocks the size of the colliders, freed in a shuffled order: the allocator hands them out again
        // in that order.
        std::vector<void*> junk;
        for (int i = 0; i < 64; ++i) junk.push_back(::operator new(sizeof(SphereCollider)));
        std::shuffle(junk.begin(), junk.end(), rng);
        for (void* p : junk) ::operator delete(p);
        test::TestWorld t;
        auto* zone = Box(t, "Zone", {0, 0, 0}, {8, 2, 2});
        zone->GetComponent<Collider>()->SetTrigger(true);
        auto* z = zone->AddComponent<Recorder>();
        // The names also set the places: 'A' - 'C' is -2, so A starts at x = -3 and E at x = 3.
        // With 1.5 between centres and a radius of 0.5 the balls never touch each other.
        for (const char* name : {"A", "B", "C", "D", "E"})
            Ball(t, name, {float(name[0] - 'C') * 1.5f, 2, 0}); // all five reach the zone in the same step
        t.Seconds(1); // in, and out through the bottom
        // Five entries of 9 characters and 4 commas make 49, so this checks the enters alone. The
        // exits are held only to the order the first build gave, by the comparison with `first`.
        EXPECT_EQ(z->text().substr(0, 49), "trigger+A,trigger+B,trigger+C,trigger+D,trigger+E");
        if (build == 0) first = z->text();
        EXPECT_EQ(z->text(), first);
    }
}
