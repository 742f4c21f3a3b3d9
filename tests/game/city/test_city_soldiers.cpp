// The city's foot soldiers: how many the roaming threat keeps by crime level and mode, how they chase,
// keep their distance and stop, how often and how hard they shoot (the HUD's health), and what a kill
// brings (coins in the store, experience, crime on the HUD).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "CityKit.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/physics/CharacterController.h"
#include "game/freemode/world/BornEnemySystem.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/Prop_Money.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/freemode/world/SliodeEnemyCtrl.h"

using namespace Modularity;
using city_test::City;

namespace {

// The soldiers the roaming threat brought: those standing in the open, not under a squad.
std::vector<eng::GameObject*> Roaming(City& c) {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* e : c.t->FindGameObjectsWithTag("Enemy"))
        if (!e->transform().parent() && e->GetComponent<SliodeEnemyCtrl>() && !e->isDestroying()) out.push_back(e);
    return out;
}

// The squads stand still: nothing of theirs in the way of what a test watches.
void QuietSquads(City& c) {
    if (eng::GameObject* squads = c.t->Find("/Spawners/Squads")) squads->SetActive(false);
}

// The city with its squads quiet and the hero at the first crossing.
struct Street : City {
    Street() {
        QuietSquads(*this);
        Place({0, 0, 0});
    }
};

// Chases: runs up to the hero and shoots; Patrols: walks its route (none here) and leaves him be; Stands:
// faces him and shoots from where it stands.
enum class Walk { Chases, Patrols, Stands };

eng::GameObject* Soldier(City& c, glm::vec3 at, Walk walk) {
    auto kind = eng::Resources::Load<eng::Template>("City/Soldier");
    eng::GameObject* s = c.t->Instantiate(*kind, at, glm::quat(1, 0, 0, 0));
    auto* move = s->GetComponent<GroundPosMove>();
    move->isMovePlayer = walk != Walk::Patrols;
    if (walk == Walk::Stands) move->moveSpeed = 0;
    return s;
}

float HudHealth(City& c) { return c.t->Find("/Canvas/MainUI/HpBack/HpFile")->GetComponent<eng::ui::Image>()->fillAmount; }

} // namespace

TEST(CitySoldiers, TheRoamingThreatKeepsItsRowOfSoldiersByCrimeLevelAndMissionModeItsTopRow) {
    struct Case {
        int gameType, crimeLevel;
        size_t soldiers;
        bool flying = false; // the hero in the air keeps vehicles away, not soldiers
    };
    for (const Case k : {Case{2, 0, 0}, Case{2, 1, 2}, Case{2, 3, 4}, Case{2, 5, 6}, Case{3, 0, 7}, Case{2, 2, 3, true}}) {
        City c(k.gameType);
        QuietSquads(c);
        GameManager::Instance()->isFlyStart = k.flying;
        GameManager::Instance()->cirmeLV = k.crimeLevel;
        c.t.Seconds(6);
        EXPECT_EQ(Roaming(c).size(), k.soldiers) << "mode " << k.gameType << " level " << k.crimeLevel;
        if (k.soldiers == 0) continue;
        // One shot dead: the next top-up brings the count back.
        eng::GameObject* one = Roaming(c).front();
        c.t.Send(one, Msg::BeAttack, 100);
        c.t.Frames(10);
        EXPECT_EQ(Roaming(c).size(), k.soldiers - 1);
        c.t.Seconds(6);
        EXPECT_EQ(Roaming(c).size(), k.soldiers) << "mode " << k.gameType << " level " << k.crimeLevel;
    }
}

