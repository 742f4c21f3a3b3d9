// The city's jeeps, tanks and helicopters: which the roaming threat keeps by crime level, and the depot's
// tanks; how often and how hard they fire (the HUD's health); the damage they show as they are hurt and
// the blast that ends them; the tank's turret turning on the hero and its barrel torn off and thrown; the
// helicopter keeping its height over him.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CityKit.h"
#include "engine/core/Resources.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/freemode/world/AirMove.h"
#include "game/freemode/world/BornEnemySystem.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/JiPuCarEnemyCtrl.h"
#include "game/freemode/world/SliodeEnemyCtrl.h"
#include "game/freemode/world/TankEnemyCtrl.h"
#include "game/freemode/world/TanksBorn.h"

using namespace Modularity;
using city_test::City;

namespace {

// The city with its squads quiet and the hero at the first crossing, facing +z.
struct Street : City {
    explicit Street(int gameType = 0) : City(gameType) {
        if (eng::GameObject* squads = t->Find("/Spawners/Squads")) squads->SetActive(false);
        Place({0, 0, 0});
    }
    template <class T>
    size_t Count() {
        size_t n = 0;
        for (auto* e : t->FindObjectsOfType<T>())
            if (!e->gameObject()->isDestroying()) ++n;
        return n;
    }
    // A vehicle of the city's kind at a point; standing: it does not drive.
    eng::GameObject* Vehicle(const char* kind, glm::vec3 at, bool standing = true) {
        eng::GameObject* v = t->Instantiate(*eng::Resources::Load<eng::Template>(std::string("City/") + kind), at,
                                            glm::quat(1, 0, 0, 0));
        if (auto* move = v->GetComponent<GroundPosMove>(); move && standing) move->moveSpeed = 0;
        return v;
    }
    float Health() { return t->Find("/Canvas/MainUI/HpBack/HpFile")->GetComponent<eng::ui::Image>()->fillAmount; }
    // The hit points the HUD's health lost, one entry a drop, over so many seconds.
    std::vector<int> Drops(double seconds) {
        std::vector<int> out;
        float last = Health();
        for (int f = 0; f < int(seconds * 30); ++f) {
            t.Frames(1);
            const float now = Health();
            if (now < last) out.push_back(int(std::lround((last - now) * float(GameManager::Instance()->defcultBlood))));
            last = now;
        }
        return out;
    }
    bool Shown(eng::GameObject* o, const char* path) {
        eng::Transform* p = o->transform().Find(path);
        return p && p->gameObject()->activeInHierarchy();
    }
};

} // namespace

TEST(CityVehicles, TheRoamingThreatBringsJeepsFirstThenTanksAndHelicoptersAndNoGroundVehiclesWhileTheHeroFlies) {
    struct Case {
        int gameType, crimeLevel;
        size_t jeeps, helicopters, tanks;
        bool flying = false;
    };
    for (const Case k : {Case{2, 1, 0, 0, 0}, Case{2, 2, 1, 0, 0}, Case{2, 3, 1, 1, 1}, Case{2, 5, 2, 2, 2},
                         Case{3, 0, 3, 2, 2}, Case{2, 5, 0, 2, 0, true}}) {
        Street c(k.gameType);
        GameManager::Instance()->isFlyStart = k.flying;
        GameManager::Instance()->cirmeLV = k.crimeLevel;
        c.t.Seconds(6);
        EXPECT_EQ(c.Count<JiPuCarEnemyCtrl>(), k.jeeps) << "mode " << k.gameType << " level " << k.crimeLevel;
        EXPECT_EQ(c.Count<AirMove>(), k.helicopters) << "mode " << k.gameType << " level " << k.crimeLevel;
        EXPECT_EQ(c.Count<TankEnemyCtrl>(), k.tanks) << "mode " << k.gameType << " level " << k.crimeLevel;
    }
}

TEST(CityVehicles, TheDepotSendsTanksOnceTheCrimeCountIsFiveOutOfTheGateOnTheHerosSide) {
    Street c;
    eng::Transform* tanks = &c.t->Find("/Spawners/TanksBorn/Tanks")->transform();
    c.t.Seconds(1); // past the threat's reset of the crime count
    GameManager::Instance()->cirmeValue = 4;
    c.t.Seconds(22);
    EXPECT_EQ(tanks->childCount(), 0);
    GameManager::Instance()->cirmeValue = 5;
    c.t.Seconds(10);
    ASSERT_GE(tanks->childCount(), 1);
    const glm::vec3 south = c.t->Find("/Spawners/TanksBorn/BornTrans_2")->transform().position();
    EXPECT_LT(glm::distance(tanks->children()[0]->position(), south), 6.f); // it rolls out toward the hero
    c.t.Seconds(8);
    EXPECT_EQ(tanks->childCount(), TanksBorn::kMaxTanks);
}

