// The free modes' scripted missions in the authored city: the hostages freed when their guards fall, the
// bomb defused by the button beside it or lost to its countdown, the report button's analytics, and the
// sleeping squad that wakes when the hero comes near.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "CityKit.h"
#include "engine/input/InputSystem.h"
#include "engine/services/Services.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/freemode/heroes/ExplodingProjectile.h"
#include "game/freemode/heroes/spider/BullectSpider.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/MessionTwoCtrl.h"
#include "kit/BootRun.h"
#include "kit/SentEvents.h"

using city_test::City;

namespace {

const char* kMissions = "/FreeMession";
const char* kHostages = "/FreeMession/Mession_01/Hostages";
const char* kBombMission = "/FreeMession/Mession_02";
const char* kBomb = "/FreeMession/Mession_02/BombSite/C4";
const char* kUi = "/Canvas/MainUI/MessionUI";

struct Missions : City {
    explicit Missions(int mode = 2) : City(mode) { eng::input::InputSystem::Of(t.world()); } // keys and pad press the HUD's buttons
    bool Shown(const std::string& path) {
        eng::GameObject* o = t->Find(path);
        return o && o->activeInHierarchy();
    }
    // The message board's words; none while it has not been shown.
    std::string Board() {
        eng::GameObject* info = t->Find("/Canvas/MainUI/MessionBord/Info");
        return info ? info->GetComponent<eng::ui::Text>()->text : "";
    }
    std::string Countdown() { return t->Find(std::string(kUi) + "/BombTime")->GetComponent<eng::ui::Text>()->text; }
    float Work() { return t->Find(std::string(kUi) + "/C4Tips/Fill")->GetComponent<eng::ui::Image>()->fillAmount; }
    // The guards of a mission's site struck down, all but the first `leave` of them.
    void KillGuards(const std::string& site, size_t leave = 0) {
        std::vector<eng::GameObject*> them;
        for (eng::Transform* g : t->Find(site + "/Enemy")->transform().children()) them.push_back(g->gameObject());
        for (size_t k = leave; k < them.size(); ++k) them[k]->SendMessage(Msg::BeAttack, 1000);
    }
    // The hostages freed and the bomb's mission open, its words on the board.
    void OpenBomb() {
        KillGuards(kHostages);
        t.Seconds(6);
    }
    MessionTwoCtrl* bomb() { return t->Find(std::string(kBombMission) + "/MessionTwo")->GetComponent<MessionTwoCtrl>(); }
    // The hero this far from the bomb, on its east side.
    void AtBomb(float d) {
        const glm::vec3 at = t->Find(kBomb)->transform().position();
        Place({at.x + d, at.y, at.z}, 270);
        t.Frames(1);
    }
    void Defuse() { Key("f"); }
};

} // namespace

TEST(CityMissions, TheHostagesAreFreedWhenTheLastOfTheirGuardsFalls) {
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        Missions c(mode);
        EXPECT_EQ(c.Board(), "Patrol the area"); // the city's own words first, the mission's after them
        c.t.Seconds(2.7);
        EXPECT_EQ(c.Board(), "Save the hostages");
        ASSERT_TRUE(c.Shown(std::string(kHostages) + "/Hostage_0"));
        ASSERT_EQ(c.t->Find(std::string(kHostages) + "/Enemy")->transform().children().size(), 3u);
        EXPECT_FALSE(c.Shown(kBombMission));
        c.KillGuards(kHostages, 1); // two of three
        c.t.Seconds(3);
        EXPECT_TRUE(c.Shown(kHostages));
        EXPECT_FALSE(c.Shown(kBombMission));
        EXPECT_FALSE(c.Shown(std::string(kUi) + "/ReportBtn/Pending"));
        c.KillGuards(kHostages);
        c.t.Seconds(0.5);
        EXPECT_FALSE(c.Shown(kHostages));
        EXPECT_FALSE(c.Shown("/FreeMession/Mession_01"));
        EXPECT_TRUE(c.Shown(kBombMission));
        EXPECT_TRUE(c.Shown(std::string(kBombMission) + "/BombSite/C4"));
        EXPECT_FALSE(c.Shown(std::string(kBombMission) + "/BombSite/DollyCart1"));
        EXPECT_EQ(c.Board(), "Patrol the next area");
        EXPECT_TRUE(c.Shown(std::string(kUi) + "/ReportBtn/Pending")); // the report waits
        EXPECT_TRUE(c.Shown(std::string(kUi) + "/BombTime"));
        // The next mission's words once the board is free.
        c.t.Seconds(2.6);
        EXPECT_EQ(c.Board(), "<Size=43>Defuse the Bomb</Size>");
    }
}

