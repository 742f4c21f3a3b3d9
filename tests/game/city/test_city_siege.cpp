// The city's siege family: how many of each kind the siege spawner keeps by siege level (and where the
// level comes from), how far each kind comes, how often and how hard it hits (the HUD's health, or a
// wingman while one flies), the tank's turret and barrel, and how each dies (its fall, its wreck, the
// crime on the HUD).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "CityKit.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "game/freemode/siege/ArmoredCarEnemyCtrl.h"
#include "game/freemode/siege/ArmoredHelicopterEnemyCtrl.h"
#include "game/freemode/siege/BaseEnemy.h"
#include "game/freemode/siege/BornEnemySystem.h"
#include "game/freemode/siege/EnemyCtrl.h"
#include "game/freemode/siege/NormalEnemyCtrl.h"
#include "game/freemode/siege/RPGEnemyCtrl.h"
#include "game/freemode/siege/TankVehicle.h"
#include "kit/BootRun.h"

using city_test::City;

namespace {

// The city in siege mode with the squads and the roaming threat quiet (and the siege spawner too, unless
// asked for), the hero at the first crossing.
struct Siege : City {
    explicit Siege(int gameType = 1, bool spawner = false) : City(gameType) {
        for (const char* quiet : {"/Spawners/Squads", "/Spawners/BornEnemySystem"})
            if (eng::GameObject* o = t->Find(quiet)) o->SetActive(false);
        if (!spawner) t->Destroy(t->Find("/Spawners/SiegeBornEnemySystem")); // (its loop runs on while hidden)
        Place({0, 0, 0});
    }
    eng::GameObject* Spawn(const char* kind, glm::vec3 at) {
        return t->Instantiate(*eng::Resources::Load<eng::Template>(kind), at, glm::quat(1, 0, 0, 0));
    }
    float Health() { return t->Find("/Canvas/MainUI/HpBack/HpFile")->GetComponent<eng::ui::Image>()->fillAmount; }
    // The crime meter's fill (the siege levels hide the meter; the HUD keeps it up to date).
    float Crime() { return hud()->cirmeValueFile->GetComponent<eng::ui::Image>()->fillAmount; }
    // The points of health the HUD lost, frame by frame, over so many seconds (with the time of each).
    struct Drop {
        float at, points;
    };
    std::vector<Drop> Watch(float seconds) {
        std::vector<Drop> out;
        float last = Health(), clock = 0;
        for (int f = 0; clock < seconds; ++f) {
            t.Frames(1);
            clock += t.world().time().deltaTime;
            const float now = Health();
            if (now < last) out.push_back({clock, std::round((last - now) * float(GameManager::Instance()->defcultBlood))});
            last = now;
        }
        return out;
    }
    template <class T> size_t Live() {
        size_t n = 0;
        for (T* e : t->FindObjectsOfType<T>()) n += !e->gameObject()->isDestroying();
        return n;
    }
};

float Points(const std::vector<Siege::Drop>& drops) {
    float sum = 0;
    for (const auto& d : drops) sum += d.points;
    return sum;
}

} // namespace

TEST(CitySiege, TheSpawnerKeepsItsRowBySiegeLevelNothingAtZeroAndNoRocketSoldiers) {
    struct Case {
        int level;
        size_t gunmen, cars, helicopters, tanks;
        bool flying = false; // the hero in the air keeps the ground kinds away, not the helicopters
    };
    for (const Case k : {Case{0, 0, 0, 0, 0}, Case{1, 2, 0, 0, 0}, Case{2, 3, 1, 0, 0}, Case{3, 3, 1, 1, 0},
                         Case{5, 5, 2, 1, 1}, Case{5, 0, 0, 1, 0, true}}) {
        Siege c(1, true);
        GameManager::Instance()->guiltyLv = k.level;
        GameManager::Instance()->isFlyStart = k.flying;
        c.t.Seconds(4);
        EXPECT_EQ(c.Live<NormalEnemyCtrl>(), k.gunmen) << "level " << k.level;
        EXPECT_EQ(c.Live<ArmoredCarEnemyCtrl>(), k.cars) << "level " << k.level;
        EXPECT_EQ(c.Live<ArmoredHelicopterEnemyCtrl>(), k.helicopters) << "level " << k.level;
        EXPECT_EQ(c.Live<TankVehicle>(), k.tanks) << "level " << k.level;
        EXPECT_EQ(c.Live<RPGEnemyCtrl>(), 0u);
        EXPECT_EQ(GameManager::Instance()->gameObjectsE.size(), k.gunmen + k.cars + k.helicopters + k.tanks);
        if (k.gunmen == 0) continue;
        // One shot dead: the next top-up brings the count back.
        c.t.Send(c.t->FindObjectsOfType<NormalEnemyCtrl>().front()->gameObject(), Msg::BeAttack, 1000);
        c.t.Seconds(5.5);
        EXPECT_EQ(c.Live<NormalEnemyCtrl>(), k.gunmen) << "level " << k.level;
    }
}

