/*
 * Pins down the geometry of Transform: +z is forward, +x is right, and a yaw of 90 degrees turns
 * forward to +x. The tests place small hierarchies, change or reparent them, and compare world and
 * local values with results that can be worked out by hand. Several read a pose before changing
 * something above it, because world poses are cached and a stale value would otherwise go unseen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "base/ExpectVec.h"

using namespace eng;


TEST(Transforms, AxisConventions) {
    World w;
    auto& t = w.CreateObject("A")->transform();
    ExpectVec(t.forward(), {0, 0, 1});
    ExpectVec(t.right(), {1, 0, 0});
    t.SetEulerAngles({0, 90, 0});
    ExpectVec(t.forward(), {1, 0, 0}); // yaw 90 faces +x
    t.SetEulerAngles({0, 180, 0});
    ExpectVec(t.right(), {-1, 0, 0}); // yaw 180: right is -x
    EXPECT_NEAR(t.eulerAngles().y, 180.f, 1e-3);
    t.SetEulerAngles({0, -90, 0});
    EXPECT_NEAR(t.eulerAngles().y, -90.f, 1e-3); // read back in (-180, 180]
    t.SetLocalEulerAngles({-20, 30, 0});
    EXPECT_NEAR(t.localEulerAngles().x, -20.f, 1e-3);
}

TEST(Transforms, WorldPoseThroughParentsAndReparentingKeepsIt) {
    World w;
    auto* p = w.CreateObject("P");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    p->transform().SetLocalScale({2, 2, 2});
    auto* c = w.CreateObject("C", p);
    c->transform().SetLocalPosition({0, 0, 1});
    // The local z of 1 is scaled to 2, turned onto +x by the yaw and added to 10.
    ExpectVec(c->transform().position(), {12, 0, 0});
    auto* other = w.CreateObject("O");
    other->transform().SetPosition({0, 5, 0});
    // To stay at (12, 0, 0) under a parent at (0, 5, 0), the local position must become (12, -5,
    // 0).
    c->transform().SetParent(&other->transform()); // world pose kept
    ExpectVec(c->transform().position(), {12, 0, 0});
    ExpectVec(c->transform().lossyScale(), {2, 2, 2});
    ExpectVec(c->transform().localPosition(), {12, -5, 0});
    c->transform().SetParent(&p->transform(), false); // local pose kept
    ExpectVec(c->transform().localPosition(), {12, -5, 0});
    // C is a child of P again, so this would close a cycle and is refused.
    EXPECT_THROW(p->transform().SetParent(&c->transform()), GameError);
}

TEST(Transforms, ZeroAndNegativeScalesNeverDivideByZero) {
    World w;
    auto* panel = w.CreateObject("Panel");
    panel->transform().SetLocalScale({1, 1, 0});
    auto* c = w.CreateObject("C");
    c->transform().SetPosition({1, 2, 3});
    // Keeping the world pose means dividing z = 3 by the panel's z scale of 0; the local result
    // must still be finite.
    c->transform().SetParent(&panel->transform());
    glm::vec3 lp = c->transform().localPosition();
    EXPECT_FALSE(std::isnan(lp.x) || std::isnan(lp.y) || std::isnan(lp.z));
    EXPECT_FALSE(std::isinf(lp.z));
    auto* fx = w.CreateObject("BloodFile");
    fx->transform().SetLocalScale({10, 10, -95});
    auto* d = w.CreateObject("D", fx);
    d->transform().SetLocalPosition({0, 0, 1});
    ExpectVec(d->transform().position(), {0, 0, -95});
}

TEST(Transforms, LookAtTranslateAndOrbit) {
    World w;
    auto& t = w.CreateObject("A")->transform();
    t.LookAt(glm::vec3(0, 0, -5));
    ExpectVec(t.forward(), {0, 0, -1});
    // With the turn undone, local and world axes agree, so the move along z reads the same in
    // either space.
    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.Translate({0, 0, -3}); // 3 units backward
    ExpectVec(t.position(), {0, 0, -3});
    t.SetPosition({5, 0, 0});
    // A yaw of 90 takes +z to +x and therefore +x to -z, which carries (5, 0, 0) to (0, 0, -5).
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectVec(t.position(), {0, 0, -5});
}

// World poses are cached; every way a pose can change must reach the cached values below it.
TEST(Transforms, CachedWorldPoseFollowsEveryChangeAbove) {
    World w;
    auto& root = w.CreateObject("Root")->transform();
    auto& mid = w.CreateObject("Mid", root.gameObject())->transform();
    auto& leaf = w.CreateObject("Leaf", mid.gameObject())->transform();
    mid.SetLocalPosition({0, 1, 0});
    leaf.SetLocalPosition({0, 0, 2});
    ExpectVec(leaf.position(), {0, 1, 2}); // read: the whole chain is cached now
    ExpectVec(glm::vec3(leaf.localToWorldMatrix()[3]), {0, 1, 2});

    struct Case {
        const char* what;
        std::function<void()> change;
        glm::vec3 leafAt;
        float scale;
    };
    // The order matters, as each case builds on the ones before. Turning the root swings the
    // offset (0, 1, 2) to (2, 1, 0), giving (7, 1, 0); doubling the scale makes it (4, 2, 0),
    // giving (9, 2, 0). Rotating the middle flips the leaf's 4 units along x, from 9 to 1. The
    // last move is in world space, so y grows by 1 and not by the scaled 2.
    const Case cases[] = {
        {"root moved", [&] { root.SetPosition({5, 0, 0}); }, {5, 1, 2}, 1},
        {"root turned", [&] { root.SetLocalEulerAngles({0, 90, 0}); }, {7, 1, 0}, 1},
        {"root scaled", [&] { root.SetLocalScale({2, 2, 2}); }, {9, 2, 0}, 2},
        {"middle rotated in place", [&] { mid.Rotate({0, 180, 0}); }, {1, 2, 0}, 2},
        {"middle translated", [&] { mid.Translate({0, 1, 0}, Space::World); }, {1, 3, 0}, 2},
    };
    for (const Case& c : cases) {
        c.change();
        // These reads also refill the cache, so the next change again meets a cached pose. Column
        // 3 of the matrix holds the translation.
        ExpectVec(leaf.position(), c.leafAt);
        ExpectVec(glm::vec3(leaf.localToWorldMatrix()[3]), c.leafAt);
        ExpectVec(leaf.TransformPoint({0, 0, 0}), c.leafAt);
        EXPECT_NEAR(glm::distance(leaf.lossyScale(), glm::vec3(c.scale)), 0.f, 1e-5f) << c.what;
    }
}

TEST(Transforms, ReparentedSubtreeTakesItsNewParentsPose) {
    World w;
    auto& a = w.CreateObject("A")->transform();
    auto& b = w.CreateObject("B")->transform();
    auto& arm = w.CreateObject("Arm")->transform();
    auto& hand = w.CreateObject("Hand", arm.gameObject())->transform();
    a.SetPosition({10, 0, 0});
    b.SetPosition({0, 0, -10});
    b.SetEulerAngles({0, 90, 0});
    hand.SetLocalPosition({0, 0, 1});
    arm.SetParent(&a, false); // the local pose stays: the subtree jumps with it
    ExpectVec(hand.position(), {10, 0, 1});
    arm.SetParent(&b, false);
    // B's yaw turns the hand's local (0, 0, 1) into (1, 0, 0), which is added to (0, 0, -10).
    ExpectVec(hand.position(), {1, 0, -10});
    ExpectVec(hand.forward(), {1, 0, 0});
    b.SetPosition({0, 5, -10}); // the new parent moves after its grandchild was read
    ExpectVec(hand.position(), {1, 5, -10});
    arm.SetParent(nullptr, true); // world pose kept, now without a parent
    // B is no longer above the arm, so moving it must leave the hand where it was.
    b.SetPosition({100, 0, 0});
    ExpectVec(hand.position(), {1, 5, -10});
    // A subtree copied under another parent is placed by it.
    GameObject* copy = w.Instantiate(*arm.gameObject(), a.gameObject());
    // The arm has no parent now, so its local position (0, 5, -10) is also its world position. The
    // copy keeps that as its local pose under A, and its hand lands at (11, 5, -10).
    ExpectVec(copy->transform().Find("Hand")->position(), glm::vec3(10, 0, 0) + arm.localPosition() + glm::vec3(1, 0, 0));
}