TEST(CityMissions, SevenPressesAtTwoPointNineDefuseTheBombAndSteppingAwayUndoesTheWork) {
    Missions c;
    c.OpenBomb();
    c.bomb()->isCheckC4 = false; // the presses alone
    c.AtBomb(3.2f);
    EXPECT_FALSE(c.Shown(std::string(kUi) + "/C4Tips"));
    c.AtBomb(2.9f);
    ASSERT_TRUE(c.Shown(std::string(kUi) + "/C4Tips/DefuseBtn"));
    c.Defuse();
    c.Defuse();
    c.Key("pad_a");
    EXPECT_NEAR(c.Work(), 9.f / 20.f, 1e-4);
    c.AtBomb(3.2f); // stepped away: the tip goes and the work with it
    EXPECT_FALSE(c.Shown(std::string(kUi) + "/C4Tips"));
    c.AtBomb(2.9f);
    EXPECT_NEAR(c.Work(), 0.f, 1e-4);
    for (int k = 0; k < 6; ++k) c.Defuse();
    EXPECT_NEAR(c.Work(), 18.f / 20.f, 1e-4);
    EXPECT_TRUE(c.Shown(kBomb));
    c.Defuse();
    EXPECT_FALSE(c.Shown(std::string(kBombMission) + "/BombSite"));
    EXPECT_FALSE(c.Shown(std::string(kUi) + "/C4Tips"));
    EXPECT_FALSE(c.Shown(std::string(kUi) + "/BombTime"));
    EXPECT_TRUE(c.Shown(std::string(kUi) + "/ReportBtn/Pending"));
    c.t.Seconds(3);
    EXPECT_EQ(c.Board(), "To patrol the city, to protect the city is our mission");
    EXPECT_FALSE(c.Shown("/Canvas/DefeatPanel"));
}

TEST(CityMissions, StandingByTheBombDefusesItInTwentySeconds) {
    Missions c;
    c.OpenBomb();
    c.AtBomb(2.5f);
    c.t.Seconds(19.5);
    EXPECT_TRUE(c.Shown(kBomb));
    c.t.Seconds(0.7);
    EXPECT_FALSE(c.Shown(kBomb));
    EXPECT_FALSE(c.Shown("/Canvas/DefeatPanel"));
}

TEST(CityMissions, TheBombGoesOffWhenItsCountdownRunsOutAndTheRunIsLost) {
    Missions c;
    GameManager::Instance()->wuDi = true; // the street's soldiers aside: only the bomb can end this run
    c.OpenBomb();
    const float left = c.bomb()->timeLeft;
    EXPECT_EQ(c.Countdown(), MessionTwoCtrl::TimeShown(left));
    EXPECT_EQ(MessionTwoCtrl::TimeShown(83.2f), "Bomb 1:24");
    EXPECT_EQ(MessionTwoCtrl::TimeShown(9.f), "Bomb 0:09");
    c.t.Seconds(left - 0.5f);
    EXPECT_EQ(c.Countdown(), "Bomb 0:01");
    EXPECT_TRUE(c.Shown(kBomb));
    EXPECT_FALSE(c.Shown("/Canvas/DefeatPanel"));
    c.t.Seconds(1);
    EXPECT_FALSE(c.Shown(kBomb));
    EXPECT_TRUE(c.Shown(std::string(kBombMission) + "/Blast"));
    EXPECT_TRUE(c.Shown("/Canvas/DefeatPanel"));
    EXPECT_EQ(GameManager::Instance()->blood, 0);
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 0);
    EXPECT_FALSE(c.Shown(std::string(kUi) + "/BombTime"));
}