TEST(CitySiege, TheSiegeLevelIsTheLevelChosenOnTheMapInSiegeModeOnlyAndAtMostTheRows) {
    {
        Siege story(2, true);
        EXPECT_EQ(GameManager::Instance()->guiltyLv, 0);
    }
    Siege c(1, true);
    EXPECT_EQ(GameManager::Instance()->guiltyLv, c.vars().storyGameLV + 1);
    auto* spawner = c.t->FindObjectOfType<BornEnemySystem>();
    EXPECT_EQ(spawner->LevelFor(1), 2);
    EXPECT_EQ(spawner->LevelFor(9), 5); // five rows
}

TEST(CitySiege, AGunmanComesWithinItsRangeAndStandsThereShootingOnePointASecond) {
    Siege c;
    eng::GameObject* g = c.Spawn("Siege/Gunman", {0, 0.05f, 40});
    c.t.Seconds(16);
    const float d = city_test::Distance(g, c.hero());
    EXPECT_LE(d, 26.5f); // at most 22 + 4, by its own draw
    EXPECT_GE(d, 13.f);  // at least 22 - 5, less a second's walk
    const glm::vec3 stood = g->transform().position();
    const auto drops = c.Watch(10);
    EXPECT_LT(glm::distance(stood, g->transform().position()), 0.2f);
    EXPECT_GE(drops.size(), 9u);
    EXPECT_LE(drops.size(), 11u);
    for (const auto& x : drops) EXPECT_EQ(x.points, 1);
}

TEST(CitySiege, ARocketSoldierComesWithinThirtyStopsAndFiresRocketsFromItsLauncher) {
    Siege c;
    eng::GameObject* r = c.Spawn("Siege/RocketSoldier", {0, 0.05f, 45});
    c.t.Seconds(10);
    const float d = city_test::Distance(r, c.hero());
    EXPECT_LE(d, RPGEnemyCtrl::kFitDis);
    EXPECT_GE(d, RPGEnemyCtrl::kFitDis - 4.f); // a second's walk past it at most
    eng::Transform& mouth = *r->transform().Find("Launcher/Mouth");
    int most = 0;
    for (int f = 0; f < 60; ++f) {
        c.t.Frames(1);
        most = std::max(most, mouth.childCount());
    }
    EXPECT_GE(most, 1); // a rocket on its way
}

TEST(CitySiege, WhileAWingmanFliesTheGunmansShotsHitItAndTheHeroLosesNothing) {
    Siege c;
    eng::GameObject* wingman = c.Target("Wingman", {2, 3, 0}, "LiaoJi");
    GameManager::Instance()->liaoJiList.emplace_back(wingman);
    c.Spawn("Siege/Gunman", {0, 0.05f, 10});
    const auto drops = c.Watch(6);
    EXPECT_TRUE(drops.empty());
    EXPECT_GE(c.probe.Count(wingman, Msg::BeAttack), 4);
    EXPECT_EQ(c.Taken(wingman), c.Hits(wingman)); // one point a shot
}

TEST(CitySiege, AGunmanFallsAsItStoodOrSlumpsWhereItCrouchedAndTheKillRaisesTheCrime) {
    for (EnemyFitType type : {EnemyFitType::蹲下, EnemyFitType::站立}) {
        Siege c;
        eng::GameObject* g = c.Spawn("Siege/Gunman", {0, 0.05f, 8});
        c.t.Seconds(2.5); // standing still in its range
        g->GetComponent<NormalEnemyCtrl>()->enemyFitType = type;
        const float crime = c.Crime();
        eng::Ref<eng::GameObject> body(g);
        c.t.Send(g, Msg::BeAttack, 100);
        c.t.Seconds(1);
        auto* anim = g->GetComponent<eng::Animator>();
        EXPECT_EQ(anim->GetFloat("DieType"), type == EnemyFitType::蹲下 ? 3.f : 1.f);
        EXPECT_EQ(anim->GetCurrentStateInfo().name, type == EnemyFitType::蹲下 ? "CrouchDie" : "Die");
        EXPECT_GT(c.Crime(), crime);
        EXPECT_EQ(GameManager::Instance()->cirmeValue, 1);
        const auto drops = c.Watch(2);
        EXPECT_TRUE(drops.empty()); // the dead shoot no more
        c.t.Seconds(1.5);
        EXPECT_FALSE(body.alive()); // gone four seconds after
    }
}