TEST(CityVehicles, AJeepInItsBandFiresAboutOnceASecondForFiveToTenAndATankOneAPointEveryTwoSeconds) {
    struct Case {
        const char* kind;
        float distance;
        size_t least, most;
        int low, high;
    };
    for (const Case k : {Case{"Jeep", 4.5f, 7, 9, 5, 10}, Case{"Jeep", 9.f, 0, 0, 0, 0}, Case{"Tank", 5.5f, 4, 5, 1, 1},
                         Case{"Tank", 9.f, 0, 0, 0, 0}}) {
        Street c;
        c.Vehicle(k.kind, {0, 0.05f, k.distance});
        c.t.Seconds(1);
        const std::vector<int> drops = c.Drops(10);
        EXPECT_GE(drops.size(), k.least) << k.kind << " at " << k.distance;
        EXPECT_LE(drops.size(), k.most) << k.kind << " at " << k.distance;
        for (int d : drops) {
            EXPECT_GE(d, k.low) << k.kind;
            EXPECT_LE(d, k.high) << k.kind;
        }
    }
}

TEST(CityVehicles, AHelicopterKeepsItsDistanceAndHeightOverTheHeroAndCostsHimAPointEveryFifthOfASecond) {
    struct Case {
        float startHeight;
    };
    for (const Case k : {Case{30.f}, Case{1.5f}}) {
        Street c;
        eng::GameObject* h = c.Vehicle("Helicopter", {0, k.startHeight, 40});
        auto* air = h->GetComponent<AirMove>();
        c.t.Seconds(12);
        const glm::vec3 p = h->transform().position(), him = c.hero()->transform().position();
        EXPECT_LE(glm::length(glm::vec2(p.x - him.x, p.z - him.z)), air->disPlayer + 0.2f) << k.startHeight;
        EXPECT_GE(p.y - him.y, air->plyerHeight.x - 0.2f) << k.startHeight;
        EXPECT_LE(p.y - him.y, air->plyerHeight.y + 0.2f) << k.startHeight;
        const std::vector<int> drops = c.Drops(4); // a shot when a fifth of a second has run down, frame by frame
        EXPECT_GE(drops.size(), 14u);
        EXPECT_LE(drops.size(), 20u);
        for (int d : drops) EXPECT_EQ(d, 1);
    }
}

TEST(CityVehicles, AJeepSmokesAtSeventyPercentBurnsAtFortyAndBlowsUpWhenWreckedForCrimeAndExperience) {
    Street c;
    c.gm()->carList.clear();
    eng::GameObject* jeep = c.Vehicle("Jeep", {0, 0.05f, 2.8f});
    eng::Ref<eng::GameObject> alive(jeep);
    c.t.Seconds(1);
    c.hulk()->OnFitClick(); // a punch: 40 of 150
    c.t.Seconds(0.5);
    EXPECT_EQ(jeep->GetComponent<JiPuCarEnemyCtrl>()->HP, 110);
    EXPECT_FALSE(c.Shown(jeep, "Expore/Smoke"));
    EXPECT_GT(jeep->transform().Find("HpCube")->localScale().x, 0.f); // the bar shown
    c.t.Send(jeep, Msg::BeAttack, 10); // 100 of 150: two thirds
    c.t.Frames(1);
    EXPECT_TRUE(c.Shown(jeep, "Expore/Smoke"));
    EXPECT_FALSE(c.Shown(jeep, "Expore/Burning"));
    c.t.Send(jeep, Msg::BeAttack, 45); // 55: a third
    c.t.Frames(1);
    EXPECT_TRUE(c.Shown(jeep, "Expore/Burning"));
    EXPECT_FALSE(c.Shown(jeep, "Expore/Blast"));
    const int crime = GameManager::Instance()->cirmeValue, exp = c.vars().playerInfo.exp;
    c.t.Send(jeep, Msg::BeAttack, 55);
    c.t.Frames(1);
    EXPECT_TRUE(c.Shown(jeep, "Expore/Blast"));
    EXPECT_EQ(GameManager::Instance()->cirmeValue, crime + 2);
    EXPECT_EQ(c.vars().playerInfo.exp, exp + 2);
    c.t.Send(jeep, Msg::BeAttack, 55); // a wreck takes no more
    c.t.Seconds(4.5);
    EXPECT_TRUE(alive.alive());
    c.t.Seconds(1);
    EXPECT_FALSE(alive.alive());
}

