// Parked cars: getting in at the door, driving, getting out, wrecks, and the dash into a car.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/control/DrivableCar.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "game/freemode/heroes/EffectCtrl.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/RocketMoce.h"
#include "game/freemode/world/CarCtrl.h"

using namespace Modularity;
using city_test::City;
using city_test::Distance;

TEST(CityCar, WhileDrivingThePickUpAndThrowButtonsAreGoneAndTheirKeysDoNothing) {
    City c;
    eng::input::InputSystem::Of(c.t.world()); // keys press the HUD's buttons as in the window
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    const glm::vec3 door = car->GetComponent<eng::DrivableCar>()->doorTransform().position();
    c.Place({door.x, 0, door.z});
    c.t.Frames(3);
    c.Click("/Canvas/MainUI/EnterDrive/DriveBtn");
    ASSERT_TRUE(c.gm()->isDriving);
    EXPECT_FALSE(c.t->Find("/Canvas/MainUI/Jinneg_Btn/CatchBtn"));
    for (const char* key : {"e", "q"}) {
        c.Key(key);
        EXPECT_FALSE(c.t->Find("/Canvas/GameWinrPanel")) << key; // no skill offer over the drive
        EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1) << key;
    }
    c.Click("/Canvas/MainUI/DriveDownBtn");
    c.t.Frames(2);
    EXPECT_TRUE(c.t->Find("/Canvas/MainUI/Jinneg_Btn/CatchBtn")); // back on foot
}

TEST(CityCar, AWreckedCarLooksBurntOffersNoDoorAndCannotBeEntered) {
    City c;
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    const glm::vec3 door = car->GetComponent<eng::DrivableCar>()->doorTransform().position();
    c.t.Send(car, Msg::BeAttack, 1000);
    ASSERT_TRUE(car->GetComponent<CarCtrl>()->IsWrecked());
    for (const char* part : {"Body", "Cabin"}) { // in the material it is drawn with
        const glm::vec4 col = car->transform().Find(part)->gameObject()->GetComponent<eng::Renderer>()->sharedMaterial()->color;
        EXPECT_LT(col.x + col.y + col.z, 0.5f) << part;
    }
    c.Place({door.x, 0, door.z});
    c.t.Frames(3);
    EXPECT_FALSE(c.t->Find("/Canvas/MainUI/EnterDrive")); // no prompt at its door
    EXPECT_NE(c.gm()->driveCar.get(), car);
    c.gm()->driveCar = car; // even asked straight
    c.hulk()->OnDriveBtnClick();
    EXPECT_FALSE(c.gm()->isDriving);
    EXPECT_TRUE(c.hero()->activeSelf());
    EXPECT_FALSE(car->GetComponent<eng::DrivableCar>()->enabled());
}

TEST(CityCar, TheHeroGetsInAtTheDoorDrivesTheCarAndGetsOut) {
    City c;
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    auto* seat = car->GetComponent<eng::DrivableCar>();
    ASSERT_TRUE(seat) << car->name();
    const glm::vec3 door = seat->doorTransform().position();
    c.Place({door.x, 0, door.z});
    c.t.Frames(3);
    EXPECT_TRUE(c.t->Find("/Canvas/MainUI/EnterDrive")); // the prompt shows
    EXPECT_EQ(c.gm()->driveCar.get(), car);
    c.Click("/Canvas/MainUI/EnterDrive/DriveBtn");
    EXPECT_TRUE(c.gm()->isDriving);
    EXPECT_FALSE(c.hero()->activeSelf());
    EXPECT_TRUE(seat->enabled());
    auto* cam = c.t->Find("/Main Camera");
    EXPECT_FALSE(cam->GetComponent<eng::CameraBrain>()->enabled());
    EXPECT_EQ(cam->GetComponent<eng::CarFollowCamera>()->target.get(), car);
    EXPECT_FALSE(c.t->Find("/Canvas/MainUI/Jinneg_Btn"));
    EXPECT_TRUE(c.t->Find("/Canvas/MainUI/DriveUI"));
    // Drive forward for two seconds.
    const glm::vec3 start = car->transform().position();
    c.t->input().SetKey("w", true);
    c.t.Seconds(2);
    c.t->input().SetKey("w", false);
    EXPECT_GT(glm::distance(start, car->transform().position()), 4.f);
    c.Click("/Canvas/MainUI/DriveDownBtn");
    c.t.Frames(10);
    EXPECT_FALSE(c.gm()->isDriving);
    EXPECT_TRUE(c.hero()->activeSelf());
    EXPECT_FALSE(seat->enabled());
    EXPECT_TRUE(cam->GetComponent<eng::CameraBrain>()->enabled());
    EXPECT_FALSE(cam->GetComponent<eng::CarFollowCamera>()->target.alive());
    EXPECT_LT(Distance(c.hero(), car), 4.f); // out by the car's door
    EXPECT_TRUE(c.t->Find("/Canvas/MainUI/Jinneg_Btn"));
}