TEST(CitySiege, TheHerosPunchesKillAGunmanInThreeBlows) {
    Siege c;
    eng::GameObject* g = c.Spawn("Siege/Gunman", {0, 0.05f, 2});
    c.t.Seconds(1.5);
    auto* gunman = g->GetComponent<NormalEnemyCtrl>();
    for (int blow = 0; blow < 3 && gunman->HP > 0; ++blow) {
        c.hulk()->OnFitClick();
        c.t.Seconds(0.8);
    }
    EXPECT_GT(g->GetComponent<eng::Animator>()->GetFloat("DieType"), 0.f);
}

TEST(CitySiege, AnArmouredCarFiresBurstsFifteenTicksQuietThenThirtyFourOfFire) {
    Siege c;
    c.Spawn("Siege/ArmoredCar", {0, 0.1f, 20});
    const auto drops = c.Watch(6);
    ASSERT_FALSE(drops.empty());
    // The bar shows after a second; the first fifteen ticks of 0.05 s are quiet.
    EXPECT_GE(drops.front().at, 1.f + 15 * ArmoredCarEnemyCtrl::kTick);
    for (const auto& x : drops) EXPECT_EQ(x.points, 1);
    // Between bursts a pause of fifteen ticks or more; within one, a point every two ticks or so.
    std::vector<std::vector<Siege::Drop>> bursts(1);
    for (size_t i = 0; i < drops.size(); ++i) {
        if (i && drops[i].at - drops[i - 1].at >= 15 * ArmoredCarEnemyCtrl::kTick) bursts.emplace_back();
        bursts.back().push_back(drops[i]);
    }
    ASSERT_GE(bursts.size(), 2u);
    const auto& first = bursts.front();
    EXPECT_GE(first.size(), 10u);
    EXPECT_LE(first.size(), 18u); // thirty-four ticks with a cooldown of 0.1 s
}

TEST(CitySiege, AnArmouredHelicopterFliesInToFortyHoversAndFiresFromWithinOneHundredTwenty) {
    Siege c;
    eng::GameObject* h = c.Spawn("Siege/ArmoredHelicopter", {0, 12, 160});
    EXPECT_TRUE(c.Watch(1.5).empty()); // far off, and its first second
    c.t.Seconds(8);
    const glm::vec3 at = h->transform().position(), hero = c.hero()->transform().position();
    const float flat = glm::length(glm::vec2(at.x - hero.x, at.z - hero.z));
    EXPECT_LE(flat, 40.5f);
    EXPECT_GE(flat, 38.f);
    EXPECT_NEAR(at.y, 12, 0.01f); // it keeps its height
    const auto drops = c.Watch(3);
    EXPECT_GE(drops.size(), 12u);
    EXPECT_EQ(Points(drops), float(drops.size()));
    // Killed: it goes at once, its wreck burns a while, and the crime rises.
    const float crime = c.Crime();
    eng::Ref<eng::GameObject> heli(h);
    c.t.Send(h, Msg::BeAttack, 100);
    c.t.Frames(2);
    EXPECT_FALSE(heli.alive());
    EXPECT_GT(c.Crime(), crime);
}

TEST(CitySiege, TheTanksTurretFollowsTheHeroItsBarrelKeepsItsPitchLimitsAndItsShellCostsFifty) {
    Siege c;
    eng::GameObject* tank = c.Spawn("Siege/Tank", {0, 0.1f, 7});
    auto* t = tank->GetComponent<TankVehicle>();
    c.t.Seconds(1);
    // The hero off to the side: the turret turns to him.
    c.Place({7, 0, 7});
    c.t.Seconds(1);
    eng::Transform& turret = t->muzzleHorGameobject->transform();
    EXPECT_GT(glm::dot(turret.forward(), glm::vec3(1, 0, 0)), 0.98f);
    // High over it the barrel lifts no more than twenty degrees; close below its muzzle it dips no more than five.
    eng::Transform& barrel = t->muzzleVerGameobject->transform();
    c.Place({0, 30, 14});
    c.t.Frames(2);
    EXPECT_NEAR(barrel.localEulerAngles().x, -20, 0.5f);
    c.Place({0, 0, 11});
    c.t.Frames(2);
    EXPECT_NEAR(barrel.localEulerAngles().x, 5, 0.5f);
    // In range and in its cone: a shell every four and a half seconds, fifty points each.
    c.Place({0, 0, 1.5f});
    const auto drops = c.Watch(10);
    ASSERT_GE(drops.size(), 2u);
    EXPECT_LE(drops.size(), 3u);
    for (const auto& x : drops) EXPECT_EQ(x.points, TankVehicle::kShellDamage);
    EXPECT_NEAR(drops[1].at - drops[0].at, 4.5f, 0.2f);
    // Out of range (ten), nothing.
    c.Place({0, 0, 7 - 11.f});
    c.t.Seconds(5);
    EXPECT_TRUE(c.Watch(5).empty());
}

