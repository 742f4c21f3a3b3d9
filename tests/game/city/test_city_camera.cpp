// The city camera: drags turn the follow target within the pitch limits, and the follow camera catches up.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "game/freemode/heroes/FreeCamera.h"

using namespace Modularity;
using city_test::City;

TEST(CityCamera, DragsTurnTheTargetOutsideTheDeadZoneInsideThePitchLimits) {
    float rx = 6, ry = 0;
    ViewTurn::Turn(0.1f, 0.1f, false, false, 1, {-27, 20}, rx, ry);
    EXPECT_EQ(ry, 0);
    EXPECT_EQ(rx, 6);
    ViewTurn::Turn(1, 0, false, false, 1, {-27, 20}, rx, ry);
    EXPECT_FLOAT_EQ(ry, 4.5f);
    ViewTurn::Turn(1, 0, true, false, 1, {-27, 20}, rx, ry); // nine times slower under a laser
    EXPECT_FLOAT_EQ(ry, 5.f);
    ViewTurn::Turn(0, 5, false, false, 0, {-27, 20}, rx, ry); // blockY 0 locks the pitch
    EXPECT_EQ(rx, 6);
    EXPECT_FLOAT_EQ(ViewTurn::Turn(0, -40, false, false, 1, {-27, 20}, rx, ry), -27 + 40); // tilted to the limit
    EXPECT_EQ(rx, -27);
    EXPECT_FLOAT_EQ(ViewTurn::Turn(0, 0, false, true, 1, {-27, 20}, rx, ry), 30); // in flight
    City c;
    auto* target = c.t->Find("/Camera Track Targets");
    c.t->input().pointer.drag(c.t->Find("/Canvas/MainUI/CameraArea"), {100, 0});
    c.t.Frames(2);
    EXPECT_NEAR(target->GetComponent<CamFloowTarget>()->rotateY, 45, 1e-3);
    EXPECT_NEAR(glm::distance(target->transform().position(), c.hero()->transform().position() + glm::vec3(0, 1.6f, 0)), 0, 0.01);
}

TEST(CityCamera, TheFollowCameraCatchesUpFromFarAndSnapsWhenClose) {
    City c;
    eng::GameObject* cam = c.t->CreateObject("Follow cam");
    auto* follow = cam->AddComponent<CameraFollow>();
    follow->fllowTarget = c.hero();
    follow->fllowTime = 5;
    c.t.Frames(1);
    const glm::vec3 goal = follow->DesiredPosition();
    cam->transform().SetPosition(goal + glm::vec3(25, 0, 0));
    c.t.Frames(1);
    EXPECT_NEAR(glm::distance(cam->transform().position(), goal), 20, 0.01);
    c.t.Frames(1);
    EXPECT_NEAR(glm::distance(cam->transform().position(), goal), 0, 0.01);
}