TEST(CityVehicles, ATanksTurretTurnsOnTheHeroAndItsTornOffBarrelStaysAndIsThrownOntoASoldier) {
    Street c;
    eng::GameObject* tank = c.Vehicle("Tank", {0, 0.05f, 4.8f});
    tank->transform().SetEulerAngles({0, 90, 0}); // side on to the hero
    eng::Transform& turret = *tank->transform().Find("SM_Veh_Tank_USA_Turret_01");
    eng::Transform& barrel = *tank->transform().Find("Barrel");
    c.t.Seconds(4);
    // The turret and the barrel on it point at the hero.
    const glm::vec3 him = c.hero()->transform().position();
    glm::vec3 to = him - turret.position(), fwd = turret.forward();
    to.y = fwd.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(to), glm::normalize(fwd)), 0.98f);
    EXPECT_LT(glm::distance(barrel.position(), him), glm::distance(turret.position(), him));
    // In reach of the hands: lifted, it comes off and the tank goes up.
    std::vector<eng::Ref<eng::GameObject>> parts;
    for (const char* p : {"TrackL", "TrackR", "Skirt"}) parts.emplace_back(tank->transform().Find(p)->gameObject());
    c.probe.Watch(tank);
    ASSERT_EQ(c.hulk()->holdObject->BeGrabable.get(), barrel.gameObject());
    c.Click("/Canvas/MainUI/Jinneg_Btn/CatchBtn");
    c.t.Seconds(1);
    ASSERT_EQ(c.hulk()->holdObject->HasGrabable.get(), barrel.gameObject());
    EXPECT_EQ(c.probe.Count(tank, Msg::BeAttackTerminates), 1);
    EXPECT_EQ(tank->GetComponent<TankEnemyCtrl>()->HP, 0);
    EXPECT_TRUE(c.Shown(tank, "Expore/Blast"));
    c.t.Seconds(5);
    for (auto& p : parts) EXPECT_FALSE(p.alive()); // the other parts flew off and are gone
    eng::Ref<eng::GameObject> held(barrel.gameObject());
    ASSERT_TRUE(held.alive()); // the barrel stays in the hands
    // Thrown onto a soldier, it kills him.
    const eng::Transform& h = c.hero()->transform();
    eng::GameObject* s = c.t->Instantiate(*eng::Resources::Load<eng::Template>("City/Soldier"),
                                          h.position() + h.forward() * 3.5f, glm::quat(1, 0, 0, 0));
    s->GetComponent<GroundPosMove>()->moveSpeed = 0;
    eng::Ref<eng::GameObject> soldier(s);
    c.t.Seconds(1);
    c.Click("/Canvas/MainUI/Jinneg_Btn/ThrowBtn");
    c.t.Seconds(1.5);
    EXPECT_FALSE(soldier.alive());
}

TEST(CityVehicles, ATankShotDeadLosesAllItsPartsAfterFiveSeconds) {
    Street c;
    eng::GameObject* tank = c.Vehicle("Tank", {0, 0.05f, 12});
    c.t.Seconds(1);
    std::vector<eng::Ref<eng::GameObject>> parts;
    for (auto& p : tank->GetComponent<TankEnemyCtrl>()->ex) parts.push_back(p);
    ASSERT_EQ(parts.size(), 5u);
    c.t.Send(tank, Msg::BeAttack, 1000);
    c.t.Seconds(1);
    for (auto& p : parts) EXPECT_EQ(p->transform().parent(), nullptr); // flown apart
    c.t.Seconds(4.5);
    for (auto& p : parts) EXPECT_FALSE(p.alive());
}

TEST(CityVehicles, AHelicopterLowOverAHouseClimbsAndCirclesTheHeroAtItsDistance) {
    Street c;
    // The tallest house near the start, and a helicopter three over its roof.
    eng::GameObject* house = nullptr;
    float roof = 0;
    for (eng::GameObject* b : c.t->FindGameObjectsWithTag("Building")) {
        const glm::vec3 p = b->transform().position();
        const float top = p.y + b->GetComponent<eng::BoxCollider>()->size().y / 2;
        if (glm::length(glm::vec2(p.x, p.z)) < 60 && top > roof) house = b, roof = top;
    }
    ASSERT_TRUE(house);
    ASSERT_GT(roof, 25.f);
    const glm::vec3 at = house->transform().position();
    eng::GameObject* h = c.Vehicle("Helicopter", {at.x, roof + 3, at.z});
    h->GetComponent<AirMove>()->disPlayer = 1000; // it does not close in: what the house does, alone
    c.t.Frames(2);
    const glm::vec3 him = c.hero()->transform().position(), from = h->transform().position();
    c.t.Frames(6); // a fifth of a second: ten steps of ten a second up, thirty degrees a second round
    const glm::vec3 to = h->transform().position();
    EXPECT_GT(to.y - from.y, 1.5f); // climbing clear of the roof
    auto round = [&](glm::vec3 p) { return glm::vec2(p.x - him.x, p.z - him.z); };
    EXPECT_NEAR(glm::length(round(to)), glm::length(round(from)), 0.5f); // at its distance from the hero...
    const float turned = glm::degrees(std::acos(glm::dot(glm::normalize(round(from)), glm::normalize(round(to)))));
    EXPECT_GT(turned, 4.f); // ...round him
}

TEST(CityVehicles, TheHerosDashIntoAJeepsNoseLandsAndWrecksIt) {
    {
        Street c;
        eng::GameObject* jeep = c.Vehicle("Jeep", {0, 0.05f, 3.6f});
        jeep->transform().SetEulerAngles({0, 180, 0}); // its nose to the hero
        c.t.Seconds(1);
        c.probe.Watch(jeep);
        c.gm()->wuDiTime = true;
        for (int f = 0; f < 20; ++f) {
            c.hero()->GetComponent<eng::CharacterController>()->Move({0, 0, 0.15f});
            c.t.Frames(1);
        }
        EXPECT_EQ(c.Hits(jeep), 1);
        EXPECT_TRUE(c.Shown(jeep, "Expore/Blast")); // a dash's blow wrecks it
    }
}
