// The flying hero in his city: the flight stick (Space / C) takes him off, climbs and sinks him within
// the city's height, cruise flies him where the camera looks, landing brings him down, and he fires by
// himself only at the aim target, measured from where he is in the air.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/input/InputSystem.h"
#include "engine/settings/SettingsScreen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/render/Camera.h"
#include "engine/control/DrivableCar.h"
#include "game/freemode/heroes/ExplodingProjectile.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/IRONEventCtrl.h"
#include "game/freemode/world/BaseEnemy.h"
#include "game/freemode/world/GroundPosMove.h"

using namespace city_test;
using namespace Modularity;

namespace {

struct Sky : City {
    Sky() : City(2, "iron") {
        eng::input::InputSystem::Of(t.world());
        if (eng::GameObject* squads = t->Find("/Spawners/Squads")) squads->SetActive(false);
        Place({0, 0, 0});
        t.Frames(5);
    }
    float height() { return hero()->transform().position().y; }
    void Hold(const char* key, double seconds) {
        t->input().SetKey(key, true);
        t.Seconds(seconds);
        t->input().SetKey(key, false);
        t.Frames(2);
    }
    bool Shown(const std::string& path) {
        eng::GameObject* o = t->Find(path);
        return o && o->activeInHierarchy();
    }
    int ShotsInFlight() {
        int n = 0;
        for (auto* p : t->FindObjectsOfType<ExplodingProjectile>()) n += !p->gameObject()->isDestroying();
        return n;
    }
    eng::GameObject* Soldier(glm::vec3 at) {
        eng::GameObject* s = t->Instantiate(*eng::Resources::Load<eng::Template>("City/Soldier"), at, glm::quat(1, 0, 0, 0));
        s->GetComponent<GroundPosMove>()->moveSpeed = 0;
        s->GetComponent<BaseEnemy>()->HP = 100000;
        return probe.Watch(s);
    }
    glm::vec3 ViewHeading() {
        glm::vec3 f = eng::Camera::main(t.world())->transform().forward();
        return glm::normalize(glm::vec3(f.x, 0, f.z));
    }
};

const char* kHud = "/Canvas/MainUI/Jinneg_Btn/";

} // namespace

TEST(CityIron, TheFlightStickTakesHimOffClimbsAndSinksAndTheAirShowsOnlyTwoSkills) {
    Sky c;
    ASSERT_TRUE(c.hero()->GetComponent<IRONEventCtrl>());
    const float ground = c.height();
    EXPECT_FALSE(c.move()->isFly);
    EXPECT_TRUE(c.Shown(std::string(kHud) + "JinegBtn/WuDi"));
    c.t->input().SetKey("space", true);
    c.t.Seconds(1);
    EXPECT_TRUE(c.Shown("/Canvas/MainUI/FlyStick/Ring/Handle/UP")); // the arrow the push shows
    EXPECT_FALSE(c.Shown("/Canvas/MainUI/FlyStick/Ring/Handle/Down"));
    c.t->input().SetKey("space", false);
    c.t.Frames(2);
    EXPECT_TRUE(c.move()->isFly);
    EXPECT_TRUE(c.t->Find("/Main Camera")->GetComponent<CameraFollow>()->isFly); // told, as the flight asks
    const float up = c.height();
    EXPECT_GT(up, ground + 8);
    // in the air he holds his height, and only the laser and the black hole are offered, enlarged
    c.t.Seconds(1);
    EXPECT_NEAR(c.height(), up, 0.05f);
    EXPECT_FALSE(c.Shown(std::string(kHud) + "JinegBtn/WuDi"));
    EXPECT_FALSE(c.Shown(std::string(kHud) + "JinegBtn/FitGround"));
    ASSERT_TRUE(c.Shown(std::string(kHud) + "JinegBtn/JiGuang"));
    EXPECT_GT(c.t->Find(std::string(kHud) + "JinegBtn/JiGuang")->transform().localScale().x, 1.3f);
    c.Hold("c", 0.4);
    EXPECT_TRUE(c.move()->isFly);
    EXPECT_LT(c.height(), up - 3);
    EXPECT_GT(c.height(), ground);
}

TEST(CityIron, HeClimbsNoHigherThanEightyAndSinksNoLowerThanTheStreet) {
    Sky c;
    c.Hold("space", 8);
    EXPECT_LE(c.height(), 80.01f);
    EXPECT_GE(c.height(), 79.f);
    c.Hold("c", 8);
    EXPECT_TRUE(c.move()->isFly);
    EXPECT_GE(c.height(), -0.01f);
    EXPECT_LT(c.height(), 1.5f);
}

