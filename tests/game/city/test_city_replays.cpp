// The city from the boot scene, by replay files: each of the three city modes through the menu and
// the hero selection, then walking, punching, driving and throwing, checked in the state dumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingPanel.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"
#include "game/freemode/world/GroundPosMove.h"
#include "kit/BootRun.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Prefs.h"
#include "game/core/CityHero.h"
#include "CityDumps.h"

using eng::test::BootRun;
using namespace city_test::dumps;
using Modularity::GroundPosMove;

namespace {

// The configuration asset's fields in a dump.
const nlohmann::json& vars(const nlohmann::json& dump) { return dump["assets"]["MangerVars"]["fields"]; }
// The words a text shows in a dump, or "(hidden)".
std::string text(const nlohmann::json& dump, const std::string& path) {
    const auto* o = Object(dump, path);
    return o && (*o)["active"] == true ? std::string((*Component(*o, "eng.ui.Text"))["fields"]["text"]) : "(hidden)";
}

// The thrown object: the one street object whose tag is armed.
const nlohmann::json* Thrown(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"])
        if (const auto* tag = Component(o, "Modularity.ArticalTag"); tag && (*tag)["fields"]["isFit"] == true) return &o;
    return nullptr;
}

// The game's content with the city scene replaced by a damaged one (everything else linked in).
struct BrokenCity {
    std::string dir;
    BrokenCity() {
        namespace fs = std::filesystem;
        dir = (fs::temp_directory_path() / ("broken-city-" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        fs::create_directories(dir + "/scenes");
        for (const auto& e : fs::directory_iterator(HEROCITY_CONTENT_DIR))
            if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), dir / e.path().filename());
        for (const auto& e : fs::directory_iterator(fs::path(HEROCITY_CONTENT_DIR) / "scenes"))
            if (e.path().filename() != "FreeModeGame.json") fs::create_symlink(e.path(), dir + "/scenes/" + e.path().filename().string());
        std::ofstream(dir + "/scenes/FreeModeGame.json")
            << R"({"name":"FreeModeGame","objects":[{"name":"Ground","components":[{"type":"eng.NoSuchThing"}]}]})";
    }
    ~BrokenCity() { std::filesystem::remove_all(dir); }
};

// Plays a replay with keys and pads driving the HUD as in the window.
void PlayByHand(BootRun& r, const char* replay, const Dumps& d) {
    eng::input::InputSystem::Of(r.t.world());
    r.Play(replay, d.dir);
}

} // namespace

TEST(CityReplays, ADamagedCitySceneIsToldOnTheLoadingPanelAndTheMenuComesBack) {
    BrokenCity content;
    BootRun r("", content.dir);
    Dumps d;
    r.Play("city_broken_scene.replay", d.dir);
    const auto failed = d.Read("failed.json"), menu = d.Read("menu.json");
    EXPECT_EQ(failed["scene"], "ManueScence");
    const auto* text = Object(failed, "/MenuCanvas/LoadingPanel/Text");
    ASSERT_TRUE(text);
    EXPECT_EQ((*Component(*text, "eng.ui.Text"))["fields"]["text"], LoadingPanel::kFailedText);
    // The error names the file and the place in it.
    EXPECT_TRUE(r.t.log.contains("FreeModeGame.json: /objects/0/components/0/type: unknown type")) << r.t.log.text();
    // Back at the menu: the loading panel gone, the main panel and the menu's camera rig shown.
    EXPECT_EQ(menu["scene"], "ManueScence");
    const auto* loading = Object(menu, "/MenuCanvas/LoadingPanel");
    EXPECT_TRUE(!loading || (*loading)["activeSelf"] == false);
    const auto* main = Object(menu, "/MenuCanvas/ManueMainPane");
    ASSERT_TRUE(main);
    EXPECT_EQ((*main)["activeSelf"], true);
    const auto* rig = Object(menu, "/CameraTrans");
    ASSERT_TRUE(rig);
    EXPECT_EQ((*rig)["activeSelf"], true);
    EXPECT_EQ(r.t->activeScene().name, "ManueScence");
}

TEST(CityReplays, StoryModeRunsUpTheStreetPunchesAndGoesHomeFromTheSettings) {
    BootRun r;
    Dumps d;
    PlayByHand(r, "city_story_walk.replay", d);
    const auto start = d.Read("start.json"), walked = d.Read("walked.json");
    EXPECT_EQ(start["scene"], "FreeModeGame");
    EXPECT_EQ(start["assets"]["MangerVars"]["fields"]["GameType"], 2);
    const auto* a = Object(start, "/绿巨人");
    const auto* b = Object(walked, "/绿巨人");
    ASSERT_TRUE(a && b);
    EXPECT_GT(glm::distance(Position(*a), Position(*b)), 20.f);
    // The combo ran: the punches' window is open after the last press.
    const auto* hulk = Component(*b, "Modularity.HulkEventCtrl");
    ASSERT_TRUE(hulk);
    EXPECT_EQ((*hulk)["fields"]["fitIndex"], 3);
    EXPECT_EQ((*hulk)["fields"]["isNextFit"], true);
    // The HUD shows the coins and the level of the configuration asset.
    const auto* coins = Object(walked, "/Canvas/MainUI/CoinBack/CoinCount");
    ASSERT_TRUE(coins);
    EXPECT_EQ((*Component(*coins, "eng.ui.Text"))["fields"]["text"],
              std::to_string(int(walked["assets"]["MangerVars"]["fields"]["playerInfo"]["playerCoin"])));
    const auto* lv = Object(walked, "/Canvas/MainUI/LvTrans/LV");
    ASSERT_TRUE(lv);
    EXPECT_EQ((*Component(*lv, "eng.ui.Text"))["fields"]["text"],
              "Lv " + std::to_string(int(walked["assets"]["MangerVars"]["fields"]["playerInfo"]["leve"])));
    EXPECT_EQ(r.t->activeScene().name, "ManueScence");
    EXPECT_FLOAT_EQ(r.t.world().time().timeScale, 1);
}

