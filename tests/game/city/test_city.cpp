// The city scene as generated: the strong hero's movement, fights, carrying, cars, skills, the HUD and
// the reward panels, each played in the authored scene.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/control/DrivableCar.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Effects.h"
#include "engine/render/Renderer.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/EffectCtrl.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/heroes/HoldObject.h"
#include "game/freemode/heroes/HulkEventCtrl.h"
#include "game/freemode/heroes/MouseAim.h"
#include "game/freemode/heroes/RocketMoce.h"
#include "game/freemode/world/ParkedCar.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"
#include "game/freemode/world/CityEdge.h"
#include "game/freemode/world/MainUI.h"
#include "game/freemode/panels/RankUPPanel.h"
#include "kit/TestWorld.h"

using namespace Modularity;

namespace {

// Counts the damage an object receives.
class DamageProbe : public eng::Component {
    HC_COMPONENT(DamageProbe)
public:
    // The sum and the number of blows are kept apart, so a test can tell one blow of 300 from two
    // of 150.
    int taken = 0;
    int hits = 0;
    void BeAttack(int d) { taken += d, hits += 1; }
    // Registers the method under the message's name, which is how a "BeAttack" sent to the object
    // finds it.
    static void Describe(eng::TypeBuilder<DamageProbe>& t) { t.op("BeAttack", &DamageProbe::BeAttack); }
};
HC_REGISTER(DamageProbe, eng::Component)

struct City {
    eng::test::TestWorld t;
    City() {
        // The type is made known before Probe() adds it to an object.
        eng::Register<DamageProbe>();
        // Tests that reload the city or go home from it change to other scenes by name, so those
        // scenes are listed before the first load.
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        t.Load("FreeModeGame");
        t.Frames(20); // the HUD's start-up and the first registry sort
        hero_ = t->FindWithTag("Player");
    }
    eng::Ref<eng::GameObject> hero_; // kept: tag searches do not see it while it sits in a car
    Gamemanager* gm() { return Gamemanager::Instance(); }
    // The reference is taken once, after the first load. A test that makes the city load again has
    // to find the new hero by its tag, as the defeat test does.
    eng::GameObject* hero() { return hero_.get(); }
    HulkEventCtrl* hulk() { return hero()->GetComponent<HulkEventCtrl>(); }
    PlayerMoveCtrl* move() { return hero()->GetComponent<PlayerMoveCtrl>(); }
    PlayerSkillCtrlBase* skills() { return hero()->GetComponent<PlayerSkillCtrlBase>(); }
    eng::Animator* anim() { return hero()->GetComponent<eng::Animator>(); }
    ::MainUI* hud() { return t->Find("MainUI")->GetComponent<::MainUI>(); }
    ManagerVars& vars() { return *GameManager::Instance()->manager; }
    eng::ui::Button* button(const std::string& path) {
        // Find by path gives null for an object that is hidden, so a button under a closed panel
        // comes back as null. Tests use the same rule to ask whether a panel is showing.
        eng::GameObject* o = t->Find(path);
        return o ? o->GetComponent<eng::ui::Button>() : nullptr;
    }
    void Click(const std::string& path) {
        auto* b = button(path);
        // The ASSERT ends Click() alone, not the calling test, but the failure is recorded with
        // the path that was not found.
        ASSERT_TRUE(b) << path;
        b->InvokeClick();
    }
    // Puts the hero down at a point (on the street level), facing yaw degrees.
    void Place(glm::vec3 p, float yaw = 0) {
        hero()->transform().SetPosition(p);
        hero()->transform().SetEulerAngles({0, yaw, 0});
        // Makes physics take the moved transform now, so ground checks and overlaps do not work
        // with the old position.
        eng::Physics::SyncTransforms();
    }
    // A bare object with a tag and a DamageProbe, without collider or behaviour. It stays where it
    // is put, and what is sent to it can be counted exactly.
    eng::GameObject* Probe(const std::string& name, glm::vec3 at, const char* tag = "Enemy") {
        eng::GameObject* o = t->CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(at);
        o->AddComponent<DamageProbe>();
        return o;
    }
    void UnlockSkills() {
        // Changes the data alone. Buttons already drawn as locked need InintJiNenngBtnAll() before
        // they show it.
        for (auto& s : vars().playerInfo.skillS) s.islock = false;
    }
    // The nearest parked car and the point just outside its door.
    eng::GameObject* NearestCar() {
        // Sorting comes first: GetCar() takes the front of the list, which before a sort is just
        // the order in which cars were added.
        gm()->ArrCarLists();
        return gm()->GetCar();
    }
};

float Distance(eng::GameObject* a, eng::GameObject* b) {
    return glm::distance(a->transform().position(), b->transform().position());
}

} // namespace

// ---- the scene as generated -----------------------------------------------------------------------------