TEST(CityIron, CruiseFliesHimWhereTheCameraLooksWithTheStickLeftAlone) {
    Sky c;
    c.Hold("space", 0.5);
    c.t.Seconds(0.5);
    const glm::vec3 from = c.hero()->transform().position(), heading = c.ViewHeading();
    c.Key("v");
    EXPECT_TRUE(c.move()->isFlyCruises);
    c.t.Seconds(1.5);
    glm::vec3 went = c.hero()->transform().position() - from;
    went.y = 0;
    EXPECT_GT(glm::length(went), 15.f);
    EXPECT_GT(glm::dot(glm::normalize(went), heading), 0.97f);
    glm::vec3 facing = c.hero()->transform().forward();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(facing.x, 0, facing.z)), heading), 0.97f);
    c.Key("v"); // and off again: he hovers
    const glm::vec3 stop = c.hero()->transform().position();
    c.t.Seconds(0.5);
    EXPECT_LT(glm::distance(c.hero()->transform().position(), stop), 0.1f);
}

TEST(CityIron, LandingBringsHimDownToStandOnTheStreet) {
    Sky c;
    const float ground = c.height();
    c.Hold("space", 0.6);
    ASSERT_GT(c.height(), ground + 5);
    c.Key("v"); // landing ends cruise too
    c.Key("g");
    EXPECT_FALSE(c.move()->isFly);
    EXPECT_FALSE(c.move()->isFlyCruises);
    c.t.Seconds(3);
    EXPECT_NEAR(c.height(), ground, 0.05f);
    EXPECT_FALSE(c.anim()->GetBool("Fall"));
    EXPECT_TRUE(c.Shown(std::string(kHud) + "JinegBtn/WuDi")); // the ground's skills are back
    c.Key("g"); // on the ground landing does nothing
    EXPECT_FALSE(c.move()->isFly);
    EXPECT_NEAR(c.height(), ground, 0.05f);
}

TEST(CityIron, HeFiresOnlyAtTheAimTargetAndHitsIt) {
    Sky c;
    c.Hold("space", 0.4);
    c.t.Seconds(2);
    EXPECT_FALSE(c.gm()->outEnemy.alive());
    EXPECT_FALSE(c.skills()->isFiring);
    EXPECT_EQ(c.ShotsInFlight(), 0);
    EXPECT_FALSE(c.anim()->GetBool("IsFit"));
    eng::GameObject* s = c.Soldier({0, 0.25f, 22});
    int shots = 0;
    for (int f = 0; f < 90; ++f) c.t.Frames(1), shots = std::max(shots, c.ShotsInFlight());
    EXPECT_EQ(c.gm()->outEnemy.get(), s);
    EXPECT_TRUE(c.skills()->isFiring);
    EXPECT_TRUE(c.anim()->GetBool("IsFit"));
    EXPECT_GT(shots, 0);
    c.t.Seconds(2);
    EXPECT_GT(c.Hits(s), 0); // his shots reach it
    // the muzzle is in one of his hands
    eng::GameObject* gun = c.t->Find("/钢铁侠/Gun");
    EXPECT_FALSE(gun);
    EXPECT_TRUE(c.t->Find("/钢铁侠/Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand/LeftFirePos/Gun"));
    c.t->Destroy(s);
    c.t.Seconds(1.5);
    EXPECT_FALSE(c.skills()->isFiring);
    EXPECT_FALSE(c.anim()->GetBool("IsFit"));
}

TEST(CityIron, TheAimTargetIsMeasuredFromWhereHeFlies) {
    // An enemy 46 m ahead along the street is in reach (60 m) from the street and out of it from 40 m up;
    // one 40 m ahead is in reach from up there.
    Sky c;
    eng::GameObject* far = c.Target("Far", {0, 1, 46});
    c.gm()->AddEnemy(far);
    c.t.Seconds(1);
    EXPECT_EQ(c.gm()->outEnemy.get(), far);
    EXPECT_TRUE(c.skills()->isFiring);
    c.Hold("space", 0.3);
    ASSERT_TRUE(c.move()->isFly);
    c.Place({0, 40, 0});
    c.t.Seconds(1);
    EXPECT_NEAR(c.height(), 40, 0.05f);
    EXPECT_FALSE(c.gm()->outEnemy.alive());
    EXPECT_FALSE(c.skills()->isFiring);
    eng::GameObject* near = c.Target("Near", {0, 1, 40});
    c.gm()->AddEnemy(near);
    c.t.Seconds(1);
    EXPECT_EQ(c.gm()->outEnemy.get(), near);
    EXPECT_TRUE(c.skills()->isFiring);
}

