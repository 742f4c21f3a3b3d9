// The city camera: drags turn the follow target within the pitch limits, and the follow camera catches up.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraRig.h"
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

namespace {
// Headings about the vertical, in degrees, of a direction on the ground.
float Heading(glm::vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); }
float Gap(float a, float b) { return std::fabs(std::remainder(a - b, 360.f)); }
eng::Transform& DrawnCamera(City& c) { return c.t->Find("/Main Camera")->transform(); }
} // namespace

TEST(CityCamera, AfterADragTheViewSwingsBackBehindTheRunningHeroAndTheStickKeepsItsHeading) {
    City c;
    eng::input::InputSystem::Of(c.t.world()); // the keys move the HUD's stick
    c.t.Frames(1);
    c.Place({-90, 0, -100}, 0);
    c.t->Find("/Camera Track Targets")->GetComponent<CamFloowTarget>()->Face(0);
    // The view dragged a quarter turn to the left (along -x), the hero running to its right (+z).
    c.t->input().pointer.drag(c.t->Find("/Canvas/MainUI/CameraArea"), {-200, 0}); // 90 degrees at 0.45 a pixel
    glm::vec3 last = c.hero()->transform().position();
    std::vector<float> runs, gaps;
    c.t->input().SetKey("d", true);
    for (int f = 0; f < 120; ++f) {
        c.t.Frames(1);
        const glm::vec3 at = c.hero()->transform().position();
        runs.push_back(Heading(at - last));
        gaps.push_back(Gap(Heading(DrawnCamera(c).forward()), runs.back()));
        last = at;
    }
    // For the delay the view stays where the drag put it, then it comes round behind the hero.
    EXPECT_GT(gaps[20], 80.f);
    EXPECT_LT(gaps[90], 10.f) << "three seconds after the drag the view is behind the hero";
    EXPECT_LT(gaps[119], 2.f);
    for (size_t f = 10; f < runs.size(); ++f) ASSERT_LT(Gap(runs[f], runs[10]), 1.f) << "frame " << f << ": the hero kept his heading";
    // Let go and held again: the stick reads the view as it now stands.
    c.t->input().SetKey("d", false);
    c.t.Frames(1);
    c.t->input().SetKey("w", true);
    c.t.Frames(2);
    const glm::vec3 from = c.hero()->transform().position();
    c.t.Frames(1);
    c.t->input().SetKey("w", false);
    EXPECT_LT(Gap(Heading(c.hero()->transform().position() - from), Heading(DrawnCamera(c).forward())), 2.f);
}

TEST(CityCamera, RunningPastParkedCarsAndBuildingsTheCameraNeverStandsInsideThem) {
    City c;
    eng::input::InputSystem::Of(c.t.world());
    c.t.Frames(1);
    // Along a street with the view turned toward its cars and houses: the camera would stand in them.
    c.Place({-92.5f, 0, -100}, 0);
    auto* view = c.t->Find("/Camera Track Targets")->GetComponent<CamFloowTarget>();
    view->Face(90);
    auto* rig = c.t->Find("/CM FreeLook")->GetComponent<eng::VirtualCamera>();
    const uint32_t solid = ~(1u << PlayerMoveCtrl::kHeroLayer);
    int frames = 0, wantedInside = 0, inside = 0;
    std::string first;
    c.t->input().SetKey("a", true); // to the left of the view: along the street
    for (int f = 0; f < 240; ++f) {
        c.t.Frames(1);
        glm::vec3 wanted;
        glm::quat rot;
        rig->DesiredPose(wanted, rot);
        wantedInside += !eng::Physics::OverlapSphere(wanted, 0.05f, solid).empty();
        const glm::vec3 cam = DrawnCamera(c).position();
        const auto in = eng::Physics::OverlapSphere(cam, 0.05f, solid);
        if (!in.empty() && inside++ == 0) first = in.front()->gameObject()->path() + " at frame " + std::to_string(f);
        ++frames;
    }
    c.t->input().SetKey("a", false);
    EXPECT_GT(glm::distance(c.hero()->transform().position(), glm::vec3(-88, 0, -100)), 40.f) << "ran along the street";
    EXPECT_GT(wantedInside, 20) << "the view's wanted point went through cars and walls";
    EXPECT_EQ(inside, 0) << "the drawn camera inside " << first;
}