TEST(CityReplays, SiegeModeGetsIntoAParkedCarDrivesItAndGetsOut) {
    BootRun r;
    Dumps d;
    PlayByHand(r, "city_siege_drive.replay", d);
    const auto door = d.Read("door.json"), seated = d.Read("seated.json"), driven = d.Read("driven.json"),
               out = d.Read("out.json");
    EXPECT_EQ(door["assets"]["MangerVars"]["fields"]["GameType"], 1);
    const std::string car = door["objects"][0]["path"].is_string() ? "" : "";
    // The car at the door is the manager's drive car.
    const auto* manager = Object(door, "/Managers");
    ASSERT_TRUE(manager);
    const std::string carPath = (*Component(*manager, "Modularity.Gamemanager"))["fields"]["driveCar"];
    ASSERT_FALSE(carPath.empty());
    const auto* gm = Component(*Object(seated, "/Managers"), "Modularity.Gamemanager");
    EXPECT_EQ((*gm)["fields"]["isDriving"], true);
    EXPECT_EQ((*Object(seated, "/绿巨人"))["activeSelf"], false);
    const glm::vec3 from = Position(*Object(seated, carPath)), to = Position(*Object(driven, carPath));
    EXPECT_GT(glm::distance(from, to), 10.f); // the car moved with the hero in it
    EXPECT_EQ((*Component(*Object(out, "/Managers"), "Modularity.Gamemanager"))["fields"]["isDriving"], false);
    const auto* hero = Object(out, "/绿巨人");
    ASSERT_TRUE(hero);
    EXPECT_EQ((*hero)["activeSelf"], true);
    EXPECT_LT(glm::distance(Position(*hero), Position(*Object(out, carPath))), 4.f);
}

TEST(CityReplays, MissionModePicksUpABinAndThrowsItAndItFliesAndLands) {
    BootRun r;
    Dumps d;
    PlayByHand(r, "city_mission_throw.replay", d);
    const auto carrying = d.Read("carrying.json"), flying = d.Read("flying.json"), landed = d.Read("landed.json");
    EXPECT_EQ(carrying["assets"]["MangerVars"]["fields"]["GameType"], 3);
    const auto* hold = Component(*Object(carrying, "/绿巨人/CatchCube"), "Modularity.HoldObject");
    ASSERT_TRUE(hold);
    const std::string held = (*hold)["fields"]["HasGrabable"];
    EXPECT_NE(held.find("/绿巨人/CatchTargetPos/Bin"), std::string::npos) << held;
    const auto* hero = Object(flying, "/绿巨人");
    const auto* a = Thrown(flying);
    const auto* b = Thrown(landed);
    ASSERT_TRUE(hero && a && b);
    EXPECT_GT(Position(*a).y, 1.2f); // in the air
    const glm::vec2 h(Position(*hero).x, Position(*hero).z);
    EXPECT_GT(glm::distance(glm::vec2(Position(*b).x, Position(*b).z), h),
              glm::distance(glm::vec2(Position(*a).x, Position(*a).z), h)); // still flying away
    EXPECT_LT(Position(*b).y, Position(*a).y + 1.f);
}

namespace {
glm::vec3 Euler(const nlohmann::json& o) { return {o["rotation"][0], o["rotation"][1], o["rotation"][2]}; }
float Turn(float a, float b) { return std::fabs(std::remainder(a - b, 360.f)); }
} // namespace

TEST(CityReplays, ByKeysTheHeroThrowsABinAtAWallLiftsWithEmptyHandsAndGetsOutOfACarTheWayItDrove) {
    BootRun r;
    Dumps d;
    PlayByHand(r, "city_keys_carry_drive.replay", d);
    const auto carrying = d.Read("carrying.json"), wall = d.Read("wall.json"), thrown = d.Read("thrown.json"),
               fallen = d.Read("fallen.json"), empty = d.Read("emptylift.json"), door = d.Read("door.json"),
               driving = d.Read("driving.json"), out = d.Read("out.json");
    EXPECT_EQ(carrying["assets"]["MangerVars"]["fields"]["GameType"], 3);
    const auto* hold = Component(*Object(carrying, "/绿巨人/CatchCube"), "Modularity.HoldObject");
    ASSERT_TRUE(hold);
    EXPECT_NE(std::string((*hold)["fields"]["HasGrabable"]).find("/Bin"), std::string::npos);
    // At the house's wall, carrying; thrown at it, the bin stays out of the house and lands on the pavement.
    const auto* house = Object(wall, "/City/Block_3_2/Building_1");
    ASSERT_TRUE(house);
    const glm::vec3 centre = Position(*house);
    const auto& size = (*Component(*house, "eng.BoxCollider"))["fields"]["size"];
    const float face = centre.z + float(size[2]) / 2;
    EXPECT_LT(face - Position(*Object(wall, "/绿巨人")).z, 1.f);
    for (const auto* dump : {&thrown, &fallen}) {
        const auto* bin = Thrown(*dump);
        ASSERT_TRUE(bin);
        EXPECT_GT(Position(*bin).z, face - 0.5f); // no deeper in the wall than its own half and a knock
        EXPECT_GT(Position(*bin).y, 0.15f);
    }
    // Lift again with nothing in reach: the carry skill is offered and the hands stay empty.
    EXPECT_EQ((*Object(empty, "/Canvas/GameWinrPanel"))["activeSelf"], true);
    const auto* throwBtn = Object(empty, "/Canvas/MainUI/Jinneg_Btn/ThrowBtn");
    EXPECT_TRUE(!throwBtn || (*throwBtn)["activeSelf"] == false);
    EXPECT_NE((*Component(*Object(empty, "/绿巨人"), "Modularity.HulkEventCtrl"))["fields"]["fitType"], 0);
    // At the car's door, in, driving round a corner with the hero riding in it.
    const auto& atDoor = (*Component(*Object(door, "/Managers"), "Modularity.Gamemanager"))["fields"]["driveCar"];
    ASSERT_TRUE(atDoor.is_string());
    const std::string car = atDoor;
    EXPECT_EQ((*Component(*Object(driving, "/Managers"), "Modularity.Gamemanager"))["fields"]["isDriving"], true);
    const float heading = Euler(*Object(driving, car)).y;
    EXPECT_GT(Turn(heading, Euler(*Object(door, "/Main Camera")).y), 60.f); // far from the view on foot
    EXPECT_LT(glm::distance(Position(*Object(driving, "/绿巨人")), Position(*Object(driving, car))), 2.f);
    // Out: the view keeps the car's heading, the hero faces it and stands on what is under him.
    EXPECT_EQ((*Component(*Object(out, "/Managers"), "Modularity.Gamemanager"))["fields"]["isDriving"], false);
    const auto* hero = Object(out, "/绿巨人");
    EXPECT_EQ((*hero)["activeSelf"], true);
    EXPECT_LT(Turn(Euler(*Object(out, "/Main Camera")).y, heading), 30.f);
    EXPECT_LT(Turn(Euler(*hero).y, heading), 5.f);
    eng::RaycastHit under;
    const glm::vec3 feet = Position(*hero);
    ASSERT_TRUE(eng::Physics::Raycast(feet + glm::vec3(0, 0.2f, 0), {0, -1, 0}, under, 5, ~(1u << Modularity::PlayerMoveCtrl::kHeroLayer)));
    EXPECT_NEAR(feet.y, under.point.y, 0.05f);
    EXPECT_LT(glm::distance(feet, Position(*Object(out, car))), 4.f);
}