TEST(CitySoldiers, AChaserRunsUpKeepsItsDistanceStopsAndFollowsWhenTheHeroMovesOff) {
    Street c;
    eng::GameObject* s = Soldier(c, {0, 1, 16}, Walk::Chases);
    auto* move = s->GetComponent<GroundPosMove>();
    c.t.Seconds(12);
    const float d = city_test::Distance(s, c.hero());
    EXPECT_LE(d, move->trackingDis.y + 0.3f); // stopped near the hero...
    EXPECT_GE(d, move->trackingDis.y - 1.5f); // ...at its distance, not on top of him
    const glm::vec3 stood = s->transform().position();
    c.t.Seconds(2);
    EXPECT_LT(glm::distance(stood, s->transform().position()), 0.3f); // standing
    c.Place({0, 0, -14});
    c.t.Seconds(12);
    EXPECT_LE(city_test::Distance(s, c.hero()), move->trackingDis.y + 0.3f);
    // Left far behind (past its hide distance), it goes.
    eng::Ref<eng::GameObject> chaser(s);
    c.Place({0, 0, -14 - move->hideDis - 15});
    c.t.Seconds(1);
    EXPECT_FALSE(chaser.alive());
}

TEST(CitySoldiers, ASoldierInItsBandShootsAboutOnceASecondForFiveToTenOfTheHudsHealth) {
    struct Case {
        float distance;
        bool shoots;
    };
    for (const Case k : {Case{3.0f, true}, Case{4.5f, true}, Case{5.6f, false}}) {
        Street c;
        eng::GameObject* s = Soldier(c, {0, 0.05f, k.distance}, Walk::Stands);
        c.t.Seconds(1);
        std::vector<float> drops;
        float last = HudHealth(c);
        for (int f = 0; f < 300; ++f) { // ten seconds
            c.t.Frames(1);
            const float now = HudHealth(c);
            if (now < last) drops.push_back((last - now) * float(GameManager::Instance()->defcultBlood));
            last = now;
        }
        if (!k.shoots) {
            EXPECT_TRUE(drops.empty()) << k.distance;
            continue;
        }
        EXPECT_GE(drops.size(), 8u) << k.distance;
        EXPECT_LE(drops.size(), 10u) << k.distance;
        for (float d : drops) {
            EXPECT_GE(std::lround(d), 5);
            EXPECT_LE(std::lround(d), 10);
        }
    }
    EXPECT_EQ(SliodeEnemyCtrl::Damage({5, 10}, 0.5f), 8); // 7.5 rounds up
    EXPECT_EQ(SliodeEnemyCtrl::Damage({5, 10}, 0.f), 5);
    EXPECT_EQ(SliodeEnemyCtrl::Damage({5, 10}, 1.f), 10);
}

TEST(CitySoldiers, APunchKillsTheCoinsFlyToTheHeroAndTheHudShowsExperienceAndCrime) {
    Street c;
    c.gm()->carList.clear();
    eng::GameObject* s = Soldier(c, {0, 0.05f, 2}, Walk::Patrols);
    c.t.Seconds(1); // registered
    const int coins = c.vars().playerInfo.playerCoin;
    const int exp = c.vars().playerInfo.exp;
    eng::ui::Image* crime = c.t->Find("/Canvas/MainUI/CrimeValue/CrimeFile")->GetComponent<eng::ui::Image>();
    const float crimeBefore = crime->fillAmount;
    eng::Ref<eng::GameObject> soldier(s);
    c.hulk()->OnFitClick();
    // The blow lands (a hit pause of a few frames first); the body goes; the coins fall and fly to the
    // hero, each heard as it is taken.
    int coinSounds = 0;
    for (int f = 0; f < 84; ++f) {
        const double before = c.t->time().unscaledTime;
        c.t.Frames(1);
        for (const auto& v : eng::audio::AudioSystem::Of(c.t.world()).voices())
            coinSounds += v.clip && v.clip->name == "Coin" && v.started > before;
        if (f == 23) EXPECT_FALSE(soldier.alive());
    }
    EXPECT_EQ(coinSounds, 2);
    const int gained = c.vars().playerInfo.playerCoin - coins;
    EXPECT_GE(gained, 2 * 60); // two coins of 60 .. 120
    EXPECT_LE(gained, 2 * 120);
    EXPECT_EQ(c.t->Find("/Canvas/MainUI/CoinBack/CoinCount")->GetComponent<eng::ui::Text>()->text,
              std::to_string(c.vars().playerInfo.playerCoin));
    EXPECT_EQ(c.vars().playerInfo.exp, exp + 1);
    EXPECT_FLOAT_EQ(c.t->Find("/Canvas/MainUI/LvTrans/RankFile")->GetComponent<eng::ui::Image>()->fillAmount,
                    float(exp + 1) / 10.f);
    EXPECT_GT(crime->fillAmount, crimeBefore);
    EXPECT_EQ(GameManager::Instance()->cirmeValue, 1);
}