TEST(CityScene, HoldsTheCityTheHeroTheCameraRigAndTheHud) {
    City c;
    ASSERT_TRUE(c.hero());
    EXPECT_EQ(c.hero()->name(), "绿巨人");
    // The layer is set by the scene file and named in code, so a change to one side without the
    // other is caught here.
    EXPECT_EQ(c.hero()->layer(), PlayerMoveCtrl::kHeroLayer);
    EXPECT_EQ(c.gm()->player.get(), c.hero());
    EXPECT_EQ(c.t->FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_GE(c.t->Find("City")->transform().childCount(), 36); // at least 6 x 6 blocks
    EXPECT_GE(c.t->FindGameObjectsWithTag("Building").size(), 80u);
    EXPECT_GE(c.gm()->carList.size(), 20u); // the parked cars registered themselves
    for (const char* path : {"/Canvas/MainUI/Jinneg_Btn/JinegBtn/FitBtn", "/Canvas/MainUI/Jinneg_Btn/JinegBtn/WuDi",
                             "/Canvas/MainUI/Jinneg_Btn/JinegBtn/FitGround", "/Canvas/MainUI/Jinneg_Btn/JinegBtn/JiGuang",
                             "/Canvas/MainUI/Jinneg_Btn/JinegBtn/DuckHole", "/Canvas/MainUI/CoinBack/CoinCount",
                             "/Canvas/MainUI/RoleRole", "/Canvas/MainUI/CrimeValue", "/Camera Track Targets", "/Main Camera",
                             "/Spawners/AiBornCenter/Traffic_NPC", "/Spawners/AiBornCenter/Traffic_Car",
                             "/Spawners/TanksBorn/BornTrans_1", "/Spawners/TanksBorn/BornTrans_2", "/RoadPoints/Loops"})
        EXPECT_TRUE(c.t->Find(path)) << path;
    // The HUD shows itself after registering; the other panels registered hidden.
    EXPECT_TRUE(c.t->Find("/Canvas/MainUI"));
    // Null here means hidden, not absent: other tests open both panels by these same paths.
    EXPECT_FALSE(c.t->Find("/Canvas/LevelUpPanel"));
    EXPECT_FALSE(c.t->Find("/Canvas/SetPanel"));
    EXPECT_EQ(c.t->Find("/Canvas/MainUI/CoinBack/CoinCount")->GetComponent<eng::ui::Text>()->text,
              std::to_string(c.vars().playerInfo.playerCoin));
    // The rank-up panel's first showing at scene start took slot 2 and it hid again.
    EXPECT_EQ(c.t->FindObjectOfType<RankUPPanel>(true)->id, 2);
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
    // Ground under the camera on layer 10, and the streets are walkable for the enemies to come.
    eng::RaycastHit hit;
    // The ray starts 50 above a street point and may travel 100, so it reaches the ground at 0
    // with room to spare.
    ASSERT_TRUE(eng::Physics::Raycast({2, 50, 2}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.gameObject->layer(), 10);
}

TEST(CityScene, NavigationMeshCoversTheStreets) {
    City c;
    ASSERT_TRUE(eng::NavMesh::Bake());
    glm::vec3 on;
    EXPECT_TRUE(eng::NavMesh::SamplePosition({0, 0, 0}, on, 1));
    std::vector<glm::vec3> path;
    // A crossing far from the origin, so the path has to run through many streets, and a break in
    // the mesh between blocks would show.
    const glm::vec3 far = c.t->Find("/RoadPoints/Crossings/Cross_6_6")->transform().position();
    EXPECT_TRUE(eng::NavMesh::CalculatePath({0, 0, 0}, far, path));
}

// ---- the free-mode manager -------------------------------------------------------------------------------

TEST(CityManager, RegistriesKeepTheNearestFirstAndEachObjectOnce) {
    City c;
    Gamemanager* gm = c.gm();
    c.Place({0, 0, 0});
    // Distances of 9, 2 and 5 from the hero, added out of order, so that a list left unsorted
    // cannot pass by chance.
    auto* far = c.Probe("Far", {9, 0, 0});
    auto* near = c.Probe("Near", {2, 0, 0});
    auto* mid = c.Probe("Mid", {0, 0, -5});
    gm->enemyList.clear();
    gm->AddEnemy(far);
    // The second add of the same object is ignored, which keeps one enemy from being listed twice.
    gm->AddEnemy(far);
    EXPECT_EQ(gm->enemyList.size(), 1u);
    gm->ArrEnemyLists(); // one entry: nothing to do
    gm->AddEnemy(near);
    gm->RemoveEnemy(mid); // absent: nothing
    EXPECT_EQ(gm->GetEnemy(), far); // not sorted yet
    // Frames are a thirtieth of a second, so 16 of them are 0.53 s, just past the half-second
    // timer.
    c.t.Frames(16);                 // the half-second sort
    EXPECT_EQ(gm->GetEnemy(), near);
    gm->AddEnemy(mid);
    gm->ArrEnemyLists();
    ASSERT_EQ(gm->enemyList.size(), 3u);
    // Expected order by distance: 2, 5, 9. The middle one lies at z = -5, so it is distance that
    // counts and not the side.
    EXPECT_EQ(gm->enemyList[0].get(), near);
    EXPECT_EQ(gm->enemyList[1].get(), mid);
    EXPECT_EQ(gm->enemyList[2].get(), far);
    // Equal distances keep their order.
    auto* twinA = c.Probe("TwinA", {0, 0, 4});
    auto* twinB = c.Probe("TwinB", {4, 0, 0});
    std::vector<eng::Ref<eng::GameObject>> twins{twinB, twinA};
    // Both twins are 4 away. Were equal items swapped, the front target could jump back and forth
    // from one sort to the next.
    Gamemanager::SortByDistance(twins, {0, 0, 0});
    EXPECT_EQ(twins[0].get(), twinB);
    // A destroyed car at the front is skipped and dropped.
    gm->carList.clear();
    gm->AddCar(near);
    gm->AddCar(far);
    c.t->Destroy(near);
    // The frame lets the destruction take effect. Until then the list's front still points to a
    // living object.
    c.t.Frames(1);
    EXPECT_EQ(gm->GetCar(), far);
    EXPECT_EQ(gm->carList.size(), 1u);
}

TEST(CityManager, TheNearestEnemyInViewIsPublishedAsTheAimTarget) {
    City c;
    c.Place({0, 0, 0});
    // Three places to tell the rules apart: 4 behind, 15 ahead and 90 ahead. The first two lookups
    // must refuse the near one for its side and the far one for its distance.
    auto* behind = c.Probe("Behind", {0, 0, -4});
    auto* ahead = c.Probe("Ahead", {1, 0, 15});
    auto* farAhead = c.Probe("Far", {0, 0, 90});
    c.gm()->AddEnemy(behind);
    c.gm()->AddEnemy(farAhead);
    c.t.Frames(16);
    EXPECT_FALSE(c.gm()->GetZhunXingEnemy()); // behind the camera, or beyond reach
    c.gm()->AddEnemy(ahead);
    c.t.Frames(16);
    EXPECT_EQ(c.gm()->GetZhunXingEnemy(), ahead);
    c.t->Destroy(ahead);
    // After the target is destroyed, the next refresh must leave no target, even though two other
    // enemies are still in the list.
    c.t.Frames(16);
    EXPECT_FALSE(c.gm()->outEnemy.alive());
}

TEST(CityManager, HitPointsStayInsideTheirRangeAndCrimeLevelNotBelowZero) {
    City c;
    Gamemanager* gm = c.gm();
    EXPECT_EQ(gm->playerData.HP, 1000);
    // A loss of -50 is a gain: 1050 is cut to the maximum of 1000. The loss of 2000 after it stops
    // at 0 and does not go to -1000.
    EXPECT_EQ(gm->HpLess(-50), 1000);
    EXPECT_EQ(gm->HpLess(2000), 0);
    gm->cirmalLv = 2;
    // 2 - 5 would be -3, and the level is held at 0.
    EXPECT_EQ(gm->GetCirmalLv(5), 0);
}

TEST(CityManager, PlayTimeIsReportedOnceAndCountsStoryPeriods) {
    City c;
    Gamemanager* gm = c.gm();
    EXPECT_EQ(gm->playCount(), 1);
    c.t->SendApplicationPause(true);
    EXPECT_TRUE(gm->reported());
    // Mobile systems often pause an app and then quit it, so both moments may come for one
    // session. The flag set by the first is what holds the second back.
    c.t->SendApplicationQuit(); // the second moment sends nothing more (the flag stays)
    EXPECT_TRUE(gm->reported());
    // Story mode counts started 20 s periods: 45 s of play reads 3.
    c.vars().GameType = 2;
    eng::GameObject* o = c.t->CreateObject("Story manager");
    // The scene's own manager goes first, and the frame completes its removal, so the new one
    // starts with the story type already set and does not meet the old one.
    c.t->Destroy(gm->gameObject());
    c.t.Frames(1);
    auto* story = o->AddComponent<Gamemanager>();
    c.t.Seconds(45);
    // Periods begin at 0, 20 and 40 s. At 45 s the third has begun, so the count is 3 and not the
    // 2 that are complete.
    EXPECT_EQ(story->playCount(), 3);
}

// ---- movement and falling ------------------------------------------------------------------------------------

TEST(CityMovement, TheStickTurnValueFollowsItsDirection) {
    // Mixed directions give a straight one too: (0.5, 0.9) is 0 and not the true angle of about 29
    // degrees, and (0.3, -0.5) is -180. The value chooses a turn, it does not measure one.
    struct Case { float x, y, dir; } cases[] = {{0, 1, 0}, {1, 0, 90}, {-1, 0, -90}, {0.3f, -0.5f, -180}, {0.5f, 0.9f, 0}};
    for (auto& k : cases) EXPECT_FLOAT_EQ(PlayerMoveCtrl::TurnValue(k.x, k.y), k.dir) << k.x << "," << k.y;
}

TEST(CityMovement, TheStickMovesTheHeroRelativeToTheCameraAndTurnsIt) {
    City c;
    c.Place({0, 0, 0});
    // Move() is called before each frame, as the stick does while held. Twenty frames are two
    // thirds of a second, so passing z = 10 needs at least 15 units a second.
    for (int k = 0; k < 20; ++k) c.move()->Move(0, 1, 0), c.t.Frames(1);
    const glm::vec3 p = c.hero()->transform().position();
    EXPECT_GT(p.z, 10); // the camera looks along +z at the start
    EXPECT_NEAR(p.x, 0, 0.5);
    c.move()->Move(0, 1, 0);
    EXPECT_FLOAT_EQ(c.anim()->GetFloat("Speed"), 2);
    c.move()->Move(1, 0, 0); // right turns the hero to face +x
    // The turn is read without a frame in between: Move() itself must have set the yaw.
    EXPECT_NEAR(c.hero()->transform().eulerAngles().y, 90, 1);
    c.move()->Move(0, 0, 0);
    EXPECT_FLOAT_EQ(c.anim()->GetFloat("Speed"), 0);
    // The invincible dash runs at "Speed" 4; moving ends a running laser.
    c.gm()->wuDiTime = true;
    // The flag and its remaining time are both set, as both must be cleared: a time left at 5
    // could keep the laser's end waiting after the hero has moved.
    c.gm()->isLayzer = true;
    c.skills()->layzerTime = 5;
    c.move()->Move(0, 1, 0);
    EXPECT_FLOAT_EQ(c.anim()->GetFloat("Speed"), 4);
    EXPECT_FALSE(c.gm()->isLayzer);
    EXPECT_EQ(c.skills()->layzerTime, 0);
}

TEST(CityMovement, TheHeroFallsAndLandsAndIsSnappedOntoGroundJustBelow) {
    City c;
    c.Place({0, 0.3f, 0}); // 0.3 above the street: snapped at the next physics step
    c.t.Frames(2);
    EXPECT_NEAR(c.hero()->transform().position().y, 0, 0.01);
    EXPECT_FALSE(c.move()->fallDown);
    // Twelve units is far too high for the snap, so the hero must go through the falling state and
    // its animation.
    c.Place({0, 12, 0});
    c.t.Frames(3);
    EXPECT_TRUE(c.move()->fallDown);
    EXPECT_TRUE(c.anim()->GetBool("Fall"));
    float lowest = 12;
    // At most 150 frames, 5 s. A hero who never lands ends the loop and fails the check below,
    // where an open loop would hang.
    for (int k = 0; k < 150 && c.move()->fallDown; ++k) {
        c.t.Frames(1);
        // The lowest point of the whole fall is kept, since a hero who dips through the street and
        // is pushed back up would look right at the end.
        lowest = std::min(lowest, c.hero()->transform().position().y);
    }
    EXPECT_FALSE(c.move()->fallDown);
    EXPECT_FALSE(c.anim()->GetBool("Fall"));
    EXPECT_NEAR(c.hero()->transform().position().y, 0, 0.05);
    EXPECT_GE(lowest, -0.05f); // it did not fall through the street
}

// ---- the city's edge ----------------------------------------------------------------------------------------

// Half the ground's extent, as the generator wrote it for the edge watch.
glm::vec2 GroundHalf(City& c) { return c.t->FindObjectOfType<CityEdge>()->halfSize; }

TEST(CityEdge, HoldingTheStickTowardsAnEdgeForThirtySecondsStopsTheHeroAtTheWall) {
    // axis picks the coordinate the stick works on, 0 for x and 2 for z, and sign says which way.
    // The starts at 150 leave a shorter run to the wall.
    struct Case { glm::vec2 stick; glm::vec3 start; int axis; float sign; };
    for (const Case& k : {Case{{1, 0}, {150, 0, 0}, 0, 1}, Case{{-1, 0}, {-150, 0, 0}, 0, -1},
                          Case{{0, 1}, {0, 0, 150}, 2, 1}, Case{{0, -1}, {0, 0, -150}, 2, -1}}) {
        City c;
        const glm::vec2 half = GroundHalf(c);
        c.Place(k.start);
        // 30 frames a second for 30 s, 900 in all, most of them spent pushing against the wall.
        for (int f = 0; f < 30 * 30; ++f) {
            c.move()->Move(k.stick.x, k.stick.y, 0);
            c.t.Frames(1);
            const glm::vec3 p = c.hero()->transform().position();
            // Checked in each frame, not at the end, because the edge watch puts a hero who got
            // out back on a street and would hide the escape.
            ASSERT_LT(std::fabs(p.x), half.x) << "frame " << f << " stick " << k.stick.x << "," << k.stick.y;
            ASSERT_LT(std::fabs(p.z), half.y) << "frame " << f;
            ASSERT_GT(p.y, -0.5f) << "frame " << f;
        }
        const glm::vec3 p = c.hero()->transform().position();
        // Multiplying by the sign turns a position at the west or south wall into a positive
        // distance, so one comparison serves all four cases.
        EXPECT_GT(k.sign * p[k.axis], half.x - 6) << "it ran to the wall";
        EXPECT_NEAR(p.y, 0, 0.3);
    }
}

TEST(CityEdge, ACarDrivenAtTheEdgeStopsAtTheWallWithTheHeroInside) {
    City c;
    const glm::vec2 half = GroundHalf(c);
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    // Put out at x = 150 and turned to +x, so holding one key is enough to reach the wall, without
    // steering.
    car->transform().SetPosition({150, 0.9f, 0});
    car->transform().SetEulerAngles({0, 90, 0}); // facing +x, the east wall
    eng::Physics::SyncTransforms();
    c.t.Frames(2);
    // The car is handed to the manager directly. No door prompt is needed, as the subject here is
    // the wall.
    c.gm()->driveCar = car;
    c.hulk()->OnDriveBtnClick();
    ASSERT_TRUE(c.gm()->isDriving);
    c.t->input().SetKey("w", true);
    float farthest = 0;
    for (int f = 0; f < 30 * 12; ++f) {
        c.t.Frames(1);
        const glm::vec3 p = car->transform().position();
        // The greatest x is kept, since the car may bounce back from the wall and end the 12 s
        // farther in.
        farthest = std::max(farthest, p.x);
        ASSERT_LT(p.x, half.x) << "frame " << f;
        ASSERT_GT(p.y, -2.f) << "frame " << f;
    }
    c.t->input().SetKey("w", false);
    EXPECT_GT(farthest, half.x - 10); // it got to the wall
    c.hulk()->OnDriveExcitBtnClick();
    c.t.Frames(10);
    // The exit point depends on the car, which now stands at the wall, so getting out must not put
    // the hero beyond the ground.
    EXPECT_LT(std::fabs(c.hero()->transform().position().x), half.x);
    EXPECT_GT(c.hero()->transform().position().y, -0.5f);
}

TEST(CityEdge, WhatEndsOffTheGroundIsPutBackOnTheNearestStreetCrossing) {
    City c;
    const glm::vec2 half = GroundHalf(c);
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    // past the wall, and far below the street
    struct Case { eng::GameObject* o; glm::vec3 at; };
    // The hero and the car each go through both ways of being lost: 8 units past the ground's
    // edge, and deep under the street while still within its outline.
    for (const Case& k : {Case{c.hero(), {half.x + 8, 0, 20}}, Case{c.hero(), {10, -40, 10}},
                          Case{car, {-half.x - 8, 0.9f, -30}}, Case{car, {0, -291, 0}}}) {
        k.o->transform().SetPosition(k.at);
        eng::Physics::SyncTransforms();
        // Five frames are allowed for the edge watch to notice and act.
        c.t.Frames(5);
        const glm::vec3 p = k.o->transform().position();
        EXPECT_LT(std::fabs(p.x), half.x) << k.o->name();
        EXPECT_LT(std::fabs(p.z), half.y) << k.o->name();
        EXPECT_GT(p.y, -0.5f) << k.o->name();
        c.t.Frames(60); // and it stays on the street
        // Two seconds later the object must be at street height: above -0.5, so it did not sink
        // again, and below 3, so it was not left hanging or thrown up.
        EXPECT_GT(k.o->transform().position().y, -0.5f) << k.o->name();
        EXPECT_LT(k.o->transform().position().y, 3.f) << k.o->name();
    }
}

TEST(CityMovement, DrivingOrFallingWithoutInputSwitchesTheCollidersOff) {
    City c;
    auto* cc = c.hero()->GetComponent<eng::CharacterController>();
    // Sets the flag alone, without a car, so the effect of Move() on the controller can be seen by
    // itself.
    c.gm()->isDriving = true;
    c.move()->Move(0, 0, 0);
    EXPECT_FALSE(cc->enabled());
    // A push of 0.1 is enough to turn the controller back on, so the test is for no input at all
    // and not for a small one.
    c.move()->Move(0.1f, 0, 0); // any input keeps it on
    EXPECT_TRUE(cc->enabled());
    c.gm()->isDriving = false;
}

// ---- fights ----------------------------------------------------------------------------------------------------

TEST(CityFight, PressesKeepOneComboWindowThatClosesASecondAfterTheLast) {
    City c;
    HulkEventCtrl* h = c.hulk();
    h->OnFitClick();
    EXPECT_TRUE(h->isNextFit);
    // The animator's FitIndex is a value of its own: it is 3 after the first press, while fitIndex
    // on the controller reaches 3 with the third.
    EXPECT_EQ(c.anim()->GetInteger("FitType"), 1);
    EXPECT_EQ(c.anim()->GetInteger("FitIndex"), 3);
    c.t.Seconds(0.5);
    h->OnFitClick();
    c.t.Seconds(0.5);
    h->OnFitClick(); // 1 s after the first press, still the same window
    EXPECT_TRUE(h->isNextFit);
    EXPECT_EQ(h->fitIndex, 3);
    // The last press was at 1.0 s. At 1.8 the window is still open, at 2.2 it is closed, so the
    // second counts from the last press and not from the first.
    c.t.Seconds(0.8);
    EXPECT_TRUE(h->isNextFit);
    c.t.Seconds(0.4);
    EXPECT_FALSE(h->isNextFit);
    EXPECT_EQ(c.anim()->GetInteger("FitType"), 0);
    // Both animator values must return to 0 with the flag, or the next punch would start from the
    // middle of the old combo.
    EXPECT_EQ(c.anim()->GetInteger("FitIndex"), 0);
    EXPECT_EQ(h->isFit, 0);
}

TEST(CityFight, BlowsLandOnTheClipEventAndReachFartherWithAnObjectInHand) {
    City c;
    c.Place({0, 0, 0});
    // The parked cars are taken off the list, since a blow may go to a car and one of them could
    // receive what is meant for the soldier.
    c.gm()->carList.clear();
    auto* enemy = c.Probe("Soldier", {0, 0, 2.5f});
    c.gm()->AddEnemy(enemy);
    c.hulk()->OnFitClick();
    // Nothing is dealt on the press itself. The damage comes from an event inside the punch clip,
    // so the clip has to play up to it.
    c.t.Seconds(0.5); // the punch clip's blow event
    EXPECT_EQ(enemy->GetComponent<DamageProbe>()->taken, c.hulk()->attackIdamage);
    // Enemy at 7 and car at 3: the unarmed blow hits the car.
    enemy->transform().SetPosition({0, 0, 7});
    auto* car = c.Probe("Car", {3, 0, 0}, "Car");
    c.gm()->AddCar(car);
    // Called directly, without waiting for a clip. The soldier's count stays at the 1 from before,
    // and the car's goes from 0 to 1.
    c.hulk()->AttackEnemy();
    EXPECT_EQ(enemy->GetComponent<DamageProbe>()->hits, 1);
    EXPECT_EQ(car->GetComponent<DamageProbe>()->hits, 1);
    // Carrying doubles the reach: the enemy at 5 is hit.
    enemy->transform().SetPosition({0, 0, 5});
    c.hulk()->fitType = FitType::持有道具;
    // The car still stands at 3, nearer than the soldier at 5. With the longer reach the soldier
    // is in range, and he takes the blow.
    c.hulk()->AttackEnemy();
    EXPECT_EQ(enemy->GetComponent<DamageProbe>()->hits, 2);
}

// ---- carrying and throwing --------------------------------------------------------------------------------------

TEST(CityCarry, ABinInReachIsPickedUpCarriedAndThrownAndItFliesAndLands) {
    City c;
    // The bin nearest the origin, and the hero just in front of it.
    eng::GameObject* bin = nullptr;
    // Goes through the carriable objects and keeps the one nearest the origin whose name begins
    // with "Bin": rfind with position 0 matches at the start of the name and nowhere else.
    for (auto* tag : c.t->FindObjectsOfType<ArticalTag>())
        if (tag->gameObject()->name().rfind("Bin", 0) == 0 &&
            (!bin || glm::length(tag->transform().position()) < glm::length(bin->transform().position())))
            bin = tag->gameObject();
    ASSERT_TRUE(bin);
    const glm::vec3 at = bin->transform().position();
    const glm::vec3 fwd = bin->transform().forward(); // props face the street
    // Stands 1.6 units out on the bin's street side, with the yaw turned back towards it. For a
    // bin facing +z the direction is (0, -1), which is 180 degrees.
    c.Place({at.x + fwd.x * 1.6f, 0.25f, at.z + fwd.z * 1.6f}, glm::degrees(std::atan2(-fwd.x, -fwd.z)));
    c.t.Frames(3);
    HoldObject* hold = c.hulk()->holdObject.get();
    ASSERT_TRUE(hold);
    // The bin is offered simply because the hero stands at it. Nothing has been pressed yet.
    EXPECT_EQ(hold->BeGrabable.get(), bin);
    EXPECT_TRUE(c.hud()->canGet);
    c.Click("/Canvas/MainUI/Jinneg_Btn/CatchBtn");
    EXPECT_TRUE(c.t->Find("/Canvas/MainUI/Jinneg_Btn/ThrowBtn"));
    c.t.Seconds(1);
    EXPECT_EQ(hold->HasGrabable.get(), bin);
    // Carrying is done by parenting: the bin hangs from the hand's point and moves with it.
    EXPECT_EQ(bin->transform().parent(), &c.hulk()->catchTargetPos->transform());
    EXPECT_FLOAT_EQ(c.anim()->GetFloat("IdleType"), 1);
    // Carrying, the blow reach is doubled.
    EXPECT_EQ(c.hulk()->fitType, FitType::持有道具);
    // Asks later whether the bin still exists. The plain pointer cannot tell that once the object
    // has been destroyed.
    eng::Ref<eng::GameObject> thrown(bin);
    const glm::vec3 from = c.hero()->transform().position();
    c.Click("/Canvas/MainUI/Jinneg_Btn/ThrowBtn");
    c.t.Seconds(0.6); // the throw clip's release
    ASSERT_TRUE(thrown.alive());
    EXPECT_FALSE(hold->HasGrabable.alive());
    EXPECT_TRUE(thrown->GetComponent<ArticalTag>()->isFit);
    // The flight is followed frame by frame, because its highest point lies somewhere in the
    // middle and the bin is removed soon after.
    float top = 0, far = 0;
    for (int k = 0; k < 30 && thrown.alive(); ++k) {
        c.t.Frames(1);
        if (!thrown.alive()) break;
        const glm::vec3 p = thrown->transform().position();
        top = std::max(top, p.y);
        // Measured over the ground only, so the height of the throw does not pass for distance.
        far = std::max(far, glm::distance(glm::vec2(p.x, p.z), glm::vec2(from.x, from.z)));
    }
    EXPECT_GT(top, 1.6f);  // it flew up
    EXPECT_GT(far, 6.f);   // and forward
    c.t.Seconds(1.5);
    EXPECT_FALSE(thrown.alive()); // gone 1.4 s after the throw
}

TEST(CityCarry, AThrownObjectHurtsEnemiesAndCarsWhileArmed) {
    City c;
    auto* enemy = c.Probe("Soldier", {0, 0, 0});
    auto* car = c.Probe("Van", {0, 0, 0}, "Car");
    auto* other = c.Probe("Lamp", {0, 0, 0}, "Untagged");
    auto* bin = c.t->FindObjectOfType<ArticalTag>();
    // Tried before arming, and checked through the sum below: had this hit counted, the soldier
    // would have twice kEnemyDamage.
    bin->Hit(enemy); // not armed
    bin->isFit = true;
    bin->Hit(enemy);
    bin->Hit(car);
    bin->Hit(other);
    // Enemy and car have separate amounts, chosen by the tag of what was hit. The untagged lamp
    // takes nothing from the same armed object.
    EXPECT_EQ(enemy->GetComponent<DamageProbe>()->taken, ArticalTag::kEnemyDamage);
    EXPECT_EQ(car->GetComponent<DamageProbe>()->taken, ArticalTag::kCarDamage);
    EXPECT_EQ(other->GetComponent<DamageProbe>()->hits, 0);
}

TEST(CityCarry, ThePickUpButtonWithNothingInReachOffersTheCarrySkill) {
    City c;
    c.Place({0, 0, 0});
    c.t.Frames(2);
    // The button does two things. With an object in reach it would pick it up, so the test first
    // makes sure that there is none.
    ASSERT_FALSE(c.hud()->canGet);
    c.Click("/Canvas/MainUI/Jinneg_Btn/CatchBtn");
    auto* rank = c.t->Find("/Canvas/GameWinrPanel");
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->GetComponent<RankUPPanel>()->id, 4);
    // The offer stops the clock while it is open, and its close button must start it again, or the
    // city would stay frozen.
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 0);
    c.Click("/Canvas/GameWinrPanel/CloseBtn");
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
}