TEST(CityCar, WalkingOutOfTheDoorHidesThePromptAndTheDashHurtsWhatItTouches) {
    City c;
    eng::GameObject* car = c.NearestCar();
    const glm::vec3 door = car->GetComponent<eng::DrivableCar>()->doorTransform().position();
    c.Place({door.x, 0, door.z});
    c.t.Frames(3);
    ASSERT_EQ(c.gm()->driveCar.get(), car);
    c.Place({door.x + 30, 0, door.z + 30});
    c.t.Frames(3);
    EXPECT_FALSE(c.gm()->driveCar.alive());
    EXPECT_FALSE(c.t->Find("/Canvas/MainUI/EnterDrive"));
    // Dashing into a car's door hurts the car.
    const int before = car->GetComponent<CarCtrl>()->HP;
    c.gm()->wuDiTime = true;
    c.Place({door.x, 0, door.z});
    c.t.Frames(3);
    EXPECT_LE(car->GetComponent<CarCtrl>()->HP, before - HulkEventCtrl::kDashDamage);
}

namespace {
// The heading of a direction seen from above, in degrees, and the turn between two of them.
float Yaw(glm::vec3 f) { return glm::degrees(std::atan2(f.x, f.z)); }
float Turn(float a, float b) { return std::fabs(std::remainder(a - b, 360.f)); }
} // namespace

TEST(CityCar, TheDashHurtsACarItRunsIntoByTheBodyOnceATouch) {
    City c;
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    c.probe.Watch(car);
    // Against the side away from the door, its body within a hand of his.
    const eng::Transform& t = car->transform();
    const glm::vec3 side = t.position() + t.right() * 1.45f;
    c.Place({side.x, 0, side.z}, glm::degrees(std::atan2(-t.right().x, -t.right().z)));
    c.t.Frames(3);
    ASSERT_EQ(c.Hits(car), 0); // not while he only walks
    c.skills()->OnWuDiBtnClick();
    c.t.Frames(10);
    EXPECT_EQ(c.Taken(car), HulkEventCtrl::kDashDamage); // one blow while he keeps touching it
    EXPECT_TRUE(car->GetComponent<CarCtrl>()->IsWrecked());
}

TEST(CityCar, WhileDrivingTheHeroRidesWithTheCarSoWhatIsNearestIsNearestToTheCar) {
    City c;
    eng::GameObject* car = c.GetIn();
    ASSERT_TRUE(car);
    const glm::vec3 start = car->transform().position();
    c.t->input().SetKey("w", true);
    c.t.Seconds(3);
    c.t->input().SetKey("w", false);
    c.t.Frames(2);
    ASSERT_GT(glm::distance(start, car->transform().position()), 10.f);
    EXPECT_LT(Distance(c.hero(), car), 2.f);
    // An enemy where he got in and one by the car: the car's is the nearest.
    auto* left = c.Target("Left behind", {start.x, 0, start.z});
    const glm::vec3 at = car->transform().position() + car->transform().forward() * 6.f;
    auto* ahead = c.Target("Ahead", {at.x, 0, at.z});
    c.gm()->AddEnemy(left);
    c.gm()->AddEnemy(ahead);
    c.t.Seconds(0.6); // a sort of the registries
    EXPECT_EQ(c.gm()->GetEnemy(), ahead);
}