TEST(CitySoldiers, CoinsFarFromTheHeroStayWhereTheyLie) {
    Street c;
    const int coins = c.vars().playerInfo.playerCoin;
    eng::GameObject* coin = c.t->Instantiate(*eng::Resources::Load<eng::Template>("City/Coin"), {0, 0.5f, 9},
                                             glm::quat(1, 0, 0, 0));
    c.t.Seconds(2);
    EXPECT_EQ(c.vars().playerInfo.playerCoin, coins);
    EXPECT_FALSE(coin->isDestroying());
    eng::Ref<eng::GameObject> lying(coin);
    c.t.Seconds(9); // a coin lies about for ten seconds
    EXPECT_FALSE(lying.alive());
}

TEST(CitySoldiers, TheHerosDashReachesASoldierThroughItsTrigger) {
    Street c;
    eng::GameObject* s = Soldier(c, {0, 0.05f, 3}, Walk::Stands);
    c.t.Seconds(1);
    eng::Ref<eng::GameObject> soldier(s);
    c.gm()->wuDiTime = true;
    for (int f = 0; f < 30; ++f) {
        c.hero()->GetComponent<eng::CharacterController>()->Move({0, 0, 0.15f});
        c.t.Frames(1);
    }
    EXPECT_FALSE(soldier.alive());
}

TEST(CitySoldiers, ABinThrownOntoASoldierKillsIt) {
    City c;
    QuietSquads(c);
    eng::GameObject* bin = nullptr; // the bin nearest the origin, the hero just in front of it
    for (auto* tag : c.t->FindObjectsOfType<ArticalTag>())
        if (tag->gameObject()->name().rfind("Bin", 0) == 0 &&
            (!bin || glm::length(tag->transform().position()) < glm::length(bin->transform().position())))
            bin = tag->gameObject();
    ASSERT_TRUE(bin);
    const glm::vec3 at = bin->transform().position(), fwd = bin->transform().forward();
    c.Place({at.x + fwd.x * 1.6f, 0.25f, at.z + fwd.z * 1.6f}, glm::degrees(std::atan2(-fwd.x, -fwd.z)));
    c.t.Frames(3);
    c.Click("/Canvas/MainUI/Jinneg_Btn/CatchBtn");
    c.t.Seconds(1);
    ASSERT_EQ(c.hulk()->holdObject->HasGrabable.get(), bin);
    const eng::Transform& h = c.hero()->transform();
    eng::GameObject* s = Soldier(c, h.position() + h.forward() * 3.f, Walk::Patrols);
    eng::Ref<eng::GameObject> soldier(s);
    c.t.Seconds(1);
    const int crime = GameManager::Instance()->cirmeValue;
    c.Click("/Canvas/MainUI/Jinneg_Btn/ThrowBtn");
    c.t.Seconds(1.5);
    EXPECT_FALSE(soldier.alive());
    EXPECT_EQ(GameManager::Instance()->cirmeValue, crime + 1);
}