TEST(CityMissions, TheReportButtonSendsEachReportOnceAndNothingWhenThereIsNone) {
    auto events = std::make_shared<eng::test::SentEvents>();
    eng::Services::SetAnalytics(events);
    auto sent = [&] { return events->of("Vorn任务系统统计"); };
    {
        Missions c;
        c.Key("m");
        EXPECT_TRUE(sent().empty());
        c.KillGuards(kHostages);
        c.t.Seconds(0.5);
        c.Key("m");
        ASSERT_EQ(sent().size(), 1u);
        EXPECT_EQ(sent()[0].name, "Vorn任务系统统计");
        EXPECT_EQ(sent()[0].key, "当前确定任务节点");
        EXPECT_EQ(sent()[0].value, "摘要：玩家点击【任务一完成】按钮");
        c.t.Frames(1);
        EXPECT_FALSE(c.Shown(std::string(kUi) + "/ReportBtn/Pending"));
        c.Key("pad_back");
        EXPECT_EQ(sent().size(), 1u);
        // The bomb's report, by the pad.
        c.t.Seconds(3);
        c.AtBomb(1);
        for (int k = 0; k < 7; ++k) c.Key("pad_a");
        c.Key("pad_back");
        ASSERT_EQ(sent().size(), 2u);
        EXPECT_EQ(sent()[1].value, "摘要：玩家点击【任务二完成】按钮");
    }
    eng::Services::SetAnalytics(nullptr);
}

TEST(CityMissions, TheSleepingSquadWakesWhenTheHeroComesWithinTen) {
    Missions c;
    eng::GameObject* squad = c.t->Find(std::string(kMissions) + "/SleepingSquad");
    ASSERT_TRUE(squad);
    const glm::vec3 at = squad->transform().position();
    std::vector<eng::GameObject*> sleepers;
    std::vector<glm::vec3> before;
    for (eng::Transform* s : squad->transform().children()) {
        sleepers.push_back(s->gameObject());
        before.push_back(s->position());
    }
    ASSERT_EQ(sleepers.size(), 3u);
    auto moved = [&] {
        float most = 0;
        for (size_t k = 0; k < sleepers.size(); ++k)
            if (sleepers[k]->activeInHierarchy()) most = std::max(most, glm::distance(sleepers[k]->transform().position(), before[k]));
        return most;
    };
    c.Place({at.x + 11, at.y, at.z}, 270);
    c.t.Seconds(3);
    EXPECT_LT(moved(), 0.05f);
    for (eng::GameObject* s : sleepers) EXPECT_NE(s->GetComponent<eng::Animator>()->GetCurrentStateInfo().name, "New State");
    c.Place({at.x + 10, at.y, at.z}, 270);
    c.t.Frames(2);
    for (eng::GameObject* s : sleepers) {
        EXPECT_EQ(s->GetComponent<eng::Animator>()->GetCurrentStateInfo().name, "New State");
        EXPECT_TRUE(s->GetComponent<Modularity::GroundPosMove>()->enabled());
    }
    c.Place({at.x + 16, at.y, at.z}, 270); // he steps back: they come after him
    c.t.Seconds(3);
    EXPECT_GT(moved(), 1.f);
}

TEST(CityMissions, EachCityModeOpensItsOwnContent) {
    struct Case {
        int mode;
        bool missions, traffic;
    };
    for (const Case& k : {Case{1, false, true}, Case{2, true, true}, Case{3, true, false}}) {
        SCOPED_TRACE(k.mode);
        Missions c(k.mode);
        EXPECT_EQ(c.Shown(kMissions), k.missions);
        EXPECT_EQ(c.Shown(kUi), k.missions);
        EXPECT_EQ(c.Shown(std::string(kUi) + "/ReportBtn"), k.missions);
        c.t.Seconds(2.7); // after the city's own words
        EXPECT_EQ(c.Board() == "Save the hostages", k.missions);
        for (const char* t : {"/Spawners/AiBornCenter/Traffic_NPC", "/Spawners/AiBornCenter/Traffic_Car"})
            EXPECT_EQ(c.Shown(t), k.traffic) << t;
    }
}

