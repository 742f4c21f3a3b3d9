#include <gtest/gtest.h>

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
    ExpectVec(c->transform().position(), {12, 0, 0});
    auto* other = w.CreateObject("O");
    other->transform().SetPosition({0, 5, 0});
    c->transform().SetParent(&other->transform()); // world pose kept
    ExpectVec(c->transform().position(), {12, 0, 0});
    ExpectVec(c->transform().lossyScale(), {2, 2, 2});
    ExpectVec(c->transform().localPosition(), {12, -5, 0});
    c->transform().SetParent(&p->transform(), false); // local pose kept
    ExpectVec(c->transform().localPosition(), {12, -5, 0});
    EXPECT_THROW(p->transform().SetParent(&c->transform()), GameError);
}

TEST(Transforms, ZeroAndNegativeScalesNeverDivideByZero) {
    World w;
    auto* panel = w.CreateObject("Panel");
    panel->transform().SetLocalScale({1, 1, 0});
    auto* c = w.CreateObject("C");
    c->transform().SetPosition({1, 2, 3});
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
    t.SetRotation(glm::quat(1, 0, 0, 0));
    t.Translate({0, 0, -3}); // 3 units backward
    ExpectVec(t.position(), {0, 0, -3});
    t.SetPosition({5, 0, 0});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectVec(t.position(), {0, 0, -5});
}