TEST(CitySoldiers, TheBarShowsTheHitsLeftAndHidesTenSecondsAfterTheLastAndExactlyItsHitPointsKill) {
    Street c;
    eng::GameObject* s = Soldier(c, {0, 0.05f, 12}, Walk::Patrols); // out of the coins' reach
    eng::Ref<eng::GameObject> soldier(s);
    c.t.Seconds(1);
    eng::Transform& bar = *s->transform().Find("HpCube");
    EXPECT_EQ(bar.localScale(), glm::vec3(0.f)); // hidden until hit
    c.t.Send(s, Msg::BeAttack, 3);
    c.t.Seconds(0.3);
    EXPECT_GT(bar.localScale().x, 0.f);
    EXPECT_FLOAT_EQ(bar.children()[0]->localScale().x, 70.f); // 7 of 10 left
    c.t.Seconds(6);
    c.t.Send(s, Msg::BeAttack, 3); // a second hit restarts the wait
    c.t.Seconds(8);
    EXPECT_GT(bar.localScale().x, 0.f);
    c.t.Seconds(2.5);
    EXPECT_EQ(bar.localScale(), glm::vec3(0.f));
    auto coins = [&] {
        int n = 0;
        for (auto* m : c.t->FindObjectsOfType<Prop_Money>())
            if (!m->gameObject()->isDestroying()) ++n;
        return n;
    };
    EXPECT_EQ(coins(), 0);
    c.t.Send(s, Msg::BeAttack, 4); // exactly what is left
    c.t.Frames(1);
    EXPECT_EQ(coins(), 2);
    c.t.Seconds(0.5);
    EXPECT_FALSE(soldier.alive());
}

namespace {
// Where a box part is drawn: its left and right ends and bottom and top on the screen (pixels), and how
// far its middle is from the camera.
struct Drawn {
    float left, right, bottom, top, depth;
    glm::vec3 color;
};
Drawn DrawnBox(const eng::Camera& cam, eng::GameObject* part) {
    Drawn d{1e9f, -1e9f, 1e9f, -1e9f, 0, glm::vec3(part->GetComponent<eng::MeshRenderer>()->material().color)};
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) - 0.5f, ((k >> 1) & 1) - 0.5f, ((k >> 2) & 1) - 0.5f);
        const glm::vec3 sp = cam.WorldToScreenPoint(part->transform().TransformPoint(corner));
        d.left = std::min(d.left, sp.x), d.right = std::max(d.right, sp.x);
        d.bottom = std::min(d.bottom, sp.y), d.top = std::max(d.top, sp.y);
    }
    d.depth = glm::dot(part->transform().position() - cam.transform().position(), cam.transform().forward());
    return d;
}
float Brightness(glm::vec3 c) { return c.x + c.y + c.z; }
} // namespace

// The bar over a soldier struck, as the camera draws it from wherever it looks: a dark frame round a
// dark backing, the fill from the backing's left end as far as what is left, and marks at its quarters
// drawn over it; turned to the camera whichever way the soldier faces.
TEST(CitySoldiers, TheBarIsFramedAndItsFillShowsWhatIsLeftFromTheLeftFacingTheCamera) {
    Street c;
    eng::GameObject* s = Soldier(c, {0, 0.05f, 12}, Walk::Patrols); // out of the coins' reach
    c.t.Seconds(1);
    c.t.Send(s, Msg::BeAttack, 3); // 7 of 10 left
    for (float yaw : {0.f, 70.f, 180.f}) {
        s->transform().SetEulerAngles({0, yaw, 0});
        c.t.Seconds(0.3);
        const eng::Camera* cam = eng::Camera::main(c.t.world());
        ASSERT_TRUE(cam);
        eng::Transform& bar = *s->transform().Find("HpCube");
        const Drawn fill = DrawnBox(*cam, bar.Find("Fill/Bar")->gameObject()), back = DrawnBox(*cam, bar.Find("Back")->gameObject()),
                    frame = DrawnBox(*cam, bar.Find("Frame")->gameObject());
        const float width = back.right - back.left;
        EXPECT_GT(width, 20.f) << "yaw " << yaw << ": drawn wide enough to read";
        EXPECT_NEAR(fill.left, back.left, width * 0.02f) << "yaw " << yaw << ": the fill starts at the left end";
        EXPECT_NEAR((fill.right - fill.left) / width, 0.7f, 0.03f) << "yaw " << yaw;
        EXPECT_LT(frame.left, back.left);
        EXPECT_GT(frame.right, back.right);
        EXPECT_LT(frame.bottom, back.bottom);
        EXPECT_GT(frame.top, back.top);
        EXPECT_LT(frame.depth, back.depth + 0.2f);
        EXPECT_GT(frame.depth, back.depth) << "the frame behind the backing";
        EXPECT_LT(fill.depth, back.depth) << "the fill over the backing";
        EXPECT_LT(Brightness(frame.color), 0.3f);
        EXPECT_LT(Brightness(back.color), Brightness(fill.color) * 0.5f) << "what is lost darker than what is left";
        int marks = 0;
        for (eng::Transform* part : bar.children())
            if (part->gameObject()->name().starts_with("Mark_")) {
                const Drawn m = DrawnBox(*cam, part->gameObject());
                EXPECT_LT(m.depth, fill.depth) << "drawn over the fill";
                EXPECT_GT(m.left, back.left);
                EXPECT_LT(m.right, back.right);
                ++marks;
            }
        EXPECT_EQ(marks, 3) << "a mark at each quarter";
    }
}