TEST(CityReplays, ReturnAndPadAOnFootLoseNothingAndTheHudsRestartAsksFirst) {
    BootRun r;
    eng::input::InputSystem::Of(r.t.world());
    Dumps d;
    r.Play("city_return_on_foot.replay", d.dir);
    const auto before = d.Read("before.json"), after = d.Read("after.json"), asked = d.Read("asked.json"),
               kept = d.Read("kept.json"), again = d.Read("again.json");
    ASSERT_EQ(before["scene"], "FreeModeGame");
    const char* hero = "/绿巨人";
    ASSERT_TRUE(Object(before, hero) && Object(after, hero) && Object(kept, hero) && Object(again, hero));
    const glm::vec3 walked = Position(*Object(before, hero));
    // Return and A on foot: the same run, where the hero walked to, coins and level alike.
    for (const auto* dump : {&after, &kept}) {
        EXPECT_EQ((*dump)["scene"], "FreeModeGame");
        EXPECT_LT(glm::distance(Position(*Object(*dump, hero)), walked), 0.01f);
        for (const char* part : {"playerInfo", "messionSysetm", "storyGameLV"}) // coins, level, the missions done
            EXPECT_EQ((*dump)["assets"]["MangerVars"]["fields"][part], before["assets"]["MangerVars"]["fields"][part]) << part;
        EXPECT_GT((*dump)["frame"], before["frame"]);
    }
    // The restart asked: its question shown over the HUD, play stood still.
    const auto* ask = Object(asked, "/Canvas/RestartAsk");
    ASSERT_TRUE(ask);
    EXPECT_EQ((*ask)["active"], true);
    EXPECT_EQ((*Object(kept, "/Canvas/RestartAsk"))["active"], false);
    EXPECT_FLOAT_EQ(r.t.world().time().timeScale, 1);
    // Yes: the city again from its start.
    const glm::vec3 fresh = Position(*Object(again, hero));
    EXPECT_GT(glm::distance(fresh, walked), 5.f);
}

TEST(CityReplays, StoryModePunchesTheSquadsSoldiersToDeathForCoinsExperienceAndCrimeAndTakesTheirFire) {
    BootRun r;
    eng::input::InputSystem::Of(r.t.world()); // keys and pads drive the HUD as in the window
    Dumps d;
    r.Play("city_street_fight.replay", d.dir);
    const auto start = d.Read("start.json"), fought = d.Read("fought.json"), shot = d.Read("shot.json");
    EXPECT_EQ(start["scene"], "FreeModeGame");
    const auto& before = start["assets"]["MangerVars"]["fields"]["playerInfo"];
    const auto& after = fought["assets"]["MangerVars"]["fields"]["playerInfo"];
    // Coins: more in the store, and the HUD shows them.
    EXPECT_GT(int(after["playerCoin"]), int(before["playerCoin"]));
    const auto* coins = Object(fought, "/Canvas/MainUI/CoinBack/CoinCount");
    ASSERT_TRUE(coins);
    EXPECT_EQ((*Component(*coins, "eng.ui.Text"))["fields"]["text"], std::to_string(int(after["playerCoin"])));
    // Experience: past ten kills (the city starts the run at level 0) the hero rose a level, on the HUD too,
    // and the reward panel came.
    EXPECT_GE(int(after["leve"]), 1);
    const auto* lv = Object(fought, "/Canvas/MainUI/LvTrans/LV");
    ASSERT_TRUE(lv);
    EXPECT_EQ((*Component(*lv, "eng.ui.Text"))["fields"]["text"], "Lv " + std::to_string(int(after["leve"])));
    const auto* reward = Object(fought, "/Canvas/LevelUpPanel");
    ASSERT_TRUE(reward);
    EXPECT_EQ((*reward)["activeSelf"], true);
    // Crime: the level raised, and the HUD's meter shows it.
    const auto* gm = Component(*Object(fought, "/Managers"), "GameManager");
    ASSERT_TRUE(gm);
    EXPECT_GE(int((*gm)["fields"]["cirmeLV"]), 1);
    const auto* city = Component(*Object(fought, "/Managers"), "Modularity.Gamemanager");
    EXPECT_GE(int((*city)["fields"]["cirmalLv"]), 1); // the squads' crime level too
    const auto* meter = Object(fought, "/Canvas/MainUI/CrimeValue/CrimeFile");
    ASSERT_TRUE(meter);
    EXPECT_GT(float((*Component(*meter, "eng.ui.Image"))["fields"]["fillAmount"]), 0.f);
    // The raised crime sent soldiers after him, and their shots show on the HUD's health.
    auto health = [](const nlohmann::json& dump) {
        const auto* hp = Object(dump, "/Canvas/MainUI/HpBack/HpFile");
        return hp ? float((*Component(*hp, "eng.ui.Image"))["fields"]["fillAmount"]) : -1.f;
    };
    EXPECT_FLOAT_EQ(health(fought), 1.f);
    EXPECT_LT(health(shot), 1.f);
    EXPECT_GT(health(shot), 0.5f);
    // The city's registry of enemies, as the dump shows it: each by its own path, nearest the hero first
    // (it is sorted twice a second, so a step may lag by what they walk in half a second, and one put out
    // since the last sort stands at the end).
    const auto& registered = (*Component(*Object(shot, "/Managers"), "Modularity.Gamemanager"))["fields"]["enemyList"];
    const glm::vec3 hero = Position(*Object(shot, "/绿巨人"));
    std::set<std::string> paths;
    float last = 0;
    for (size_t k = 0; k < registered.size(); ++k) {
        const auto& e = registered[k];
        ASSERT_TRUE(e.is_string());
        const auto* o = Object(shot, e);
        ASSERT_TRUE(o) << e;
        paths.insert(e);
        const float d = glm::distance(Position(*o), hero);
        if (k + 1 < registered.size()) EXPECT_GE(d, last - 0.5f) << e;
        last = d;
    }
    EXPECT_GE(registered.size(), 5u);
    EXPECT_EQ(paths.size(), registered.size()) << "told apart by their paths";
    // The aim overlay: a marker shown on the screen for each soldier out, of every squad.
    const auto marked = d.Read("marked.json");
    const std::string squads = "/Spawners/Squads/", kuang = "/Canvas/MainUI/SecoundUi/Kuang/";
    int soldiers = 0, markers = 0;
    std::set<std::string> squadsOut;
    for (const auto& o : marked["objects"]) {
        const std::string path = o["path"];
        if (const size_t npc = path.find("/Npc/"); path.rfind(squads, 0) == 0 && npc != std::string::npos &&
                                                   path.find('/', npc + 5) == std::string::npos && o["active"] == true) {
            ++soldiers;
            squadsOut.insert(path.substr(0, npc));
        }
        if (path.rfind(kuang, 0) == 0 && path.find('/', kuang.size()) == std::string::npos && o["activeSelf"] == true) {
            ++markers;
            const glm::vec3 p = Position(o);
            EXPECT_TRUE(p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720) << path;
        }
    }
    EXPECT_GE(squadsOut.size(), 2u) << "two squads by the hero's start";
    EXPECT_EQ(markers, soldiers);
}