// ---- cars ----------------------------------------------------------------------------------------------------------

TEST(CityCar, WhileDrivingThePickUpAndThrowButtonsAreGoneAndTheirKeysDoNothing) {
    City c;
    eng::input::InputSystem::Of(c.t.world()); // keys press the HUD's buttons as in the window
    auto& in = c.t->input();
    eng::GameObject* car = c.NearestCar();
    ASSERT_TRUE(car);
    const glm::vec3 door = car->GetComponent<eng::DrivableCar>()->doorTransform().position();
    // Only x and z come from the door: the hero stands on the street, at height 0, whatever height
    // the door point has.
    c.Place({door.x, 0, door.z});
    c.t.Frames(3);
    c.Click("/Canvas/MainUI/EnterDrive/DriveBtn");
    ASSERT_TRUE(c.gm()->isDriving);
    EXPECT_FALSE(c.t->Find("/Canvas/MainUI/Jinneg_Btn/CatchBtn"));
    for (const char* key : {"e", "q"}) {
        in.SetKey(key, true);
        c.t.Frames(1);
        // A key bound to a button acts on its release, so the release and the frames after it are
        // part of each press.
        in.SetKey(key, false);
        c.t.Frames(2);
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
    // Read before the wrecking, so the hero can be sent to where the door was.
    const glm::vec3 door = car->GetComponent<eng::DrivableCar>()->doorTransform().position();
    c.t.Send(car, Msg::BeAttack, 1000);
    ASSERT_TRUE(car->GetComponent<ParkedCar>()->wrecked);
    for (const char* part : {"Body", "Cabin"}) {
        // The parts' own colours are read. A sum of red, green and blue below 0.5 out of 3 is
        // nearly black.
        const glm::vec4 col = car->transform().Find(part)->gameObject()->GetComponent<eng::Renderer>()->color;
        EXPECT_LT(col.x + col.y + col.z, 0.5f) << part;
    }
    c.Place({door.x, 0, door.z});
    c.t.Frames(3);
    EXPECT_FALSE(c.t->Find("/Canvas/MainUI/EnterDrive")); // no prompt at its door
    EXPECT_NE(c.gm()->driveCar.get(), car);
    c.gm()->driveCar = car; // even asked straight
    // The second way in: even with the car already set as the one to drive, the button must refuse
    // it and leave the hero standing outside.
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
    // The manager's driveCar is set by nearness to the door, and the prompt's button uses it. The
    // two are checked together, since a prompt without a car would do nothing.
    EXPECT_EQ(c.gm()->driveCar.get(), car);
    c.Click("/Canvas/MainUI/EnterDrive/DriveBtn");
    EXPECT_TRUE(c.gm()->isDriving);
    // The hero's object is switched off for the drive, so lookups by tag miss him. That is why the
    // test keeps a reference to him.
    EXPECT_FALSE(c.hero()->activeSelf());
    EXPECT_TRUE(seat->enabled());
    auto* cam = c.t->Find("/Main Camera");
    // Two cameras share one object. The walking one is turned off while the car camera has a
    // target, otherwise both would move it in the same frame.
    EXPECT_FALSE(cam->GetComponent<eng::CameraBrain>()->enabled());
    EXPECT_EQ(cam->GetComponent<eng::CarFollowCamera>()->target.get(), car);
    EXPECT_FALSE(c.t->Find("/Canvas/MainUI/Jinneg_Btn"));
    EXPECT_TRUE(c.t->Find("/Canvas/MainUI/DriveUI"));
    // Drive forward for two seconds.
    const glm::vec3 start = car->transform().position();
    c.t->input().SetKey("w", true);
    c.t.Seconds(2);
    c.t->input().SetKey("w", false);
    // Distance from the start and not a direction, since the car's heading depends on how it was
    // parked.
    EXPECT_GT(glm::distance(start, car->transform().position()), 4.f);
    c.Click("/Canvas/MainUI/DriveDownBtn");
    c.t.Frames(10);
    EXPECT_FALSE(c.gm()->isDriving);
    EXPECT_TRUE(c.hero()->activeSelf());
    EXPECT_FALSE(seat->enabled());
    EXPECT_TRUE(cam->GetComponent<eng::CameraBrain>()->enabled());
    // The target must be cleared on leaving, not just the brain turned on, or the car camera would
    // go on following the empty car.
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
    // Thirty units on both axes is about 42 away from the door, well out of its range.
    c.Place({door.x + 30, 0, door.z + 30});
    c.t.Frames(3);
    EXPECT_FALSE(c.gm()->driveCar.alive());
    EXPECT_FALSE(c.t->Find("/Canvas/MainUI/EnterDrive"));
    // Dashing into a car's door hurts the car.
    const int before = car->GetComponent<ParkedCar>()->blood;
    c.gm()->wuDiTime = true;
    c.Place({door.x, 0, door.z});
    c.t.Frames(3);
    // At least one dash blow is required, but more are allowed, as the touch lasts over several
    // frames.
    EXPECT_LE(car->GetComponent<ParkedCar>()->blood, before - HulkEventCtrl::kDashDamage);
}

// ---- skills --------------------------------------------------------------------------------------------------------

TEST(CitySkills, TheDashLastsTenSecondsAndRecoveryHealsInFiftySteps) {
    City c;
    c.skills()->OnWuDiBtnClick();
    EXPECT_TRUE(c.gm()->wuDiTime);
    // Checked on both sides of the 10 s: still on at 9.8, over at 10.2.
    c.t.Seconds(9.8);
    EXPECT_TRUE(c.gm()->wuDiTime);
    c.t.Seconds(0.4);
    EXPECT_FALSE(c.gm()->wuDiTime);
    GameManager* g = GameManager::Instance();
    g->blood = 500;
    // One step is a fiftieth of what is missing: (1000 - 500) / 50 = 10. With nothing missing it
    // is 0.
    EXPECT_EQ(PlayerSkillCtrlBase::RecoverStep(1000, 500), 10);
    EXPECT_EQ(PlayerSkillCtrlBase::RecoverStep(1000, 1000), 0);
    c.skills()->OnGiftRecower();
    EXPECT_EQ(g->blood, 510); // the first heal at once
    c.t.Seconds(2.5);
    EXPECT_GT(g->blood, 510);
    // After 2.5 s the health is between start and full, which shows that it rises in steps over
    // time and not in one jump.
    EXPECT_LT(g->blood, 1000);
    c.t.Seconds(3);
    EXPECT_EQ(g->blood, 1000);
}

TEST(CitySkills, TheHeadLaserHurtsTheFirstTargetInViewTenAFrameForTenSeconds) {
    City c;
    // Leaves the two probes as the only cars the laser can choose from.
    c.gm()->carList.clear();
    c.Place({0, 0, 0});
    c.t.Frames(3);
    // In front of the camera and within 20 of the hero.
    auto* ahead = c.Probe("Ahead", {0, 0, 8}, "Car");
    auto* behind = c.Probe("Behind", {0, 0, -8}, "Car");
    c.gm()->AddCar(ahead);
    c.gm()->AddCar(behind);
    c.skills()->OnLayZerClick();
    c.t.Frames(30);
    const int hits = ahead->GetComponent<DamageProbe>()->hits;
    // Thirty frames, with two allowed for the laser to start, so nearly each frame must land a
    // hit.
    EXPECT_GE(hits, 28);
    // Ties the sum to the count, so the damage per hit stays the same from the first frame to the
    // last.
    EXPECT_EQ(ahead->GetComponent<DamageProbe>()->taken, hits * PlayerSkillCtrlBase::kHeadLaserDamage);
    EXPECT_EQ(behind->GetComponent<DamageProbe>()->hits, 0);
    EXPECT_TRUE(c.skills()->isHeadLayer);
    c.t.Seconds(10);
    EXPECT_FALSE(c.skills()->isHeadLayer);
    // Aiming is turned on for the laser's time only. Left on, it would go on steering the hero's
    // aim after the beam is gone.
    EXPECT_FALSE(c.hero()->GetComponent<MouseAim>()->enabled());
    const int all = ahead->GetComponent<DamageProbe>()->hits;
    c.t.Frames(10);
    EXPECT_EQ(ahead->GetComponent<DamageProbe>()->hits, all); // over
}

TEST(CitySkills, TheBlackHoleCatchesCarsWithinFiftyAndCrushesThem) {
    City c;
    c.gm()->carList.clear();
    c.Place({0, 0, 0});
    // About 14 units from the hero, inside the 50, while the other car at 80 is outside.
    auto* nearCar = c.Probe("Near", {10, 0, 10}, "Car");
    auto* farCar = c.Probe("Far", {80, 0, 0}, "Car");
    c.gm()->AddCar(nearCar);
    c.gm()->AddCar(farCar);
    c.skills()->InitDarkHole();
    c.t.Seconds(1.1);
    // The position is taken after 1.1 s, not at the cast, so the movement measured is the pull of
    // a hole already open.
    const glm::vec3 start = nearCar->transform().position();
    c.t.Seconds(1);
    EXPECT_GT(glm::distance(start, nearCar->transform().position()), 0.5f); // drawn in
    c.t.Seconds(2.2);
    // Exactly one portion of damage: the hole crushes a caught car once and does not hurt it in
    // each frame.
    EXPECT_EQ(nearCar->GetComponent<DamageProbe>()->taken, PlayerSkillCtrlBase::kBlackHoleDamage);
    EXPECT_EQ(farCar->GetComponent<DamageProbe>()->hits, 0);
    eng::Ref<eng::GameObject> caught(nearCar);
    // The probe's counts are read before this wait, since the car is destroyed by the end of it.
    c.t.Seconds(1.5);
    EXPECT_FALSE(caught.alive()); // shrunk away with the hole
}

TEST(CitySkills, TheGroundPoundHurtsWhatStandsInItsAreaAndIsGoneAfterThreeSeconds) {
    City c;
    c.Place({0, 0, 0});
    auto* car = c.NearestCar();
    const glm::vec3 at = car->transform().position();
    // Moved 2.5 units back along z and turned to yaw 0, so the car stands straight ahead, inside
    // the pound's area.
    c.Place({at.x, 0, at.z - 2.5f}, 0);
    const int before = car->GetComponent<ParkedCar>()->blood;
    c.skills()->OnFitGroundClick();
    c.t.Frames(8);
    // The area deals 150 and a car takes it twice over: 300 less than before.
    EXPECT_EQ(car->GetComponent<ParkedCar>()->blood, before - 2 * 150); // cars take twice the area's damage
    EXPECT_EQ(c.t->FindObjectsOfType<EffectCtrl>().size(), 1u);
    c.t.Seconds(3.1);
    // The effect object has to remove itself, otherwise each use would leave one more in the
    // scene.
    EXPECT_EQ(c.t->FindObjectsOfType<EffectCtrl>().size(), 0u);
}

TEST(CitySkills, SuperPowerAndTheSuperLaserSetTheirFlagsForTheirTime) {
    City c;
    PlayerSkillCtrlBase* s = c.skills();
    s->OnGiftSuperPower();
    EXPECT_TRUE(c.gm()->wuDi);
    EXPECT_EQ(s->fitLV, 2);
    // The power starts full: the current value equals the total.
    EXPECT_EQ(s->fitPowerTotal, s->fitPower);
    EXPECT_TRUE(c.t->Find("/绿巨人/SuperPower"));
    c.t.Seconds(10.2);
    EXPECT_FALSE(c.gm()->wuDi);
    EXPECT_EQ(s->fitLV, 0);
    // The glow under the hero must go together with the flags, after the same 10 s.
    EXPECT_FALSE(c.t->Find("/绿巨人/SuperPower"));
    s->InitSuperLayzerSkill();
    EXPECT_TRUE(s->lockFit);
    // Made while lockFit is set. Had it started a second run, the locks checked at the end could
    // be held longer than the first run needs.
    s->InitSuperLayzerSkill(); // a second request while locked does nothing
    c.t.Seconds(0.5);
    EXPECT_TRUE(c.gm()->isLayzer);
    c.move()->Move(0, 1, 0); // moving ends it at the next step
    c.t.Seconds(0.2);
    EXPECT_FALSE(c.gm()->isLayzer);
    EXPECT_FALSE(s->lockFit);
    // All three have to be released when the laser is broken off early, as any one left set would
    // keep the hero or the HUD blocked.
    EXPECT_FALSE(c.gm()->lockSecoundUI);
}

TEST(CitySkills, TheEnergyBallChargesOnceAndFliesAtTheAimTarget) {
    City c;
    c.Place({0, 0, 0});
    PlayerSkillCtrlBase* s = c.skills();
    s->OnGiftAirburstBomb();
    s->OnGiftAirburstBomb(); // a second request while charging makes no second ball
    ASSERT_TRUE(s->yuanQidan.alive());
    EXPECT_TRUE(s->lockFit);
    // The search includes inactive objects, so a second ball that was made but kept hidden would
    // be counted too.
    EXPECT_EQ(c.t->FindObjectsOfType<RocketMoce>(true).size(), 1u);
    // Kept by the test, because the controller lets go of its own reference when the ball is
    // launched.
    eng::Ref<eng::GameObject> ball = s->yuanQidan;
    EXPECT_NEAR(s->yuanQiDanPos.z, 10, 0.01); // no aim target: ten ahead of the hero
    c.t.Seconds(1.1);
    ASSERT_TRUE(ball.alive());
    EXPECT_FALSE(s->yuanQidan.alive());
    // The ball has no parent once in flight. Still hanging from the hero, it would turn and move
    // along with him.
    EXPECT_EQ(ball->transform().parent(), nullptr);
    c.t.Seconds(1.1);
    // The lock outlasts the launch: at 1.1 s the ball is away, and by 2.2 s the hero is free
    // again.
    EXPECT_FALSE(s->lockFit);
}

TEST(CitySkills, RocketsAndWingmenLaunchFromTheirPoints) {
    City c;
    PlayerSkillCtrlBase* s = c.skills();
    s->OnFeiDanSkill();
    EXPECT_TRUE(s->isRocket);
    // One request fires four rockets. The number is still four after the second call, where an
    // accepted one would have made eight.
    EXPECT_EQ(c.t->FindObjectsOfType<RocketMoce>().size(), 4u);
    s->OnFeiDanSkill(); // ignored during a salvo
    EXPECT_EQ(c.t->FindObjectsOfType<RocketMoce>().size(), 4u);
    c.t.Seconds(3.1);
    EXPECT_FALSE(s->isRocket);
    s->specialSkillType = SpecialSkillType::机器人;
    c.t.Seconds(4.5);
    // At one wingman a second, 4.5 s is time for four, one for each slot.
    EXPECT_EQ(c.gm()->liaoJiList.size(), 4u); // one a second into the four slots
    for (auto& slot : s->rebortClass.liaoJiTrans) EXPECT_TRUE(slot.isInit);
}

// ---- the HUD -----------------------------------------------------------------------------------------------------

TEST(CityHud, ALockedSkillOpensItsOfferAndAnUnlockedOneCoolsDown) {
    City c;
    // Set here, so the test does not depend on what the configuration has for slot 0, the slot
    // behind this button.
    c.vars().playerInfo.skillS[0].islock = true;
    c.Click("/Canvas/MainUI/Jinneg_Btn/JinegBtn/WuDi");
    auto* rank = c.t->Find("/Canvas/GameWinrPanel");
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->GetComponent<RankUPPanel>()->id, 0);
    c.Click("/Canvas/GameWinrPanel/CloseBtn");
    c.UnlockSkills();
    // Needed after the change to the data, as it redraws the buttons as unlocked.
    c.hud()->InintJiNenngBtnAll();
    auto* btn = c.button("/Canvas/MainUI/Jinneg_Btn/JinegBtn/WuDi");
    EXPECT_FLOAT_EQ(btn->gameObject()->GetComponent<eng::ui::CanvasGroup>()->alpha, 1);
    c.Click("/Canvas/MainUI/Jinneg_Btn/JinegBtn/WuDi");
    EXPECT_TRUE(c.gm()->wuDiTime);
    auto* ice = c.t->Find("/Canvas/MainUI/Jinneg_Btn/JinegBtn/WuDi/IceFile")->GetComponent<eng::ui::Image>();
    EXPECT_FALSE(btn->interactable);
    // 25 frames leave the shade at half and 51 clear it, so the cooldown takes about 50 frames, or
    // 1.7 s.
    c.t.Frames(25);
    EXPECT_NEAR(ice->fillAmount, 0.5f, 0.05f);
    EXPECT_FALSE(btn->interactable);
    c.t.Frames(26);
    EXPECT_TRUE(btn->interactable);
    // The shade and the button must finish together, so the button is not pressed while it still
    // looks covered.
    EXPECT_NEAR(ice->fillAmount, 0, 1e-4);
}