TEST(CitySoldiers, TheBlackHoleSetsASoldierTumblingDrawsItInAndCrushesIt) {
    Street c;
    // The cars and breakable houses round the start would be crushed too, each with crime of its own: out
    // of the way, so that the crime counted is the soldier's.
    for (const char* tag : {"Car", "BuildingCanBroken"})
        for (eng::GameObject* o : c.t->FindGameObjectsWithTag(tag))
            if (glm::length(o->transform().position()) < 60.f) c.t->Destroy(o);
    c.t.Frames(1);
    eng::GameObject* s = Soldier(c, {6, 0.05f, 6}, Walk::Stands);
    eng::Ref<eng::GameObject> soldier(s);
    c.t.Seconds(1);
    const int crime = GameManager::Instance()->cirmeValue;
    c.skills()->InitDarkHole();
    c.t.Seconds(1.3);
    EXPECT_TRUE(s->GetComponent<eng::Animator>()->GetCurrentStateInfo().IsName("Swallowed"));
    const glm::vec3 caught = s->transform().position();
    c.t.Seconds(1);
    EXPECT_GT(glm::distance(caught, s->transform().position()), 0.5f); // drawn in
    c.t.Seconds(3);
    EXPECT_FALSE(soldier.alive());
    EXPECT_EQ(GameManager::Instance()->cirmeValue, crime + 1);
}

TEST(CitySoldiers, ASquadFillsOneEveryTwoSecondsToItsRowsCountAndGoesWhenTheHeroLeaves) {
    City c; // the first squad's corner is the hero's start
    c.Place({0, 0, 0});
    eng::GameObject* squad = c.t->Find("/Spawners/Squads/BornEnemyGroup_0/Npc");
    ASSERT_TRUE(squad);
    eng::Transform* npc = &squad->transform();
    auto members = [&] {
        size_t n = 0;
        for (eng::Transform* m : npc->children())
            if (!m->gameObject()->isDestroying()) {
                ++n;
                m->gameObject()->GetComponent<GroundPosMove>()->moveSpeed = 0; // they stay by the hero
            }
        return n;
    };
    EXPECT_EQ(members(), 0u);
    c.t.Seconds(2);
    EXPECT_EQ(members(), 1u);
    c.t.Seconds(2);
    EXPECT_EQ(members(), 2u);
    c.t.Seconds(2);
    EXPECT_EQ(members(), 3u);
    c.t.Seconds(6);
    EXPECT_EQ(members(), 3u); // row 0: three
    // A crime level past the rows: the last row's six, from the next pass on.
    c.gm()->cirmalLv = 9;
    for (int k = 0; k < 16; ++k) c.t.Seconds(1), members();
    EXPECT_EQ(members(), 6u);
    c.Place({0, 0, -30}); // out of the squad's reach: at its next pass the members go
    for (int k = 0; k < 12; ++k) c.t.Seconds(1), members();
    EXPECT_EQ(members(), 0u);
}