namespace {
int Coins(const nlohmann::json& dump) { return dump["assets"]["MangerVars"]["fields"]["playerInfo"]["playerCoin"]; }
// Crime points gained in the run so far: ten a level and the points of this one.
int Crime(const nlohmann::json& dump) {
    const auto& gm = (*Component(*Object(dump, "/Managers"), "Modularity.Gamemanager"))["fields"];
    return 10 * int(gm["cirmalLv"]) + int(gm["cirmalValue"]);
}
int Named(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["name"] == name;
    return n;
}
std::string Text(const nlohmann::json& dump, const std::string& path) {
    const auto* o = Object(dump, path);
    return o ? std::string((*Component(*o, "eng.ui.Text"))["fields"]["text"]) : "";
}
} // namespace

// The same play by keys and by the pad: nothing but the hero's weapons hurts anyone, so the soldiers
// they kill show in the coins and the crime.
TEST(CityReplays, ByKeysAndByPadTheHeroFiresTheGatlingTheLaserAndRocketsAndHisWingmenShootSoldiersDead) {
    for (const char* replay : {"city_weapons_keys.replay", "city_weapons_pad.replay"}) {
        SCOPED_TRACE(replay);
        BootRun r;
        Dumps d;
        PlayByHand(r, replay, d);
        const auto start = d.Read("start.json"), firing = d.Read("firing.json"), gun = d.Read("gun.json"),
                   lasering = d.Read("lasering.json"), laser = d.Read("laser.json"), wing = d.Read("wing.json"),
                   salvo = d.Read("salvo.json");
        const std::string btns = "/Canvas/MainUI/Jinneg_Btn/WeaponBtns/";
        EXPECT_EQ(Text(start, btns + "GunBtn/Caption"), "加特林");
        EXPECT_EQ(Text(start, btns + "SpecialBtn/Caption"), "火箭弹");
        // Fire held: the gatling's shots and a salvo of four rockets in the air.
        EXPECT_GE(Named(firing, "HeroBullet(Clone)"), 1);
        EXPECT_EQ(Named(firing, "HeroRocket(Clone)"), 4);
        // Soldiers shot dead: coins in the store and on the HUD, and crime.
        EXPECT_GT(Coins(gun), Coins(start));
        EXPECT_EQ(Text(gun, "/Canvas/MainUI/CoinBack/CoinCount"), std::to_string(Coins(gun)));
        EXPECT_GE(Crime(gun), Crime(start) + 2);
        // The laser: its caption, its shots, and another soldier dead.
        EXPECT_EQ(Text(lasering, btns + "GunBtn/Caption"), "激光");
        // (its first burst is of the kind the gun had; the laser's own shots come after it)
        EXPECT_GE(Named(laser, "HeroLaserShot(Clone)") + Named(laser, "LaserImpact(Clone)"), 1);
        EXPECT_GT(Crime(laser), Crime(gun));
        EXPECT_EQ(Named(laser, "Wingman(Clone)"), 0);
        // The wingmen: four join the hero, shoot, and kill on their own (fire is not held meanwhile).
        EXPECT_EQ(Text(wing, btns + "SpecialBtn/Caption"), "机器人");
        EXPECT_EQ(Named(wing, "Wingman(Clone)"), 4);
        EXPECT_GE(Named(wing, "WingmanShot(Clone)"), 1);
        EXPECT_GT(Coins(wing), Coins(laser));
        EXPECT_GT(Crime(wing), Crime(laser));
        EXPECT_EQ(Text(wing, "/Canvas/MainUI/CoinBack/CoinCount"), std::to_string(Coins(wing)));
        // Rockets again: the salvo homes on the soldier he aims at, by its own name.
        EXPECT_EQ(Text(salvo, btns + "SpecialBtn/Caption"), "火箭弹");
        const auto& aim = (*Component(*Object(salvo, "/Managers"), "Modularity.Gamemanager"))["fields"]["outEnemy"];
        ASSERT_TRUE(aim.is_string());
        ASSERT_TRUE(Object(salvo, aim));
        int homing = 0;
        for (const auto& o : salvo["objects"])
            if (const auto* m = Component(o, "Modularity.RocketMoce")) homing += (*m)["fields"]["flloow"] == aim;
        EXPECT_EQ(homing, 4);
    }
}

// The jeeps of a dump: (its object, its controller's fields).
std::vector<std::pair<const nlohmann::json*, const nlohmann::json*>> Jeeps(const nlohmann::json& dump) {
    std::vector<std::pair<const nlohmann::json*, const nlohmann::json*>> out;
    for (const auto& o : dump["objects"])
        if (const auto* c = Component(o, "Modularity.JiPuCarEnemyCtrl")) out.emplace_back(&o, &(*c)["fields"]);
    return out;
}

TEST(CityReplays, ByKeysTheKillsRaiseTheCrimeTillAJeepComesAndTheHerosRocketSalvosBlowItUp) {
    BootRun r;
    Dumps d;
    PlayByHand(r, "city_jeep_fight.replay", d);
    const auto start = d.Read("start.json"), jeep = d.Read("jeep.json"), wrecked = d.Read("wrecked.json");
    auto level = [](const nlohmann::json& dump) {
        return int((*Component(*Object(dump, "/Managers"), "GameManager"))["fields"]["cirmeLV"]);
    };
    EXPECT_EQ(level(start), 0);
    EXPECT_TRUE(Jeeps(start).empty());
    // The second crime level brings a jeep, whole, by the hero.
    EXPECT_EQ(level(jeep), 2);
    ASSERT_EQ(Jeeps(jeep).size(), 1u);
    const std::string path = (*Jeeps(jeep)[0].first)["path"];
    EXPECT_EQ((*Jeeps(jeep)[0].second)["HP"], 150);
    EXPECT_LT(glm::distance(Position(*Jeeps(jeep)[0].first), Position(*Object(jeep, "/绿巨人"))), 12.f);
    // Blown up: no hit points left, and its blast drawn.
    const auto* wreck = Object(wrecked, path);
    ASSERT_TRUE(wreck);
    EXPECT_EQ((*Component(*wreck, "Modularity.JiPuCarEnemyCtrl"))["fields"]["HP"], 0);
    const auto* blast = Object(wrecked, path + "/Expore/Blast");
    ASSERT_TRUE(blast);
    EXPECT_EQ((*blast)["active"], true);
    // Its kill (and the soldiers' on the way) adds to the crime.
    auto points = [&](const nlohmann::json& dump) {
        return 10 * level(dump) + int((*Component(*Object(dump, "/Managers"), "GameManager"))["fields"]["cirmeValue"]);
    };
    EXPECT_GE(points(wrecked), points(jeep) + 2);
}