namespace {
// A mission-mode replay from the boot scene with keys and pads driving the HUD, the analytics it sends
// recorded; what is shown and the board's words are read as it plays.
struct MissionReplay {
    eng::test::BootRun r;
    std::shared_ptr<eng::test::SentEvents> events = std::make_shared<eng::test::SentEvents>();
    std::string replay, error;
    int frame = 0;
    explicit MissionReplay(const char* file) {
        eng::input::InputSystem::Of(r.t.world());
        eng::Services::SetAnalytics(events);
        EXPECT_TRUE(eng::test::ReadReplayFile(file, replay, error)) << error;
    }
    bool shown(const std::string& path) {
        eng::GameObject* o = r.t->Find(path);
        return o && o->activeInHierarchy();
    }
    std::string board() { return r.t->Find("/Canvas/MainUI/MessionBord/Info")->GetComponent<eng::ui::Text>()->text; }
    // Whether the frame just played is the one at `s` seconds.
    bool at(float s) const { return frame == int(s * 30 + 0.5f); }
    bool Play(const std::function<void()>& each) {
        return r.t.Play(replay, error, [&] {
            ++frame;
            each();
        });
    }
    // The bomb gone with its tip, and the run not lost.
    void ExpectDefused() {
        EXPECT_FALSE(shown(std::string(kBombMission) + "/BombSite"));
        EXPECT_FALSE(shown(std::string(kUi) + "/C4Tips"));
        EXPECT_FALSE(shown("/Canvas/DefeatPanel"));
    }
    // In the city in mission mode as the chosen hero (`other` not there), the hostages and their words shown.
    void ExpectStart(const char* hero, const char* other, std::vector<std::string>& seen) {
        seen.push_back("start");
        EXPECT_EQ(r.vars().GameType, 3);
        EXPECT_TRUE(r.t->Find(hero));
        EXPECT_FALSE(r.t->Find(other));
        EXPECT_TRUE(shown(std::string(kHostages) + "/Hostage_0"));
        EXPECT_EQ(board(), "Save the hostages");
    }
    // Beside the bomb: its button shows and he is in its reach.
    void ExpectByTheBomb(eng::GameObject* hero) {
        EXPECT_TRUE(shown(std::string(kUi) + "/C4Tips/DefuseBtn"));
        EXPECT_LT(glm::distance(hero->transform().position(), r.t->Find(kBomb)->transform().position()), MessionTwoCtrl::kReach);
    }
    // The run's last moments: the bomb defused by `defused` seconds, the patrol words on the board at `end`.
    bool Ending(float defused, float end, std::vector<std::string>& seen) {
        if (at(defused)) {
            seen.push_back("defused");
            ExpectDefused();
        } else if (at(end)) {
            seen.push_back("end");
            EXPECT_EQ(board(), kPatrol);
        } else {
            return false;
        }
        return true;
    }
    static constexpr const char* kPatrol = "To patrol the city, to protect the city is our mission";
    // Both missions reported, once each.
    void ExpectBothReported() {
        const auto sent = events->of("Vorn任务系统统计");
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].value, "摘要：玩家点击【任务一完成】按钮");
        EXPECT_EQ(sent[1].value, "摘要：玩家点击【任务二完成】按钮");
    }
};
} // namespace

// Mission mode from the boot scene, by keys and by the pad: the hostages freed, the bomb defused by its
// button, both reported. What the player meets is watched at the replay's moments.
TEST(CityMissionsReplay, FromTheMenuTheHeroFreesTheHostagesAndDefusesTheBombByKeysAndByThePad) {
    for (const char* file : {"city_mission_bomb_keys.replay", "city_mission_bomb_pad.replay"}) {
        SCOPED_TRACE(file);
        MissionReplay m(file);
        eng::test::BootRun& r = m.r;
        std::vector<std::string> seen; // the moments checked
        ASSERT_TRUE(m.Play([&] {
            if (m.at(16.5)) { // in the city, in mission mode: no street traffic, the hostages' words
                seen.push_back("start");
                EXPECT_EQ(r.t->activeScene().name, "FreeModeGame");
                EXPECT_EQ(r.vars().GameType, 3);
                EXPECT_FALSE(m.shown("/Spawners/AiBornCenter/Traffic_Car"));
                EXPECT_TRUE(m.shown(std::string(kHostages) + "/Hostage_0"));
                EXPECT_EQ(m.board(), "Save the hostages");
            } else if (m.at(30.0)) {
                seen.push_back("freed");
                EXPECT_FALSE(m.shown(kHostages));
                EXPECT_TRUE(m.shown(kBomb));
                EXPECT_EQ(m.board(), "Patrol the next area");
                EXPECT_TRUE(m.shown(std::string(kUi) + "/BombTime"));
            } else if (m.at(36.1)) {
                seen.push_back("at the bomb");
                EXPECT_TRUE(m.shown(std::string(kUi) + "/C4Tips/DefuseBtn"));
                EXPECT_LT(glm::distance(r.t->FindWithTag("Player")->transform().position(),
                                        r.t->Find(kBomb)->transform().position()), MessionTwoCtrl::kReach);
            } else if (m.at(38.6)) {
                seen.push_back("defused");
                m.ExpectDefused();
            } else if (m.at(42.0)) {
                seen.push_back("end");
                EXPECT_EQ(m.board(), MissionReplay::kPatrol);
            }
        })) << m.error;
        EXPECT_EQ(seen, (std::vector<std::string>{"start", "freed", "at the bomb", "defused", "end"}));
        m.ExpectBothReported();
    }
}