TEST(CityHud, CrimeMeterClearCrimeAndTheRunSpeedSwitch) {
    EXPECT_FLOAT_EQ(::MainUI::CrimeFill(2, 5), 0.5f);
    EXPECT_FLOAT_EQ(::MainUI::CrimeFill(5, 0), 1.f);
    City c;
    auto* soldier = c.Probe("Soldier", {5, 0, 5});
    auto* bystander = c.Probe("Bystander", {6, 0, 5});
    // The same tag as the soldier but marked as an NPC: the mark alone must spare him when the
    // enemies are cleared.
    bystander->AddComponent<ArticalTag>()->isNPC = true;
    // One coin short of the price of 1000, so the click must neither charge nor hurt anyone.
    c.vars().playerInfo.playerCoin = 999;
    c.Click("/Canvas/MainUI/ClearCrimeBtn");
    EXPECT_EQ(soldier->GetComponent<DamageProbe>()->hits, 0);
    c.vars().playerInfo.playerCoin = 1000;
    GameManager::Instance()->cirmeLV = 3;
    c.Click("/Canvas/MainUI/ClearCrimeBtn");
    EXPECT_EQ(c.vars().playerInfo.playerCoin, 0);
    // The soldier is removed by ordinary damage of 1000, sent as a blow, and the crime level falls
    // from 3 to 0 with the same click.
    EXPECT_EQ(soldier->GetComponent<DamageProbe>()->taken, 1000);
    EXPECT_EQ(bystander->GetComponent<DamageProbe>()->hits, 0);
    EXPECT_EQ(GameManager::Instance()->cirmeLV, 0);
    // A value outside the pair the switch uses. The first click brings it to 4 and the next to 8.
    c.move()->speed = 6;
    c.Click("/Canvas/MainUI/SpeedSwichBtn");
    EXPECT_EQ(c.move()->speed, 4);
    c.Click("/Canvas/MainUI/SpeedSwichBtn");
    EXPECT_EQ(c.move()->speed, 8);
}