TEST(CityReplays, ByKeysAndPadTheHeroPunchesABuildingToPiecesAndTheRubbleGoes) {
    BootRun r;
    Dumps d;
    PlayByHand(r, "city_break_building.replay", d);
    const auto whole = d.Read("whole.json"), pieces = d.Read("pieces.json"), gone = d.Read("gone.json");
    EXPECT_EQ(whole["assets"]["MangerVars"]["fields"]["GameType"], 3);
    const std::string house = "/City/Block_3_3/Building_3";
    auto shown = [&](const nlohmann::json& dump, const std::string& part) {
        const auto* o = Object(dump, house + part);
        EXPECT_TRUE(o) << part;
        return o && (*o)["activeSelf"] == true;
    };
    ASSERT_EQ((*Object(whole, house))["tag"], "BuildingCanBroken");
    EXPECT_TRUE(shown(whole, "/Facade"));
    EXPECT_FALSE(shown(whole, "/DesGroup"));
    // Down: its look gone, its pieces out and flying apart.
    EXPECT_FALSE(shown(pieces, "/Facade"));
    EXPECT_FALSE(shown(pieces, "/Roof"));
    ASSERT_TRUE(shown(pieces, "/DesGroup"));
    // (Mission mode adds a crime point every frame beside what a fall adds, so the house's own point is
    // counted in the building tests, where nothing else moves the crime.)
    int moved = 0, all = 0;
    for (int k = 0; Object(whole, house + "/DesGroup/Piece_" + std::to_string(k)); ++k, ++all)
        moved += glm::distance(Position(*Object(whole, house + "/DesGroup/Piece_" + std::to_string(k))),
                               Position(*Object(pieces, house + "/DesGroup/Piece_" + std::to_string(k)))) > 0.5f;
    EXPECT_GE(all, 8);
    EXPECT_GE(moved * 2, all) << moved << " of " << all;
    // Five seconds on the rubble is gone and the house not back yet.
    EXPECT_FALSE(shown(gone, "/DesGroup"));
    EXPECT_FALSE(shown(gone, "/Facade"));
}

TEST(CityReplays, StoryModesKillsOpenTheTankDepotAndTheHeroTearsATanksBarrelOffAndThrowsIt) {
    BootRun r;
    eng::input::InputSystem::Of(r.t.world()); // keys and pads drive the HUD as in the window
    Dumps d;
    r.Play("city_tank_fight.replay", d.dir);
    const auto tank = d.Read("tank.json"), torn = d.Read("torn.json"), thrown = d.Read("thrown.json");
    // The tanks of a dump: (its object, its controller's fields).
    auto tanks = [](const nlohmann::json& dump) {
        std::vector<std::pair<const nlohmann::json*, const nlohmann::json*>> out;
        for (const auto& o : dump["objects"])
            if (const auto* c = Component(o, "Modularity.TankEnemyCtrl")) out.emplace_back(&o, &(*c)["fields"]);
        return out;
    };
    // Out of the depot, a tank stands by the hero with its barrel on, whole.
    const auto* hero = Object(tank, "/绿巨人");
    ASSERT_TRUE(hero);
    bool near = false;
    for (auto [o, f] : tanks(tank)) {
        EXPECT_EQ(std::string((*o)["path"]).rfind("/Spawners/TanksBorn/Tanks/", 0), 0u);
        EXPECT_EQ((*f)["HP"], 300);
        near |= glm::distance(Position(*o), Position(*hero)) < 15.f;
    }
    EXPECT_TRUE(near);
    // Lifted: the barrel in his hands, its tank torn apart, its blast drawn.
    const auto* hold = Component(*Object(torn, "/绿巨人/CatchCube"), "Modularity.HoldObject");
    ASSERT_TRUE(hold);
    EXPECT_EQ((*hold)["fields"]["HasGrabable"], "/绿巨人/CatchTargetPos/Barrel");
    int wrecked = 0;
    for (auto [o, f] : tanks(torn))
        if ((*f)["isTerminates"] == true) {
            ++wrecked;
            EXPECT_EQ((*f)["HP"], 0);
            bool blast = false;
            for (const auto& b : torn["objects"])
                blast |= b["path"] == std::string((*o)["path"]) + "/Expore/Blast" && b["active"] == true;
            EXPECT_TRUE(blast);
        }
    EXPECT_EQ(wrecked, 1);
    // Thrown: the barrel flies, armed, out of his hands.
    const auto* barrel = Thrown(thrown);
    ASSERT_TRUE(barrel);
    EXPECT_EQ((*barrel)["path"], "/Barrel");
    EXPECT_EQ((*Component(*barrel, "Modularity.ArticalTag"))["fields"]["articalType"], 1);
    EXPECT_EQ((*Component(*Object(thrown, "/绿巨人/CatchCube"), "Modularity.HoldObject"))["fields"]["HasGrabable"], nullptr);
}