// Mission mode from the boot scene with the flying hero, by keys and by the pad: no fight button of his,
// his automatic fire shoots the hostages' guards; he flies on to the bomb, lands by its crate and
// defuses it with its button; both reported.
TEST(CityMissionsReplay, TheFlyingHeroShootsTheGuardsFliesToTheBombLandsAndDefusesItByKeysAndByThePad) {
    for (const char* file : {"city_iron_mission_keys.replay", "city_iron_mission_pad.replay"}) {
        SCOPED_TRACE(file);
        MissionReplay m(file);
        eng::test::BootRun& r = m.r;
        auto hero = [&] { return r.t->Find("/钢铁侠"); };
        auto flying = [&] { return hero()->GetComponent<Modularity::PlayerMoveCtrl>()->isFly; };
        int shots = 0;
        std::vector<std::string> seen;
        ASSERT_TRUE(m.Play([&] {
            if (m.Ending(42.3f, 45.5f, seen)) return;
            if (r.t->activeScene().name == "FreeModeGame" && m.frame < 30 * 30)
                for (auto* p : r.t->FindObjectsOfType<Modularity::ExplodingProjectile>()) shots += p->isPlayer;
            if (m.at(16.5)) {
                m.ExpectStart("/钢铁侠", "/绿巨人", seen);
            } else if (m.at(30.5)) {
                seen.push_back("freed");
                EXPECT_FALSE(m.shown(kHostages));
                EXPECT_TRUE(m.shown(kBomb));
                EXPECT_EQ(m.board(), "Patrol the next area");
                EXPECT_GT(shots, 0); // his own fire did it
            } else if (m.at(35.0)) {
                seen.push_back("flying");
                EXPECT_TRUE(flying());
                EXPECT_GT(hero()->transform().position().y, 8.f);
            } else if (m.at(39.8)) {
                seen.push_back("landed by the bomb");
                EXPECT_FALSE(flying());
                EXPECT_LT(hero()->transform().position().y, 0.5f);
                m.ExpectByTheBomb(hero());
            }
        })) << m.error;
        EXPECT_EQ(seen, (std::vector<std::string>{"start", "freed", "flying", "landed by the bomb", "defused", "end"}));
        m.ExpectBothReported();
    }
}

// The spider in mission mode, chosen on the hero selection: he punches the hostages' guards and fires his
// web bullets at them till they fall, runs on to the bomb and defuses it with its button.
TEST(CityMissionsReplay, TheSpiderPunchesAndWebsTheGuardsAndDefusesTheBombByKeysAndByThePad) {
    for (const char* file : {"city_spider_mission_keys.replay", "city_spider_mission_pad.replay"}) {
        SCOPED_TRACE(file);
        MissionReplay m(file);
        eng::test::BootRun& r = m.r;
        auto hero = [&] { return r.t->Find("/蜘蛛侠"); };
        auto guards = [&] { return r.t->Find(std::string(kHostages) + "/Enemy")->transform().children().size(); };
        bool webbed = false;
        std::vector<std::string> seen;
        ASSERT_TRUE(m.Play([&] {
            if (m.Ending(49.2f, 52.5f, seen)) return;
            if (r.t->activeScene().name == "FreeModeGame")
                webbed |= !r.t->FindObjectsOfType<BullectSpider>().empty();
            if (m.at(16.5)) {
                m.ExpectStart("/蜘蛛侠", "/钢铁侠", seen);
            } else if (m.at(32.9)) {
                seen.push_back("punched");
                EXPECT_LT(guards(), 3u); // his punches felled guards before any web flew
                EXPECT_FALSE(webbed);
            } else if (m.at(35.5)) {
                seen.push_back("freed");
                EXPECT_FALSE(m.shown(kHostages));
                EXPECT_TRUE(m.shown(kBomb));
                EXPECT_EQ(m.board(), "Patrol the next area");
                EXPECT_TRUE(webbed); // his web bullets finished the rest
            } else if (m.at(46.9)) {
                seen.push_back("by the bomb");
                m.ExpectByTheBomb(hero());
            }
        })) << m.error;
        EXPECT_EQ(seen, (std::vector<std::string>{"start", "punched", "freed", "by the bomb", "defused", "end"}));
        m.ExpectBothReported();
    }
}