TEST(CityHud, TheMessageBoardDropsAMessageWhileShowing) {
    City c;
    c.hud()->MessionUIShow("Patrol the area");
    c.hud()->MessionUIShow("Save the hostages");
    auto* info = c.t->Find("/Canvas/MainUI/MessionBord/Info")->GetComponent<eng::ui::Text>();
    // The second message is dropped, not queued: once the board is free, a third one shows at once
    // and the lost one never comes up.
    EXPECT_EQ(info->text, "Patrol the area");
    c.t.Seconds(2.7);
    EXPECT_FALSE(c.hud()->messionShow);
    c.hud()->MessionUIShow("Patrol the next area");
    EXPECT_EQ(info->text, "Patrol the next area");
}

TEST(CityHud, SettingsPauseTheCityAndHomeLeadsToTheMenuWhileReloadReopensTheCity) {
    City c;
    c.Click("/Canvas/MainUI/SetBtn");
    EXPECT_TRUE(c.t->Find("/Canvas/SetPanel"));
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 0);
    // The settings are open and the clock is stopped at this point, and the reload has to work
    // even so.
    c.Click("/Canvas/MainUI/ReloadBtn");
    c.t.Frames(2);
    EXPECT_EQ(c.t->activeScene().name, "FreeModeGame");
    // The path is looked up anew, since the button of the first city went with its scene.
    c.Click("/Canvas/MainUI/SetBtn");
    c.Click("/Canvas/SetPanel/HomeBtn");
    c.t.Frames(3);
    EXPECT_EQ(c.t->activeScene().name, "ManueScence");
    // The settings stopped the clock before Home was pressed, and the menu must not start frozen.
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
}

