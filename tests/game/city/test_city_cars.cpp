// Parked cars: getting in at the door, driving, getting out, wrecks, and the dash into a car.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/control/DrivableCar.h"
#include "engine/input/InputSystem.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "game/freemode/heroes/EffectCtrl.h"
#include "game/freemode/heroes/RocketMoce.h"
#include "game/freemode/world/ParkedCar.h"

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
    ASSERT_TRUE(car->GetComponent<ParkedCar>()->wrecked);
    for (const char* part : {"Body", "Cabin"}) {
        const glm::vec4 col = car->transform().Find(part)->gameObject()->GetComponent<eng::Renderer>()->color;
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
    const int before = car->GetComponent<ParkedCar>()->blood;
    c.gm()->wuDiTime = true;
    c.Place({door.x, 0, door.z});
    c.t.Frames(3);
    EXPECT_LE(car->GetComponent<ParkedCar>()->blood, before - HulkEventCtrl::kDashDamage);
}