TEST(CitySiege, ATankShellingABreakableBuildingInTheWayBreaksItUntilItLosesTrackOfTheHero) {
    Siege c;
    c.Place({0, 0, 0.5f});
    eng::GameObject* wall = c.Target("Building", {0, 2, 3}, "BuildingCanBroken");
    wall->AddComponent<eng::BoxCollider>()->SetSize({6, 4, 0.5f});
    c.Spawn("Siege/Tank", {0, 0.1f, 9});
    const auto drops = c.Watch(7); // the tank's tracking counts up a frame at a time from 10 to 250: eight seconds
    const int early = c.probe.Count(wall, Msg::Broken);
    EXPECT_GE(early, 1);
    c.t.Seconds(2);
    const int tracked = c.probe.Count(wall, Msg::Broken);
    c.t.Seconds(10);
    EXPECT_EQ(c.probe.Count(wall, Msg::Broken), tracked); // track lost: nothing more is broken
    EXPECT_TRUE(drops.empty()); // the building took the shells, not the hero
}

TEST(CitySiege, ATankTouchingAnotherNearerTheHeroWaitsBehindIt) {
    Siege c;
    eng::GameObject* front = c.Spawn("Siege/Tank", {0, 0.1f, 36});
    eng::GameObject* back = c.Spawn("Siege/Tank", {0, 0.1f, 40.5f});
    const float gap = front->transform().position().z - back->transform().position().z;
    c.t.Seconds(5); // two seconds out of reach, then both come on
    EXPECT_LT(front->transform().position().z, 35.f); // the front one came on
    EXPECT_GT(back->transform().position().z - front->transform().position().z, -gap + 0.3f); // the back one waited
}

TEST(CitySiege, TheTankSmokesBurnsAndBlowsUpLeavingItsExplosionAndTheCrime) {
    Siege c;
    eng::GameObject* tank = c.Spawn("Siege/Tank", {0, 0.1f, 20});
    c.t.Seconds(1);
    auto shown = [&](const char* path) { return tank->transform().Find(path)->gameObject()->activeSelf(); };
    c.t.Send(tank, Msg::BeAttack, 30);
    EXPECT_TRUE(shown("Expore/Smoke"));
    EXPECT_FALSE(shown("Expore/Fire"));
    c.t.Send(tank, Msg::BeAttack, 30);
    EXPECT_TRUE(shown("Expore/Fire"));
    const float crime = c.Crime();
    eng::Ref<eng::GameObject> alive(tank);
    c.t.Send(tank, Msg::BeAttack, 40);
    c.t.Frames(2);
    EXPECT_FALSE(alive.alive());
    eng::GameObject* explo = c.t->Find("/Explo");
    ASSERT_TRUE(explo);
    EXPECT_TRUE(explo->activeSelf());
    EXPECT_GT(c.Crime(), crime);
    EXPECT_EQ(GameManager::Instance()->cirmeValue, 5);
    EXPECT_TRUE(GameManager::Instance()->gameObjectsE.empty());
}

TEST(CitySiege, ASentryWakesWithinTenGoesAfterTheHeroStopsSixOffAndIsUpAgainTenSecondsAfterItFalls) {
    Siege c;
    eng::GameObject* s = c.Spawn("Siege/Sentry", {0, 0.05f, 14});
    c.t.Seconds(4);
    EXPECT_NEAR(s->transform().position().z, 14, 0.1f); // fourteen off: it stands its watch
    c.Place({0, 0, 5});                                  // nine off
    c.t.Seconds(6);
    const float d = city_test::Distance(s, c.hero());
    EXPECT_LE(d, EnemyCtrl::kStopDis + 0.5f);
    EXPECT_GE(d, EnemyCtrl::kStopDis - 4.f); // a second's walk past its stop at most
    // Felled: its bar empties, and ten seconds on it is full again.
    eng::Transform& fill = *s->transform().Find("BloodTrans/Fill");
    c.t.Send(s, Msg::BeAttack, 100);
    EXPECT_EQ(fill.localScale().x, 0);
    c.t.Seconds(9.5);
    EXPECT_EQ(fill.localScale().x, 0);
    c.t.Seconds(1);
    EXPECT_EQ(fill.localScale().x, 100);
    c.t.Send(s, Msg::BeAttack, 40);
    EXPECT_EQ(fill.localScale().x, 60); // with a hundred
}