TEST(CityReplays, StoryModesTrafficDrivesPastTheHeroStopsForHimInItsWayByKeysAndDrivesOnWhenThePadTakesHimOff) {
    BootRun r;
    Dumps d;
    PlayByHand(r, "city_traffic_stop.replay", d);
    const auto start = d.Read("start.json"), moving = d.Read("moving.json"), held = d.Read("held.json"),
               still = d.Read("still.json"), free = d.Read("free.json");
    EXPECT_EQ(start["assets"]["MangerVars"]["fields"]["GameType"], 2);
    // Where the traffic cars of a dump stand (several of a source share a path).
    auto cars = [](const nlohmann::json& dump) {
        std::vector<glm::vec3> out;
        for (const auto& o : dump["objects"])
            if (Component(o, "TrafficCar")) out.push_back(Position(o));
        return out;
    };
    auto near = [](const std::vector<glm::vec3>& all, glm::vec3 p) {
        float best = 1e9f;
        for (const glm::vec3& c : all) best = std::min(best, glm::distance(glm::vec2(c.x, c.z), glm::vec2(p.x, p.z)));
        return best;
    };
    // Driving: cars stand where none stood a second before.
    int drove = 0;
    for (const glm::vec3& at : cars(moving)) drove += near(cars(start), at) > 3.f;
    EXPECT_GE(drove, 1);
    // The car nearest him in his way stands a few metres short of him, on his line, and stays there.
    const glm::vec3 hero = Position(*Object(held, "/绿巨人"));
    glm::vec3 at{0.f};
    for (const glm::vec3& c : cars(held))
        if (glm::distance(glm::vec2(c.x, c.z), glm::vec2(hero.x, hero.z)) <= near(cars(held), hero) + 1e-4f) at = c;
    EXPECT_GT(near(cars(held), hero), 3.f);
    EXPECT_LT(near(cars(held), hero), 8.f);
    EXPECT_LT(std::fabs(at.z - hero.z), 0.6f);
    EXPECT_LT(near(cars(still), at), 0.05f);
    // Off the lane by the pad: it drove on from where it stood.
    EXPECT_GT(near(cars(free), at), 2.f);
    EXPECT_GT(glm::distance(Position(*Object(free, "/绿巨人")), hero), 1.f);
}

namespace {
// A siege level's replay played by keys and pads, and its dumps at the moments its steps are done.
struct SiegeRun {
    BootRun r;
    Dumps d;
    nlohmann::json start, reached, fought, seated, result, next;
    explicit SiegeRun(const char* replay) {
        PlayByHand(r, replay, d);
        start = d.Read("start.json"), reached = d.Read("reached.json"), fought = d.Read("fought.json");
        seated = d.Read("seated.json"), result = d.Read("result.json"), next = d.Read("next.json");
    }
    // The first level's steps done so far.
    static int Done(const nlohmann::json& dump) { return int(vars(dump)["messionSysetm"][0]["messionComplete"]); }
};
} // namespace

TEST(CityReplays, ByKeysAndByPadTheFirstSiegeLevelsStepsAreDoneOneAfterAnotherAndTheNextLevelFollows) {
    for (const char* replay : {"city_siege_level_keys.replay", "city_siege_level_pad.replay"}) {
        SiegeRun run(replay);
        BootRun& r = run.r;
        const auto &start = run.start, &reached = run.reached, &fought = run.fought, &seated = run.seated,
                   &result = run.result, &next = run.next;
        // What the level's steps say, as the board lists them.
        auto steps = [&](const nlohmann::json& dump, int level) {
            std::string s;
            for (int k : vars(dump)["messionSysetm"][level]["messionCode"]) s += std::string(vars(dump)["messionCode"][k]["messionInfo"]) + "\n";
            return s;
        };
        auto done = SiegeRun::Done;
        ASSERT_EQ(start["scene"], "FreeModeGame") << replay;
        EXPECT_EQ(vars(start)["GameType"], 1);
        EXPECT_EQ(vars(start)["storyGameLV"], 0);
        const std::string board = "/Canvas/MainUI/MessionBord/Info";
        EXPECT_EQ(text(start, board), steps(start, 0)) << replay;
        // The rally point marked by the overlay, its distance under the marker.
        const auto* target = Object(start, "/StoryGameCtrl/TargetPos");
        ASSERT_TRUE(target && (*target)["active"] == true) << replay;
        EXPECT_LT(glm::distance(Position(*target), glm::vec3(0, 0, 30)), 0.01f);
        // The arrow over the hero points up the street there, and goes once he has arrived.
        const auto* arrow = Object(start, "/绿巨人/Pointer");
        ASSERT_TRUE(arrow);
        EXPECT_EQ((*arrow)["active"], true);
        EXPECT_NEAR(float(Euler(*arrow).y), 0.f, 1.f);
        EXPECT_EQ((*Object(reached, "/绿巨人/Pointer"))["active"], false);
        EXPECT_EQ(done(start), 0);
        EXPECT_EQ(done(reached), 1) << replay;
        EXPECT_EQ(done(fought), 2) << replay;
        EXPECT_EQ(done(seated), 3) << replay;
        EXPECT_EQ((*Component(*Object(seated, "/Managers"), "Modularity.Gamemanager"))["fields"]["isDriving"], true);
        EXPECT_EQ(text(seated, board), "Finish\n" + steps(start, 0)) << replay;
        // The result panel: the level's reward and the tripled one, its buttons grown in.
        EXPECT_EQ(text(result, "/Canvas/MessionPanel/Gift/GameGift"), "+100") << replay;
        EXPECT_EQ(text(result, "/Canvas/MessionPanel/Gift/GameGiftTrouble"), "+300");
        EXPECT_EQ((*Object(result, "/Canvas/MessionPanel/NextLVBtn"))["scale"][0], 1);
        // Next level: 100 coins more (spent nowhere else), level 2 playing and the newest open one, saved.
        const int coins = vars(result)["playerInfo"]["playerCoin"];
        // Nothing on the HUD was pressed by the way (the pad's A at the car's door is the door's).
        EXPECT_GE(coins, int(vars(start)["playerInfo"]["playerCoin"])) << replay;
        EXPECT_EQ(next["scene"], "FreeModeGame");
        EXPECT_EQ(vars(next)["playerInfo"]["playerCoin"], coins + 100) << replay;
        EXPECT_EQ(vars(next)["storyGameLV"], 1);
        EXPECT_EQ(vars(next)["playerInfo"]["lvMax"], 1);
        EXPECT_EQ(text(next, board), steps(next, 1)) << replay;
        const std::string archive = r.t.prefs().GetString("archiveSign");
        EXPECT_EQ(archive.substr(0, archive.find('_')), std::to_string(coins + 100)) << archive;
        EXPECT_EQ(archive.substr(archive.rfind('_') + 1), "1 ") << archive;
    }
}

namespace {
// The roof nearest a point: the top of the building whose middle is nearest it.
float NearestRoof(eng::World& w, glm::vec3 at) {
    float best = 1e9f, top = 0;
    for (eng::GameObject* b : w.FindGameObjectsWithTag("Building")) {
        const glm::vec3 p = b->transform().position();
        const float d = glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z));
        if (d < best) best = d, top = p.y + b->GetComponent<eng::BoxCollider>()->size().y / 2;
    }
    return top;
}
int Exp(const nlohmann::json& dump) { return dump["assets"]["MangerVars"]["fields"]["playerInfo"]["exp"]; }
} // namespace