TEST(CitySoldiers, TheCityPlacesItsCrimeTableKeepsThePlayersOwnAndKillsPastItsPointsRaiseTheSquadsLevel) {
    namespace fs = std::filesystem;
    const std::string dir = testing::TempDir() + "/crime-table";
    fs::remove_all(dir);
    eng::Paths::SetDataDir(dir);
    auto read = [](const std::string& f) {
        std::ifstream in(f);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    {
        Street c; // a first run: the shipped table is put in place
        EXPECT_EQ(read(dir + "/Load/TestTable.csv"), read(std::string(HEROCITY_CONTENT_DIR) + "/tables/TestTable.csv"));
    }
    std::ofstream(dir + "/Load/TestTable.csv", std::ios::trunc) << "ID,EXP\n0,1\n1,100";
    {
        Street c;
        EXPECT_EQ(read(dir + "/Load/TestTable.csv"), "ID,EXP\n0,1\n1,100");
        for (int k = 0; k < 2; ++k) { // two kills: past the one point of level 0
            eng::GameObject* s = Soldier(c, {0, 0.05f, 12.f + 3.f * float(k)}, Walk::Patrols);
            c.t.Frames(2);
            c.t.Send(s, Msg::BeAttack, 100);
            c.t.Frames(10);
        }
        EXPECT_EQ(c.gm()->GetCirmalLv(0), 1);
    }
    eng::Paths::SetDataDir("");
    fs::remove_all(dir);
}

TEST(CitySoldiers, TheSpawnersProbeFindsTheGroundBehindTheCameraAndOverNothingGivesUp) {
    Street c;
    auto* spawner = c.t->FindObjectOfType<BornEnemySystem>();
    eng::Transform& cam = c.t->Find("Main Camera")->transform();
    std::vector<glm::vec3> found;
    auto probe = [&] { spawner->InitTrans([&](const glm::vec3& p) { found.push_back(p); }); };
    probe();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].y, 1.f, 0.3f); // one above the street (or a pavement)
    cam.SetPosition({5000, 10, 5000}); // far beyond the city's ground
    c.t.log.clear();
    probe();
    EXPECT_EQ(found.size(), 1u);
    EXPECT_TRUE(c.t.log.contains("OUT"));
}

TEST(CitySoldiers, ShotDeadBySoldiersTheHeroGetsTheDefeatPanelAndByReturnOrPadAAnotherGoWithFullHealthWhereSoldiersShootAgain) {
    for (const char* key : {"return", "pad_a"}) {
        SCOPED_TRACE(key);
        Street c;
        eng::input::InputSystem::Of(c.t.world()); // keys and pads reach the panels as in the window
        GameManager* gm = GameManager::Instance();
        gm->blood = 40; // near his end
        for (float x : {-1.5f, 0.f, 1.5f}) Soldier(c, {x, 0.05f, 3.5f}, Walk::Stands);
        auto defeat = [&] { return c.t->Find("/Canvas/DefeatPanel"); }; // found while shown
        for (int f = 0; f < 300 && !defeat(); ++f) c.t.Frames(1);
        ASSERT_TRUE(defeat()) << "their fire kills him";
        EXPECT_EQ(c.t->Find("/Canvas/MainUI/HpBack/HpFile/Text")->GetComponent<eng::ui::Text>()->text, "0%");
        EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 0);
        // Again (the panel opens on it): the city once more, with his health full after the video.
        eng::Ref<eng::GameObject> before(c.hero());
        c.Key(key);
        c.t.Frames(3);
        EXPECT_FALSE(before.alive());
        eng::GameObject* hero = c.t->FindWithTag("Player");
        ASSERT_TRUE(hero);
        EXPECT_EQ(c.t->activeScene().name, "FreeModeGame");
        EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
        gm = GameManager::Instance(); // the new city's
        EXPECT_EQ(gm->blood, gm->defcultBlood);
        EXPECT_EQ(c.t->Find("/Canvas/MainUI/HpBack/HpFile/Text")->GetComponent<eng::ui::Text>()->text, "100%");
        EXPECT_FALSE(defeat());
        // The soldiers fight on: two by him shoot, and his health goes down from full.
        QuietSquads(c);
        const glm::vec3 at = hero->transform().position();
        for (float x : {-1.f, 1.f}) Soldier(c, at + glm::vec3(x, 0.05f, 3.5f), Walk::Stands);
        c.t.Seconds(3);
        EXPECT_LT(HudHealth(c), 1.f);
        EXPECT_GT(HudHealth(c), 0.9f);
    }
}