// ---- the camera -----------------------------------------------------------------------------------------------------

TEST(CityCamera, DragsTurnTheTargetOutsideTheDeadZoneInsideThePitchLimits) {
    // Pitch and yaw are handed in by reference and carried from call to call, so each expected
    // value below builds on the one before.
    float rx = 6, ry = 0;
    ViewTurn::Turn(0.1f, 0.1f, false, false, 1, {-27, 20}, rx, ry);
    EXPECT_EQ(ry, 0);
    EXPECT_EQ(rx, 6);
    ViewTurn::Turn(1, 0, false, false, 1, {-27, 20}, rx, ry);
    // One unit of drag turns 4.5 degrees. Under a laser it is 4.5 / 9 = 0.5, which brings the yaw
    // to 5.
    EXPECT_FLOAT_EQ(ry, 4.5f);
    ViewTurn::Turn(1, 0, true, false, 1, {-27, 20}, rx, ry); // nine times slower under a laser
    EXPECT_FLOAT_EQ(ry, 5.f);
    ViewTurn::Turn(0, 5, false, false, 0, {-27, 20}, rx, ry); // blockY 0 locks the pitch
    EXPECT_EQ(rx, 6);
    // The pitch stops at the lower limit of -27, and the returned distance follows it: -27 + 40 =
    // 13.
    EXPECT_FLOAT_EQ(ViewTurn::Turn(0, -40, false, false, 1, {-27, 20}, rx, ry), -27 + 40); // tilted to the limit
    EXPECT_EQ(rx, -27);
    // In flight the same pitch gives a distance of 30 in place of 13.
    EXPECT_FLOAT_EQ(ViewTurn::Turn(0, 0, false, true, 1, {-27, 20}, rx, ry), 30); // in flight
    City c;
    auto* target = c.t->Find("/Camera Track Targets");
    c.t->input().pointer.drag(c.t->Find("/Canvas/MainUI/CameraArea"), {100, 0});
    c.t.Frames(2);
    // The same turn through the real drag area: 100 pixels give 45 degrees, ten times the turn of
    // one unit above.
    EXPECT_NEAR(target->GetComponent<CamFloowTarget>()->rotateY, 45, 1e-3);
    // The camera's target rides 1.6 above the hero's feet, about at the head, and follows him
    // exactly.
    EXPECT_NEAR(glm::distance(target->transform().position(), c.hero()->transform().position() + glm::vec3(0, 1.6f, 0)), 0, 0.01);
}