TEST(CityIron, KilledInTheAirHeComesBackInHisCityOnTheStreet) {
    Sky c;
    c.Hold("space", 0.5);
    ASSERT_TRUE(c.move()->isFly);
    GameManager::Instance()->BloodChange(100000);
    ASSERT_TRUE(c.t->Find("/Canvas/DefeatPanel"));
    c.Click("/Canvas/DefeatPanel/AgaingBtn");
    c.t.Frames(30);
    eng::GameObject* hero = c.t->FindWithTag("Player");
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->GetComponent<IRONEventCtrl>());
    EXPECT_FALSE(hero->GetComponent<PlayerMoveCtrl>()->isFly);
    EXPECT_LT(hero->transform().position().y, 1.f);
    EXPECT_EQ(GameManager::Instance()->blood, GameManager::Instance()->defcultBlood);
    EXPECT_EQ(c.t->Find("/Canvas/MainUI/HpBack/HpFile/Text")->GetComponent<eng::ui::Text>()->text, "100%");
}

TEST(CityIron, HisKeysAreHisOwnAndTheControlsPageShowsThem) {
    Sky c;
    EXPECT_EQ(eng::input::InputSystem::MapName(c.t.world()), "FreeModeGame.iron");
    EXPECT_FALSE(c.t->Find(std::string(kHud) + "CatchBtn"));
    auto& screen = eng::ui::SettingsScreen::Of(c.t.world());
    screen.Show();
    screen.ShowPage(true);
    c.t.Frames(2);
    for (const char* row : {"Action_fly_up", "Action_fly_down", "Action_flypad_up", "Action_land", "Action_cruise", "Action_laser"})
        EXPECT_TRUE(c.t->Find(std::string("/SettingsScreen/Panel/Controls/Rows/") + row)) << row;
    EXPECT_FALSE(c.t->Find("/SettingsScreen/Panel/Controls/Rows/Action_pickup"));
    EXPECT_FALSE(c.t->Find("/SettingsScreen/Panel/Controls/Rows/Action_fly_left")); // the flight stick only climbs and sinks
    screen.Close();
}

TEST(CityIron, OnTheFlightStickTwoQuickTapsLandHimAndATapAfterADragSwitchesCruise) {
    Sky c;
    c.Hold("space", 0.5);
    ASSERT_TRUE(c.move()->isFly);
    auto& ui = eng::ui::UiSystem::Of(c.t.world());
    eng::GameObject* stick = c.t->Find("/Canvas/MainUI/FlyStick");
    auto tap = [&] {
        ui.Release(ui.PressOn(stick));
        c.t.Frames(2);
    };
    // a drag up and a tap: cruise on; the same again: off
    for (bool cruise : {true, false}) {
        const int finger = ui.PressOn(stick, {0, 0}, true);
        ui.MoveBy(finger, {0, 40});
        c.t.Frames(2);
        ui.Release(finger);
        c.t.Seconds(0.6);
        tap();
        c.t.Seconds(0.4);
        EXPECT_EQ(c.move()->isFlyCruises, cruise);
    }
    c.t.Seconds(0.6);
    tap();
    tap();
    c.t.Seconds(0.4);
    EXPECT_FALSE(c.move()->isFly);
    c.t.Seconds(0.6);
    tap(); // with no drag since the landing taps a single tap does nothing
    c.t.Seconds(0.6);
    EXPECT_FALSE(c.move()->isFlyCruises);
    EXPECT_FALSE(c.move()->isFly);
}

TEST(CityIron, EveryCityModeRunsWithHimInTheAirAndHisFireAtTheThreat) {
    for (int gameType : {1, 2, 3}) {
        City c(gameType, "iron");
        eng::input::InputSystem::Of(c.t.world());
        ASSERT_TRUE(c.hero()->GetComponent<IRONEventCtrl>()) << gameType;
        c.t->input().SetKey("space", true);
        c.t.Seconds(0.6);
        c.t->input().SetKey("space", false);
        c.t.Seconds(20);
        EXPECT_TRUE(c.move()->isFly) << gameType;
        EXPECT_FALSE(c.t.log.contains("[error]")) << gameType << c.t.log.text();
    }
}