// The flying hero chosen on the hero selection by keys and by pad: the choice is stored, and the city he
// plays in is his; he climbs above the roofs, his automatic fire kills a soldier in sight, cruise flies
// him up the street and he lands on it. The game started again on the same store still holds him.
TEST(CityReplays, TheFlyingHeroChosenByKeysAndByPadTakesOffFiresFliesAcrossAndLands) {
    for (const char* replay : {"city_iron_keys.replay", "city_iron_pad.replay"}) {
        Dumps d;
        const std::string store = d.dir + "/prefs.db";
        {
            BootRun r;
            eng::ScopedPrefs file(eng::SqlitePrefs::Open(store));
            PlayByHand(r, replay, d);
            EXPECT_EQ(r.t.prefs().GetString(CityHero::kPrefKey), "iron") << replay;
            const auto start = d.Read("start.json"), up = d.Read("up.json"), fired = d.Read("fired.json"),
                       across = d.Read("across.json"), landed = d.Read("landed.json");
            EXPECT_EQ(start["assets"]["MangerVars"]["fields"]["GameType"], 2);
            const auto* a = Object(start, "/钢铁侠");
            const auto* b = Object(up, "/钢铁侠");
            const auto* c = Object(across, "/钢铁侠");
            const auto* e = Object(landed, "/钢铁侠");
            ASSERT_TRUE(a && b && c && e) << replay << ": the flying hero's city";
            EXPECT_FALSE(Object(start, "/绿巨人"));
            EXPECT_GT(Position(*b).y, NearestRoof(r.t.world(), Position(*b)) + 2) << replay;
            EXPECT_GT(Exp(fired), Exp(start)) << replay << ": a soldier shot down";
            glm::vec3 flown = Position(*c) - Position(*b);
            EXPECT_GT(glm::length(glm::vec2(flown.x, flown.z)), 40.f) << replay;
            EXPECT_NEAR(Position(*c).y, Position(*b).y, 1.f);
            EXPECT_LT(Position(*e).y, 0.5f) << replay << ": landed on the street";
            EXPECT_EQ((*Component(*e, "Modularity.PlayerMoveCtrl"))["fields"]["isFly"], false);
        }
        BootRun again;
        eng::ScopedPrefs file(eng::SqlitePrefs::Open(store));
        EXPECT_EQ(again.t.prefs().GetString(CityHero::kPrefKey), "iron");
        CityHero::Apply(again.t.world()); // as the loading panel does
        again.t.Load("FreeModeGame");
        again.t.Frames(5);
        EXPECT_TRUE(again.t->Find("/钢铁侠")) << replay;
    }
}

namespace {
// The pedestrians of a dump: where each stands and its speed multiplier (1 walks).
std::vector<std::pair<glm::vec3, float>> Pedestrians(const nlohmann::json& dump) {
    std::vector<std::pair<glm::vec3, float>> out;
    for (const auto& o : dump["objects"])
        if (std::string(o["path"]).find("/Traffic_NPC/") != std::string::npos)
            if (const auto* m = Component(o, "Modularity.GroundPosMove"))
                out.emplace_back(Position(o), float((*m)["fields"]["moveSpeedTurns"]));
    return out;
}
// The one standing nearest a point.
std::pair<glm::vec3, float> NearestTo(const nlohmann::json& dump, glm::vec3 p) {
    std::pair<glm::vec3, float> best{glm::vec3(1e9f), 0.f};
    for (const auto& e : Pedestrians(dump))
        if (glm::distance(e.first, p) < glm::distance(best.first, p)) best = e;
    return best;
}
} // namespace

// Story mode by keys: the hero punches a pedestrian down at the pavement's kerb; the one walking a few
// metres off runs away up the pavement, faster than a walk, and a few seconds later walks on its way.
TEST(CityReplays, ByKeysAFightAtTheKerbSendsTheNearPedestrianRunningAndItWalksOnAfter) {
    BootRun r;
    Dumps d;
    PlayByHand(r, "city_pedestrians_flee.replay", d);
    const auto calm = d.Read("calm.json"), ran = d.Read("ran.json"), away = d.Read("away.json"), again = d.Read("again.json");
    ASSERT_EQ(calm["scene"], "FreeModeGame");
    EXPECT_EQ(calm["assets"]["MangerVars"]["fields"]["GameType"], 2);
    const glm::vec3 hero = Position(*Object(calm, "/绿巨人"));
    // Two walking by him, one in his reach and one some metres up the pavement.
    std::vector<glm::vec3> walking;
    for (const auto& [at, turns] : Pedestrians(calm))
        if (glm::distance(at, hero) <= GroundPosMove::kPanicRadius && turns == 1) walking.push_back(at);
    ASSERT_EQ(walking.size(), 2u);
    std::sort(walking.begin(), walking.end(), [&](glm::vec3 a, glm::vec3 b) { return glm::distance(a, hero) < glm::distance(b, hero); });
    const glm::vec3 other = walking[1];
    EXPECT_GT(glm::distance(other, hero), 5.f);
    // The blow: the near one struck down, the other running from the fight.
    const auto fled = NearestTo(ran, other);
    EXPECT_GT(glm::distance(fled.first, hero), glm::distance(other, hero) + 2.f);
    EXPECT_GT(fled.second, 1.f);
    EXPECT_EQ(Pedestrians(ran).size(), Pedestrians(calm).size() - 1);
    const auto on = NearestTo(away, fled.first);
    EXPECT_GT(glm::distance(on.first, fled.first), 2.5f); // a second later: faster than its walk
    EXPECT_GT(glm::distance(on.first, hero), glm::distance(fled.first, hero));
    // Calm again: walking its way, still on its pavement.
    const auto later = NearestTo(again, on.first);
    EXPECT_EQ(later.second, 1.f);
    EXPECT_NEAR(later.first.x, other.x, 0.3f);
}