TEST(CitySiege, ARagdollsLimbsAreOffWhileItStandsAndHeldAndPassedThroughOnceItIsUpAgain) {
    Siege c;
    eng::GameObject* body = c.t->CreateObject("Body");
    auto* own = body->AddComponent<eng::BoxCollider>();
    eng::GameObject* arm = c.t->CreateObject("Arm");
    arm->transform().SetParent(&body->transform());
    auto* limb = arm->AddComponent<eng::Rigidbody>();
    auto* limbCollider = arm->AddComponent<eng::BoxCollider>();
    auto* ragdoll = body->AddComponent<::BaseEnemy>();
    ragdoll->InitRagdoll();
    ASSERT_EQ(ragdoll->ragdollRigidbodys.size(), 1u); // the limb, not the body's own
    EXPECT_FALSE(limbCollider->enabled());
    ragdoll->EnableRagdoll();
    EXPECT_TRUE(own->enabled()); // until the frame's end
    c.t.Frames(1);
    EXPECT_FALSE(own->enabled());
    ragdoll->DisableRagdoll();
    EXPECT_TRUE(limb->isKinematic());
    EXPECT_TRUE(limbCollider->isTrigger());
    EXPECT_TRUE(own->enabled());
    c.t.Frames(1);
    EXPECT_FALSE(own->enabled());
}

namespace {
// What a run's dumps say: the live siege enemies of a kind, a component's fields on an object.
nlohmann::json ReadDump(const std::string& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    nlohmann::json j;
    if (in) in >> j;
    return j;
}
const nlohmann::json* Fields(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path)
            for (const auto& c : o["components"])
                if (c["type"] == type) return &c["fields"];
    return nullptr;
}
std::vector<int> Gunmen(const nlohmann::json& dump) { // the HP of each, roots only ("/Gunman_1", ...)
    std::vector<int> hp;
    for (const auto& o : dump["objects"])
        if (const std::string path = o["path"]; path.rfind("/Gunman_", 0) == 0 && path.find('/', 1) == std::string::npos)
            for (const auto& c : o["components"])
                if (c["type"] == "NormalEnemyCtrl") hp.push_back(c["fields"]["HP"]);
    return hp;
}
} // namespace

TEST(CitySiege, ByKeysFromTheBootSceneIntoTheFirstSiegeLevelWhereGunmenShootAndTheHeroPunchesThemDeadByKeysAndPad) {
    eng::test::BootRun r;
    const std::string dir = (std::filesystem::temp_directory_path() / ("city-siege-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    eng::input::InputSystem::Of(r.t.world());
    r.Play("city_siege_fight.replay", dir);
    const auto start = ReadDump(dir + "/start.json"), keys = ReadDump(dir + "/keys.json"), fought = ReadDump(dir + "/fought.json");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(start["scene"], "FreeModeGame");
    EXPECT_EQ(start["assets"]["MangerVars"]["fields"]["GameType"], 1);
    EXPECT_EQ(start["assets"]["MangerVars"]["fields"]["storyGameLV"], 0);
    const auto* gm = Fields(start, "/Managers", "GameManager");
    ASSERT_TRUE(gm);
    EXPECT_EQ((*gm)["guiltyLv"], 1);
    EXPECT_EQ(Gunmen(start), (std::vector<int>{100, 100})); // the first level's two
    auto health = [](const nlohmann::json& dump) {
        const auto* f = Fields(dump, "/Canvas/MainUI/HpBack/HpFile", "eng.ui.Image");
        return f ? float((*f)["fillAmount"]) : 1.f;
    };
    auto crime = [](const nlohmann::json& dump) {
        const auto* f = Fields(dump, "/Canvas/MainUI/CrimeValue/CrimeFile", "eng.ui.Image");
        return f ? float((*f)["fillAmount"]) : 0.f;
    };
    EXPECT_LT(health(start), 1.f);             // they shot him
    EXPECT_LT(health(fought), health(start));  // and went on
    EXPECT_EQ((*Fields(keys, "/Managers", "GameManager"))["cirmeValue"], 1);   // one punched dead by keys,
    EXPECT_EQ((*Fields(fought, "/Managers", "GameManager"))["cirmeValue"], 2); // the other by the pad
    EXPECT_GT(crime(fought), crime(start));
    const auto hp = Gunmen(fought);
    EXPECT_EQ(std::count_if(hp.begin(), hp.end(), [](int h) { return h > 0; }), 2); // and two more sent (the dead lie a while)
}