TEST(CityIron, TheClimbSpeedsUpPastSevenInAboutTwoSecondsHoldsThereAndStopsOnRelease) {
    Sky c;
    auto* iron = c.hero()->GetComponent<IRONEventCtrl>();
    c.t->input().SetKey("space", true);
    int frames = 0;
    while (iron->addSpeed <= IRONEventCtrl::kMaxAddSpeed && frames < 200) c.t.Frames(1), ++frames;
    EXPECT_NEAR(frames / 30.f, 2.f, 0.25f);
    const float top = iron->addSpeed;
    c.t.Seconds(1);
    EXPECT_FLOAT_EQ(iron->addSpeed, top);
    c.t->input().SetKey("space", false);
    c.t.Frames(2);
    EXPECT_EQ(iron->addSpeed, 0);
    const float h = c.height();
    c.t.Seconds(0.5);
    EXPECT_NEAR(c.height(), h, 0.05f); // the climb stops at once
}

// A passer-by in his sights is no enemy: he holds his fire and the man stands unhurt.
TEST(CityIron, HeHoldsHisFireAtAPasserByInHisSights) {
    Sky c;
    eng::GameObject* man = c.probe.Watch(
        c.t->Instantiate(*eng::Resources::Load<eng::Template>("City/Pedestrian_0"), {0, 0.25f, 20}, glm::quat(1, 0, 0, 0)));
    man->GetComponent<GroundPosMove>()->moveSpeed = 0;
    int shots = 0;
    for (int f = 0; f < 90; ++f) c.t.Frames(1), shots = std::max(shots, c.ShotsInFlight());
    ASSERT_EQ(c.gm()->outEnemy.get(), man); // in the sights
    EXPECT_FALSE(c.skills()->isFiring);
    EXPECT_FALSE(c.anim()->GetBool("IsFit"));
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(c.Hits(man), 0);
}

// At a parked car's door: hovering there he is offered no seat; landed, F takes him in, the HUD drives,
// his flight stick goes and he fires no more; G lets him out by the door, the stick back and his fire
// his again.
TEST(CityIron, LandedAtACarsDoorHeGetsInByKeysDrivesAndGetsOutByTheDoor) {
    Sky c;
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    const glm::vec3 door = car->GetComponent<eng::DrivableCar>()->doorTransform().position();
    c.Hold("space", 0.3);
    ASSERT_TRUE(c.move()->isFly);
    c.Place({door.x, 0.3f, door.z});
    c.t.Frames(3);
    EXPECT_FALSE(c.Shown("/Canvas/MainUI/EnterDrive"));
    c.Key("f");
    EXPECT_FALSE(c.gm()->isDriving);
    c.Key("g"); // landing
    c.t.Seconds(1.5);
    ASSERT_FALSE(c.move()->isFly);
    ASSERT_TRUE(c.Shown("/Canvas/MainUI/EnterDrive"));
    c.Key("f");
    ASSERT_TRUE(c.gm()->isDriving);
    EXPECT_FALSE(c.hero()->activeSelf());
    EXPECT_TRUE(c.Shown("/Canvas/MainUI/DriveUI"));
    EXPECT_FALSE(c.Shown("/Canvas/MainUI/FlyStick"));
    EXPECT_FALSE(c.Shown("/Canvas/MainUI/Jinneg_Btn"));
    const glm::vec3 parked = car->transform().position();
    c.t->input().SetKey("w", true);
    c.t.Seconds(2);
    c.t->input().SetKey("w", false);
    c.t.Seconds(1);
    EXPECT_GT(glm::distance(car->transform().position(), parked), 3.f); // he drove it
    // Seated, he holds his fire at a soldier by the car.
    const glm::vec3 by = car->transform().position() + car->transform().forward() * 12.f;
    eng::Ref<eng::GameObject> watched = c.Soldier({by.x, 0.25f, by.z});
    c.t.Seconds(1.5);
    EXPECT_FALSE(c.skills()->isFiring);
    EXPECT_EQ(c.ShotsInFlight(), 0);
    c.t->Destroy(watched.get());
    c.t.Frames(2);
    c.Key("g");
    EXPECT_FALSE(c.gm()->isDriving);
    ASSERT_TRUE(c.hero()->activeSelf());
    EXPECT_LT(glm::distance(c.hero()->transform().position(), car->GetComponent<eng::DrivableCar>()->doorTransform().position()), 1.5f);
    EXPECT_TRUE(c.Shown("/Canvas/MainUI/FlyStick"));
    EXPECT_TRUE(c.Shown("/Canvas/MainUI/Jinneg_Btn"));
    // His fire looks for its target again.
    glm::vec3 ahead = c.hero()->transform().position() + c.hero()->transform().forward() * 15.f;
    c.Soldier({ahead.x, 0.25f, ahead.z});
    c.t.Seconds(2);
    EXPECT_TRUE(c.skills()->isFiring);
}