// The first siege level played by the flying hero chosen on the hero selection, by keys and by the pad:
// the rally point reached on foot, its soldiers shot down by his own fire (no fight button of his), the
// parked car taken at its door once he stands there, the result panel, and level 2 in his city.
TEST(CityReplays, ByKeysAndByPadTheFlyingHeroDoesTheFirstSiegeLevelsStepsAndGoesOnToTheNext) {
    for (const char* replay : {"city_iron_siege_keys.replay", "city_iron_siege_pad.replay"}) {
        SiegeRun run(replay);
        const auto &start = run.start, &reached = run.reached, &fought = run.fought, &seated = run.seated,
                   &result = run.result, &next = run.next;
        auto done = SiegeRun::Done;
        ASSERT_EQ(start["scene"], "FreeModeGame") << replay;
        EXPECT_EQ(vars(start)["GameType"], 1);
        ASSERT_TRUE(Object(start, "/钢铁侠")) << replay;
        EXPECT_FALSE(Object(start, "/绿巨人"));
        EXPECT_EQ(done(start), 0);
        EXPECT_EQ(done(reached), 1) << replay;
        EXPECT_EQ(done(fought), 2) << replay;
        EXPECT_EQ(done(seated), 3) << replay;
        // In the car: driving, himself out of sight, the HUD's driving controls up and his flight stick gone.
        EXPECT_EQ((*Component(*Object(seated, "/Managers"), "Modularity.Gamemanager"))["fields"]["isDriving"], true);
        EXPECT_EQ((*Object(seated, "/钢铁侠"))["activeSelf"], false);
        EXPECT_EQ((*Object(seated, "/Canvas/MainUI/DriveUI"))["active"], true);
        EXPECT_EQ((*Object(seated, "/Canvas/MainUI/FlyStick"))["active"], false);
        EXPECT_EQ(text(seated, "/Canvas/MainUI/MessionBord/Info").rfind("Finish\n", 0), 0u) << replay;
        EXPECT_EQ(text(result, "/Canvas/MessionPanel/Gift/GameGift"), "+100") << replay;
        const int coins = vars(result)["playerInfo"]["playerCoin"];
        EXPECT_EQ(next["scene"], "FreeModeGame");
        // Next level chosen: 100 coins paid (in the new level his fire may win him more at once).
        EXPECT_EQ(vars(run.d.Read("chosen.json"))["playerInfo"]["playerCoin"], coins + 100) << replay;
        EXPECT_EQ(vars(next)["storyGameLV"], 1);
        EXPECT_EQ(vars(next)["playerInfo"]["lvMax"], 1);
        EXPECT_TRUE(Object(next, "/钢铁侠")) << replay;
    }
}

namespace {

bool Shown(const nlohmann::json& dump, const std::string& path) {
    const auto* o = Object(dump, path);
    return o && (*o)["active"] == true;
}
std::string ShownText(const nlohmann::json& dump, const std::string& path) {
    return Shown(dump, path) ? std::string((*Component(*Object(dump, path), "eng.ui.Text"))["fields"]["text"]) : "(hidden)";
}
struct English {
    English() { eng::Strings::SetLanguage("en"); }
    ~English() { eng::Strings::SetLanguage("zh"); }
};
} // namespace

// The first siege level done in English, home from its result panel: the board's last word is all in
// English; home restarts through the boot scene's loading screen, the menu comes, and the story mode
// started from it is the story's city (its crime meter and missions, no level steps).
TEST(CityReplays, HomeFromTheSiegeResultByKeysAndByPadGoesThroughTheBootSceneToTheMenuAndTheStoryPlays) {
    const std::regex chinese("[\\xE3-\\xE9][\\x80-\\xBF][\\x80-\\xBF]|\\xEF\\xBC[\\x80-\\xBF]");
    for (const char* replay : {"city_siege_home_keys.replay", "city_siege_home_pad.replay"}) {
        English en;
        BootRun r;
        Dumps d;
        PlayByHand(r, replay, d);
        const auto result = d.Read("result.json"), boot = d.Read("boot.json"), story = d.Read("story.json");
        ASSERT_EQ(result["scene"], "FreeModeGame") << replay;
        const std::string board = ShownText(result, "/Canvas/MainUI/MessionBord/Info");
        EXPECT_EQ(board.rfind("Finish\n", 0), 0u) << replay << ": " << board;
        const std::string shown = eng::Strings::Tr(board, "en"); // as the board draws it
        EXPECT_FALSE(std::regex_search(shown, chinese)) << replay << ": " << shown;
        EXPECT_EQ(boot["scene"], "Boot") << replay;
        ASSERT_EQ(story["scene"], "FreeModeGame") << replay << ": the menu's story mode after the restart";
        EXPECT_EQ(story["assets"]["MangerVars"]["fields"]["GameType"], 2);
        EXPECT_EQ(story["assets"]["MangerVars"]["fields"]["storyGameLV"], 1); // the level was left
        EXPECT_TRUE(Shown(story, "/Canvas/MainUI/CrimeValue")) << replay;
        EXPECT_FALSE(Shown(story, "/Canvas/MessionPanel")) << replay;
        const std::string said = ShownText(story, "/Canvas/MainUI/MessionBord/Info");
        EXPECT_EQ(said.find("Finish"), std::string::npos) << replay << ": " << said;
    }
}

// A traffic car stopped by the hero standing in its way, taken by keys and by pad: he gets in at its door,
// drives it up the street, and the markers over the enemies measure from the car he sits in; he gets out
// beside it.
TEST(CityReplays, ByKeysAndByPadTheHeroTakesAStoppedTrafficCarAndTheMarkersMeasureFromIt) {
    for (const char* replay : {"city_traffic_car_keys.replay", "city_traffic_car_pad.replay"}) {
        BootRun r;
        Dumps d;
        PlayByHand(r, replay, d);
        const auto door = d.Read("door.json"), driving = d.Read("driving.json"), out = d.Read("out.json");
        auto manager = [](const nlohmann::json& dump) { return (*Component(*Object(dump, "/Managers"), "Modularity.Gamemanager"))["fields"]; };
        ASSERT_TRUE(Shown(door, "/Canvas/MainUI/EnterDrive/DriveBtn")) << replay << ": at the car's door";
        const std::string car = manager(door)["driveCar"];
        EXPECT_EQ(car.rfind("/Spawners/AiBornCenter/Traffic_Car/", 0), 0u) << replay << ": " << car;
        ASSERT_EQ(manager(driving)["isDriving"], true) << replay;
        EXPECT_FALSE(Shown(driving, "/绿巨人"));
        EXPECT_GT(glm::distance(Position(*Object(door, car)), Position(*Object(driving, car))), 3.f) << replay;
        int marked = 0;
        for (int k = 0; k < 8; ++k) {
            const std::string dis = ShownText(driving, "/Canvas/MainUI/SecoundUi/Kuang/Kuang_" + std::to_string(k) + "/Dis");
            if (dis == "(hidden)") continue;
            ++marked;
            EXPECT_GT(std::stof(dis), 0.5f) << replay << ": " << dis;
        }
        EXPECT_GT(marked, 0) << replay;
        EXPECT_EQ(manager(out)["isDriving"], false) << replay;
        ASSERT_TRUE(Shown(out, "/绿巨人"));
        EXPECT_LT(glm::distance(Position(*Object(out, "/绿巨人")), Position(*Object(out, car))), 4.f) << replay;
    }
}