TEST(CityCamera, TheFollowCameraCatchesUpFromFarAndSnapsWhenClose) {
    City c;
    eng::GameObject* cam = c.t->CreateObject("Follow cam");
    auto* follow = cam->AddComponent<CameraFollow>();
    follow->fllowTarget = c.hero();
    follow->fllowTime = 5;
    c.t.Frames(1);
    // The hero stands still from here on, so the goal stays the same for both frames measured
    // below.
    const glm::vec3 goal = follow->DesiredPosition();
    cam->transform().SetPosition(goal + glm::vec3(25, 0, 0));
    c.t.Frames(1);
    // From 25 away one frame covers 5 units and leaves 20. The next frame goes the whole remaining
    // way at once.
    EXPECT_NEAR(glm::distance(cam->transform().position(), goal), 20, 0.01);
    c.t.Frames(1);
    EXPECT_NEAR(glm::distance(cam->transform().position(), goal), 0, 0.01);
}

// ---- experience and rewards -------------------------------------------------------------------------------------------

TEST(CityRewards, ExperiencePastTenRaisesTheLevelAndTheLevelUpPanelPays) {
    City c;
    auto& p = c.vars().playerInfo;
    const int level = p.leve, coins = p.playerCoin;
    // Six of the ten points needed: the level stays, and the bar shows 6 / 10 = 0.6.
    GameManager::Instance()->AddExp(6);
    EXPECT_EQ(p.leve, level);
    c.t.Frames(1);
    EXPECT_FLOAT_EQ(c.t->Find("/Canvas/MainUI/LvTrans/RankFile")->GetComponent<eng::ui::Image>()->fillAmount, 0.6f);
    GameManager::Instance()->AddExp(5);
    EXPECT_EQ(p.leve, level + 1);
    // 6 + 5 = 11 passes ten, and the one point over is not kept for the next level.
    EXPECT_EQ(p.exp, 0);
    ASSERT_TRUE(c.t->Find("/Canvas/LevelUpPanel"));
    // The level's text is drawn by the HUD on its next frame, while the panel is already open.
    c.t.Frames(1);
    EXPECT_EQ(c.t->Find("/Canvas/MainUI/LvTrans/LV")->GetComponent<eng::ui::Text>()->text, "Lv " + std::to_string(level + 1));
    c.Click("/Canvas/LevelUpPanel/GetMoneyBtn");
    EXPECT_EQ(p.playerCoin, coins + 500);
    EXPECT_FALSE(c.t->Find("/Canvas/LevelUpPanel"));
    // Particle systems are searched among active objects, so the effect has to be playing in the
    // scene and not just stored.
    EXPECT_EQ(c.t->FindObjectsOfType<eng::ParticleSystem>().size() > 0, true); // the level-up effect at the hero
}

TEST(CityRewards, TheLevelUpOfferFollowsTheSkillTable) {
    City c;
    auto& p = c.vars().playerInfo;
    // With no slot locked there is nothing to unlock, which the panel reports as -1, and it offers
    // a higher level of a skill instead.
    c.UnlockSkills();
    int lv[] = {3, 1, 1, 2, 4};
    for (size_t k = 0; k < p.skillS.size(); ++k) p.skillS[k].lv = lv[k];
    p.SkillP[0].lv = 3, p.SkillP[1].lv = 2;
    GameManager::Instance()->AddExp(11);
    auto* panel = c.t->Find("/Canvas/LevelUpPanel")->GetComponent<LevelUpPanel>();
    EXPECT_EQ(panel->skilLockIndex, -1);
    // The levels are 3, 1, 1, 2, 4. The lowest, 1, is in slots 1 and 2, and slot 1 wins as the
    // first.
    EXPECT_EQ(panel->skiLevelUpIndex, 1); // lowest level, first on a tie
    // The ordinary skills are searched apart from these: levels 3 and 2 make index 1 the lower
    // one.
    EXPECT_EQ(panel->skiLevelUpPutongIndex, 1);
    EXPECT_TRUE(c.t->Find("/Canvas/LevelUpPanel/GetSkillLevelUp"));
    c.Click("/Canvas/LevelUpPanel/GetSkillLevelUp/GetLevelUpOneBtn");
    EXPECT_EQ(p.skillS[1].lv, 2);
}

TEST(CityRewards, TheRankUpPriceIsTwoThousandPerSlotAndBuysOnlyWithEnoughCoins) {
    City c;
    auto& p = c.vars().playerInfo;
    for (auto& s : p.skillS) s.islock = true;
    p.playerCoin = 5000;
    // The panel is hidden at this time, so the search has to include inactive objects.
    auto* rank = c.t->FindObjectOfType<RankUPPanel>(true);
    EXPECT_EQ(RankUPPanel::Price(0), 2000);
    // The price is 2000 times the slot number plus one: 2000 for slot 0, 10000 for slot 4.
    EXPECT_EQ(RankUPPanel::Price(4), 10000);
    rank->gameObject()->SetActive(true);
    rank->InitShowSkill(2);
    EXPECT_EQ(c.t->Find("/Canvas/GameWinrPanel/Pay")->GetComponent<eng::ui::Text>()->text, "6000");
    // Slot 2 costs 6000 and there are 5000 coins, so the button is off. Slot 1 costs 4000, and the
    // purchase leaves 1000.
    EXPECT_FALSE(c.button("/Canvas/GameWinrPanel/GetBtn")->interactable);
    EXPECT_TRUE(c.t->Find("/Canvas/GameWinrPanel/SkillShowTimeLine/Skill_2"));
    // One preview at a time: the other slot's must be hidden, or the two would play over each
    // other.
    EXPECT_FALSE(c.t->Find("/Canvas/GameWinrPanel/SkillShowTimeLine/Skill_1"));
    rank->InitShowSkill(1);
    EXPECT_TRUE(c.button("/Canvas/GameWinrPanel/GetBtn")->interactable);
    c.Click("/Canvas/GameWinrPanel/GetBtn");
    EXPECT_EQ(p.playerCoin, 1000);
    EXPECT_FALSE(p.skillS[1].islock);
    EXPECT_FALSE(c.t->Find("/Canvas/GameWinrPanel"));
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
    // The HUD's ground-pound button (slot 1) is lit now.
    EXPECT_FLOAT_EQ(c.button("/Canvas/MainUI/Jinneg_Btn/JinegBtn/FitGround")->gameObject()->GetComponent<eng::ui::CanvasGroup>()->alpha, 1);
    // With every skill unlocked the panel hides itself at once.
    for (auto& s : p.skillS) s.islock = false;
    // Opening it is the whole step: with nothing left to sell it closes by itself, and the clock
    // must still run afterwards.
    rank->gameObject()->SetActive(true);
    EXPECT_FALSE(rank->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
}

TEST(CityHud, HealthAtZeroShowsTheDefeatPanelWhichRestartsTheCity) {
    City c;
    GameManager::Instance()->BloodChange(400);
    // 1000 - 400 = 600, shown as 60 percent of the full health.
    EXPECT_EQ(c.t->Find("/Canvas/MainUI/HpBack/HpFile/Text")->GetComponent<eng::ui::Text>()->text, "60%");
    // More than what is left, so the health passes zero in one blow. Defeat must not depend on
    // hitting 0 exactly.
    GameManager::Instance()->BloodChange(2000);
    ASSERT_TRUE(c.t->Find("/Canvas/DefeatPanel"));
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 0);
    c.Click("/Canvas/DefeatPanel/AgaingBtn");
    c.t.Frames(3);
    EXPECT_EQ(c.t->activeScene().name, "FreeModeGame");
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
    // Looked up by tag, as the hero kept in `c` belongs to the city that was just replaced.
    EXPECT_TRUE(c.t->FindWithTag("Player"));
}