TEST(CityCar, GettingOutFacesTheWayTheCarDroveAndStandsOnWhatIsUnderTheDoor) {
    City c;
    eng::GameObject* cam = c.t->Find("/Main Camera");
    const float before = Yaw(cam->transform().forward()); // the view on foot
    eng::GameObject* car = c.GetIn();
    ASSERT_TRUE(car);
    // Drive round a corner: the car ends up facing well away from where the view looked on foot.
    c.t->input().SetKey("w", true);
    c.t->input().SetKey("a", true);
    c.t.Seconds(4);
    c.t->input().SetKey("a", false);
    c.t->input().SetKey("w", false);
    c.t.Seconds(1.5);
    const float heading = Yaw(car->transform().forward());
    ASSERT_GT(Turn(heading, before), 60.f) << heading << " " << before;
    const float view = Yaw(cam->transform().forward());
    ASSERT_LT(Turn(view, heading), 20.f); // the car camera looks the way it drives
    // A step under the door (higher than the kerb), clear of the car's wheels.
    const glm::vec3 door = car->GetComponent<eng::DrivableCar>()->doorTransform().position();
    const glm::vec3 out = -car->transform().right();
    eng::GameObject* step = c.t->CreateObject("Step");
    step->transform().SetPosition({door.x + out.x * 0.3f, 0.3f, door.z + out.z * 0.3f});
    step->transform().SetEulerAngles({0, heading, 0});
    step->AddComponent<eng::BoxCollider>()->SetSize({1, 0.6f, 2});
    eng::Physics::SyncTransforms();
    c.Click("/Canvas/MainUI/DriveDownBtn");
    for (int k = 0; k < 15; ++k) { // the view turns no more than it eases, and he stands on the step
        c.t.Frames(1);
        EXPECT_LT(Turn(Yaw(cam->transform().forward()), heading), 30.f) << k;
        EXPECT_NEAR(c.hero()->transform().position().y, 0.6f, 0.05f) << k;
    }
    EXPECT_LT(Turn(Yaw(c.hero()->transform().forward()), heading), 5.f);
}

TEST(CityCar, AWreckIsDrawnBurntWhateverItsPaint) {
    City c;
    // Every part in the material it is drawn with, before and after: the paint goes near black, the
    // rest (glass, lamps, wheels) darkens. (Its smoke and fire are particles in their own colours.)
    for (auto& ref : std::vector<eng::Ref<eng::GameObject>>(c.gm()->carList)) {
        eng::GameObject* car = ref.get();
        const auto parts = car->GetComponentsInChildren<eng::MeshRenderer>(true);
        std::vector<glm::vec4> was;
        for (auto* r : parts) was.push_back(r->sharedMaterial()->color);
        c.t.Send(car, Msg::BeAttack, 1000);
        c.t.Frames(1);
        ASSERT_TRUE(car->GetComponent<CarCtrl>()->IsWrecked());
        for (size_t k = 0; k < parts.size(); ++k) {
            const glm::vec4 now = parts[k]->sharedMaterial()->color;
            const std::string part = car->name() + "/" + parts[k]->gameObject()->name();
            const float before = was[k].x + was[k].y + was[k].z, after = now.x + now.y + now.z;
            if (parts[k]->gameObject()->name() == "Body" || parts[k]->gameObject()->name() == "Cabin")
                EXPECT_LT(after, 0.4f) << part;
            else
                EXPECT_LT(after, 0.5f * before) << part;
        }
    }
}

TEST(CityCar, AtFullSpeedACarOutrunsTheRunningHeroAndTheDashOutrunsTheRun) {
    City c;
    c.t->Find("/Spawners/AiBornCenter")->SetActive(false); // the street to himself: no traffic at the door
    eng::input::InputSystem::Of(c.t.world());
    c.t.Frames(1);
    // Metres a second over the last second of three with a key held down, along a street of the city.
    auto speed = [&](eng::GameObject* who, const char* key) {
        c.t->input().SetKey(key, true);
        c.t.Seconds(2);
        const glm::vec3 from = who->transform().position();
        c.t.Seconds(1);
        c.t->input().SetKey(key, false);
        const glm::vec3 d = who->transform().position() - from;
        return glm::length(glm::vec2(d.x, d.z));
    };
    c.t->Find("/Camera Track Targets")->GetComponent<CamFloowTarget>()->Face(0);
    c.Place({-90, 0, -110}, 0);
    const float run = speed(c.hero(), "w");
    c.UnlockSkills();
    c.Place({-90, 0, -110}, 0);
    c.Key("1"); // the invincible dash, for ten seconds
    c.t.Frames(2);
    ASSERT_TRUE(c.gm()->wuDiTime);
    const float dash = speed(c.hero(), "w");
    c.t.Seconds(8); // over: a dash into the car would wreck it
    c.Place({-87.5f, 0, -19.7f}, 0); // by a car parked along the street, a long way from either end
    eng::GameObject* car = c.GetIn();
    ASSERT_TRUE(car);
    c.t->input().SetKey("w", true);
    c.t.Seconds(5);
    const float drive = speed(car, "w");
    EXPECT_GT(run, 5.f);
    EXPECT_GT(dash, run * 1.5f);
    EXPECT_GT(drive, run * 1.3f);
}