TEST(CityControls, TheGamepadRunsPunchesTurnsTheCameraAndTheKeyboardOpensTheSettings) {
    City c;
    auto& in = eng::input::InputSystem::Of(c.t.world());
    c.t.Frames(1);
    // The pad is connected while the scene is running, as when a player plugs one in during a
    // game.
    in.PadAdded(0, "pad");
    const glm::vec3 start = c.hero()->transform().position();
    in.SetPadAxis(0, 1, 1); // left stick up
    c.t.Frames(20);
    // An axis keeps its value until it is set again, so it is returned to 0 before the next
    // control is tried.
    in.SetPadAxis(0, 1, 0);
    c.t.Frames(2);
    EXPECT_GT(glm::distance(start, c.hero()->transform().position()), 10.f);
    in.SetPadButton(0, "x", true);
    c.t.Frames(1);
    in.SetPadButton(0, "x", false);
    c.t.Frames(2); // a mapped button clicks on its release
    // One press on the pad counts as one punch, the same as one click on the attack button.
    EXPECT_EQ(c.hulk()->fitIndex, 1);
    in.SetPadAxis(0, 2, 1); // right stick right
    c.t.Frames(10);
    in.SetPadAxis(0, 2, 0);
    EXPECT_GT(c.t->Find("/Camera Track Targets")->GetComponent<CamFloowTarget>()->rotateY, 20.f);
    c.t->input().SetKey("escape", true);
    c.t.Frames(1);
    c.t->input().SetKey("escape", false);
    c.t.Frames(2);
    EXPECT_TRUE(c.t->Find("/Canvas/SetPanel"));
}

TEST(CityHud, CooldownShadesTakeTheirButtonsShapeAndTheDriveHintKeepsToAnEdge) {
    City c;
    for (const char* b : {"WuDi", "FitGround", "JiGuang", "DuckHole"}) {
        eng::GameObject* btn = c.t->Find(std::string("/Canvas/MainUI/Jinneg_Btn/JinegBtn/") + b);
        ASSERT_TRUE(btn) << b;
        const auto* shape = btn->GetComponent<eng::ui::Image>()->currentSprite();
        ASSERT_TRUE(shape) << b;
        // The shade must use the very sprite of its button, or a round button would be covered by
        // a shade of another shape.
        EXPECT_EQ(btn->transform().Find("IceFile")->gameObject()->GetComponent<eng::ui::Image>()->currentSprite(), shape) << b;
    }
    c.gm()->driveCar = c.NearestCar();
    // Without the hero at the door the prompt is hidden, and the click below would find no button.
    c.Place(c.gm()->driveCar->GetComponent<eng::DrivableCar>()->doorTransform().position());
    c.t.Frames(2);
    c.Click("/Canvas/MainUI/EnterDrive/DriveBtn");
    c.t.Frames(1);
    eng::GameObject* hint = c.t->Find("/Canvas/MainUI/DriveUI/Hint");
    ASSERT_TRUE(hint);
    auto& ui = eng::ui::UiSystem::Of(c.t.world());
    // Rectangles are worked out in the layout pass, so it is run here before the hint's corners
    // are read.
    ui.Layout();
    const auto& r = eng::ui::RectOf(hint);
    const glm::vec2 lo = r.LocalToScreen(r.rect().min), hi = r.LocalToScreen(r.rect().max());
    const float screenH = float(ui.screenSize().y);
    // the car sits in the middle of the picture: the hint keeps close to the top or bottom edge
    const float toEdge = std::min(std::min(lo.y, hi.y), screenH - std::max(lo.y, hi.y));
    // Within an eighth of the screen's height from the nearer edge: 90 pixels on a screen 720
    // high.
    EXPECT_LT(toEdge, screenH / 8) << lo.y << " " << hi.y << " of " << screenH;
}

TEST(CityHud, KeysOfTheHudDoNothingWhileAPanelIsOpenOverIt) {
    City c;
    eng::input::InputSystem::Of(c.t.world()); // keys press the HUD's buttons as in the window
    auto& in = c.t->input();
    // One frame down, then two frames after letting go, as a bound key clicks on its release.
    auto press = [&](const char* key) {
        in.SetKey(key, true);
        c.t.Frames(1);
        in.SetKey(key, false);
        c.t.Frames(2);
    };
    // With the skills locked, their keys would each open an offer. That makes a key that gets
    // through visible as a changed id.
    for (auto& s : c.vars().playerInfo.skillS) s.islock = true;
    press("2"); // the ground pound's offer
    auto* rank = c.t->Find("/Canvas/GameWinrPanel");
    ASSERT_TRUE(rank);
    const int offered = rank->GetComponent<RankUPPanel>()->id;
    EXPECT_EQ(offered, 1);
    // The keys of the other skills and of further HUD buttons. None may exchange the offer or
    // close it.
    for (const char* key : {"3", "4", "1", "e", "j", "r"}) {
        press(key);
        EXPECT_EQ(rank->GetComponent<RankUPPanel>()->id, offered) << key;
        EXPECT_TRUE(rank->activeInHierarchy()) << key;
    }
    const glm::vec3 at = c.hero()->transform().position();
    in.SetKey("w", true); // nor does the stick under the panel run the hero
    // Half a second of running would carry the hero several units, so 0.05 allows for no more than
    // settling.
    c.t.Frames(15);
    in.SetKey("w", false);
    c.t.Frames(2);
    EXPECT_LT(glm::distance(at, c.hero()->transform().position()), 0.05f);
    // The same key has two meanings, and the open panel comes first. Closing both at once, or
    // opening the settings behind the panel, would fail here.
    press("escape"); // the panel's close, not the HUD's settings
    EXPECT_FALSE(c.t->Find("/Canvas/SetPanel"));
    EXPECT_FALSE(c.t->Find("/Canvas/GameWinrPanel"));
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
    press("escape"); // now the HUD's settings
    EXPECT_TRUE(c.t->Find("/Canvas/SetPanel"));
    // With the settings open the skill keys must be as dead as under the offer, so the rule is not
    // tied to one panel.
    for (const char* key : {"2", "3"}) {
        press(key);
        EXPECT_FALSE(c.t->Find("/Canvas/GameWinrPanel")) << key;
    }
}

TEST(CityHud, BothBloodChangesRefreshTheHealthBarAtOnceWithoutWarningsAndNeverBelowZero) {
    City c;
    GameManager* g = GameManager::Instance();
    auto* fill = c.t->Find("/Canvas/MainUI/HpBack/HpFile")->GetComponent<eng::ui::Image>();
    auto* text = c.t->Find("/Canvas/MainUI/HpBack/HpFile/Text")->GetComponent<eng::ui::Text>();
    // A maximum of 300 in place of 1000 shows that the bar divides by this field and not by a
    // fixed number.
    g->defcultBlood = 300;
    struct Case { bool guarded; int blood, change; float fill; const char* text; };
    // Traced with a maximum of 300: 300 - 225 = 75 is a quarter, and 100 + 50 = 150 is half. 100 +
    // 400 is cut to 300, and 20 - 50 = -30 is shown as 0.
    for (const Case& k : {Case{false, 300, 225, 0.25f, "25%"},  // a blow
                          Case{false, 100, -50, 0.5f, "50%"},   // a heal
                          Case{true, 300, 150, 0.5f, "50%"},    // a siege blow
                          Case{true, 100, -400, 1.f, "100%"},   // a heal, kept to the maximum
                          Case{true, 20, 50, 0.f, "0%"}}) {     // the game over leaves it below zero
        g->blood = k.blood;
        // A new capture for each case, so a warning is reported with the case that caused it.
        eng::LogCapture log;
        if (k.guarded) g->GetBloodChange(k.change);
        else g->BloodChange(k.change);
        // at once, not on the HUD's next frame
        EXPECT_FLOAT_EQ(fill->fillAmount, k.fill) << k.blood << " " << k.change;
        EXPECT_EQ(text->text, k.text) << k.blood << " " << k.change;
        EXPECT_FALSE(log.contains("fits no overload")) << log.text();
        // A case that ends in game over stops the clock, so it is set running again before the
        // next one.
        c.t->SetTimeScale(1);
    }
}

TEST(CityHero, BlowsSentToTheHeroTakeTheGlobalBloodUnlessSuperPowerGuardsIt) {
    City c;
    GameManager* g = GameManager::Instance();
    const int blood = g->blood;
    // Sent by its name to the hero's object, the way a soldier's blow arrives, and not through
    // BloodChange() directly.
    c.t.Send(c.hero(), "BeAttack", 100);
    EXPECT_EQ(g->blood, blood - 100);
    EXPECT_TRUE(c.t.log.contains("受到了攻击"));
    c.t.Frames(1); // the HUD was told
    // The expected fill is worked out from the present maximum, so the check holds for whatever
    // health the configuration gives.
    EXPECT_FLOAT_EQ(c.t->Find("/Canvas/MainUI/HpBack/HpFile")->GetComponent<eng::ui::Image>()->fillAmount,
                    float(blood - 100) / float(g->defcultBlood));
    g->wuDi = true;
    c.t.Send(c.hero(), "BeAttack", 100);
    // The same blow again, and the value is still the one after the first: under the guard nothing
    // is taken, not just less.
    EXPECT_EQ(g->blood, blood - 100);
}
