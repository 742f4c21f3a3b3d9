// The siege levels in the city: each kind of step completes as the player does it, the level's enemy
// group (its place, its rows, its whole set), the board, the result panel and its rewards in the store,
// and every authored level played through in turn.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/services/HouseAds.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "engine/control/DrivableCar.h"
#include "game/ads/AdsManager.h"
#include "game/freemode/panels/MessionLv.h"
#include "game/freemode/world/BornEnemyGroup.h"
#include "game/freemode/world/BornEnemySystem.h"
#include "game/freemode/world/CarCtrl.h"
#include "game/freemode/world/JiPuCarEnemyCtrl.h"
#include "game/freemode/world/MoveTarget.h"
#include "game/freemode/world/SliodeEnemyCtrl.h"
#include "game/freemode/world/StoryGameCtrl.h"
#include "game/freemode/world/TankEnemyCtrl.h"

using city_test::City;
using Mode = eng::HeadlessAdPresenter::Mode;

namespace {

// One step of a level as a test writes it. `kind` is cast to MessionType, and `param` is read
// according to it: "x,y,z" for a place to reach (kind 1), four counts joined by ~ for the enemy
// kinds, and empty for taking a car (kind 2).
struct Step {
    const char* text;
    int kind;
    const char* param;
};

// The city in siege mode at a level, house ads watched (or skipped), the level list replaced by `levels`
// (each a list of steps) when given.
struct Story : City {
    // The ad network, the level table and the level number are set in the callback handed to City,
    // not in the body below, which merely waits. An empty `levels` keeps the authored table.
    // `level` counts from 0, so level three is 2.
    explicit Story(int level = 0, std::vector<std::vector<Step>> levels = {}, Mode ads = Mode::Watch)
        : City(StoryGameCtrl::kLevelMode, [&](eng::test::TestWorld& w) {
              auto net = std::make_shared<eng::HouseAdNetwork>();
              net->Attach(w.world());
              net->SetPresenter(std::make_shared<eng::HeadlessAdPresenter>(net, ads));
              eng::Services::SetAds(net);
              auto* gateway = w.Add<AdsManager>("AdsManager");
              gateway->videoIDHight = gateway->videoIDMiddle = gateway->videoIdLow = "video";
              gateway->interstitialIDHight = gateway->interstitialIDMiddle = gateway->interstitialIDLow = "interstitial";
              auto v = ManagerVars::GetManagerVars();
              if (!levels.empty()) {
                  v->messionSysetm.clear();
                  v->messionCode.clear();
                  for (auto& steps : levels) {
                      MessionSysetm lv;
                      for (auto& s : steps) {
                          // A level holds indices into the one shared step table. The index is
                          // read before the step is appended, so it names the slot the step is
                          // about to take: two levels of two steps get 0,1 and 2,3.
                          lv.messionCode.push_back(int(v->messionCode.size()));
                          v->messionCode.push_back({int(v->messionCode.size()), s.text, MessionType(s.kind), s.param});
                      }
                      v->messionSysetm.push_back(lv);
                  }
              }
              v->storyGameLV = level;
          }) {
        t.Seconds(0.5); // past the level's set-up
    }
    // The network is held by a global service, so it has to be taken out here. This body runs
    // before City's own teardown, while the world it was attached to still exists.
    ~Story() { eng::Services::SetAds(nullptr); }

    StoryGameCtrl* ctrl() { return t->FindObjectOfType<StoryGameCtrl>(true); }
    Modularity::BornEnemyGroup* group() { return ctrl()->group(); }
    eng::GameObject* panel() { return t->Find("/Canvas/MessionPanel"); }
    // An object that Find does not return gives "(hidden)", so a comparison fails with a readable
    // message instead of a null dereference. The object found must carry a Text.
    std::string Text(const std::string& path) {
        eng::GameObject* o = t->Find(path);
        return o ? o->GetComponent<eng::ui::Text>()->text : "(hidden)";
    }
    std::string board() { return Text("/Canvas/MainUI/MessionBord/Info"); }
    // Counts the finished steps of the current level, looked up through storyGameLV. Once the next
    // level is taken, the same call reports on that one.
    int done() { return vars().messionSysetm[size_t(vars().storyGameLV)].messionComplete; }
    // The members of the level's group, spawned so far.
    std::vector<eng::GameObject*> members() {
        // The pointers are copied out first because a member leaves enemyList when it falls. Kill
        // can then go through the copy without its loop being upset.
        std::vector<eng::GameObject*> out;
        for (auto& e : group()->enemyList)
            if (e.alive()) out.push_back(e.get());
        return out;
    }
    template <class T> int count() {
        int n = 0;
        for (auto* e : members()) n += e->GetComponent<T>() != nullptr;
        return n;
    }
    // Near the group until it has spawned its whole set, the hero out of its fire.
    void WakeGroup() {
        // Fifteen units short of the group, which is near enough to wake it. The place is read
        // from the group's root, so this works wherever the level put it.
        Place(ctrl()->enemyRoot()->transform().position() + glm::vec3(0, 0, -15));
        // Ends when isStaratMession is set, or after 300 frames at most. Running out of frames
        // raises no failure here, so the caller's own checks have to notice it.
        for (int i = 0; i < 30 * 10 && !gm()->isStaratMession; ++i) {
            // Refilled before each frame, since the hero stands in range while the enemies come
            // out and his death would spoil the test.
            GameManager::Instance()->blood = GameManager::Instance()->defcultBlood;
            t.Frames(1);
        }
    }
    // Blows past any health on every member carrying T (every member when T is void).
    template <class T = void> void Kill() {
        for (auto* e : members())
            if constexpr (std::is_void_v<T>) t.Send(e, Msg::BeAttack, 100000);
            else if (e->GetComponent<T>()) t.Send(e, Msg::BeAttack, 100000);
    }
    // Names the car to the game manager itself, stands the hero at its door, and then gets in
    // through the HUD button. The frames before the click let the HUD catch up with the hero's new
    // place, those after it let the change to driving settle.
    void TakeCar() {
        gm()->driveCar = NearestCar();
        Place(gm()->driveCar->GetComponent<eng::DrivableCar>()->doorTransform().position());
        t.Frames(2);
        Click("/Canvas/MainUI/EnterDrive/DriveBtn");
        t.Frames(2);
    }
};

} // namespace

// Each case runs in a fresh city: `almost` brings the step close to done and the count must hold,
// then `doIt` finishes it and the count must rise by exactly one.
TEST(CityStory, EachKindOfStepCompletesWhenThePlayerHasDoneIt) {
    struct Case {
        Step step;
        std::function<void(Story&)> almost, doIt; // not yet done / done
    };
    // Just kills: the cases that use it have already woken the group in their `almost` part.
    auto wakeAndKill = [](Story& s) { s.Kill(); };
    // The near misses pin each rule. A place counts at 19 units but not at 21; standing beside a
    // car is not taking it; the jeep step ignores the foot enemy and waits for both jeeps; the two
    // mixed steps still wait for the kind left standing.
    const Case cases[] = {
        {{"到达", 1, "20,0,45"}, [](Story& s) { s.Place({20, 0, 45 - 21}); }, [](Story& s) { s.Place({20, 0, 45 - 19}); }},
        {{"抢车", 2, ""}, [](Story& s) { s.Place(s.NearestCar()->transform().position() + glm::vec3(3, -0.9f, 0)); },
         [](Story& s) { s.TakeCar(); }},
        {{"杀敌", 0, "2~0~0~0"}, [](Story& s) { s.WakeGroup(); }, wakeAndKill},
        {{"吉普", 3, "1~2~0~0"}, [](Story& s) { s.WakeGroup(), s.Kill<Modularity::SliodeEnemyCtrl>(); },
         [](Story& s) { s.Kill<Modularity::JiPuCarEnemyCtrl>(); }},
        {{"吉普与敌人", 4, "1~1~0~0"}, [](Story& s) { s.WakeGroup(), s.Kill<Modularity::JiPuCarEnemyCtrl>(); }, wakeAndKill},
        {{"坦克与敌人", 5, "1~0~1~0"}, [](Story& s) { s.WakeGroup(), s.Kill<Modularity::SliodeEnemyCtrl>(); }, wakeAndKill},
        {{"摧毁车辆", 6, "0~0~0~2"}, [](Story& s) { s.WakeGroup(); }, wakeAndKill},
    };
    for (const Case& c : cases) {
        const bool fights = StoryGameCtrl::IsEnemyStep(MessionType(c.step.kind));
        // A level that fights starts with the place of its group.
        std::vector<Step> level = fights ? std::vector<Step>{{"到达", 1, "0,0,40"}, c.step} : std::vector<Step>{c.step};
        Story s(0, {level});
        // The number of steps done before the one under test: 1 when an arrival step had to come
        // first to place the group, otherwise 0.
        const int first = fights ? 1 : 0;
        if (fights) {
            s.Place({0, 0, 40});
            s.t.Frames(2);
        }
        // The board lists the level's steps in order, one per line, the arrival step included even
        // after it is done.
        std::string steps;
        for (auto& st : level) steps += std::string(st.text) + "\n";
        EXPECT_EQ(s.board(), steps) << c.step.text;
        s.t.Seconds(2.6); // read (the board takes no other message meanwhile)
        c.almost(s);
        s.t.Frames(3);
        EXPECT_EQ(s.done(), first) << c.step.text;
        c.doIt(s);
        s.t.Seconds(0.5);
        EXPECT_EQ(s.done(), first + 1) << c.step.text;
        s.t.Seconds(3); // the board's last message over
        // After the last step the board keeps its list and puts "Finish" on a line above it.
        EXPECT_EQ(s.board(), "Finish\n" + steps) << c.step.text;
        EXPECT_TRUE(s.panel() && s.panel()->activeInHierarchy()) << c.step.text;
    }
}

// Brackets the delay from both sides: one frame and 1.9 seconds after the arrival there is no
// panel, and 0.2 seconds later there is.
TEST(CityStory, TheResultPanelComesTwoSecondsAfterTheLastStep) {
    Story s(0, {{{"到达", 1, "-30,0,10"}}});
    EXPECT_FALSE(s.panel());
    s.Place({-30, 0, 10});
    s.t.Frames(1);
    EXPECT_EQ(s.done(), 1);
    s.t.Seconds(1.9);
    EXPECT_FALSE(s.panel());
    s.t.Seconds(0.2);
    ASSERT_TRUE(s.panel());
    EXPECT_TRUE(s.t.log.contains("1WW"));
}

TEST(CityStory, TheGroupStandsAtTheFirstStepsPlaceAndSpawnsItsRowsCountsOfTheirFirstKind) {
    // The four counts stand for the rows in order: foot enemies, jeeps, tanks, cars. Here 2~1~1~1
    // makes the five members checked below.
    Story s(0, {{{"到达", 1, "45,0,-30.5"}, {"杀敌", 0, "2~1~1~1"}}});
    // Exact comparison is fine here, as 45, 0 and -30.5 are all represented exactly in a float.
    EXPECT_EQ(s.ctrl()->enemyRoot()->transform().position(), glm::vec3(45, 0, -30.5f));
    EXPECT_TRUE(s.t->Find("/StoryGameCtrl/Mession_02Enemy/Road")); // shown: waiting for the hero
    EXPECT_TRUE(s.members().empty());                            // who is far
    s.WakeGroup();
    EXPECT_EQ(s.members().size(), 5u);
    EXPECT_EQ(s.count<Modularity::SliodeEnemyCtrl>(), 2);
    EXPECT_EQ(s.count<Modularity::JiPuCarEnemyCtrl>(), 1);
    EXPECT_EQ(s.count<Modularity::TankEnemyCtrl>(), 1);
    EXPECT_EQ(s.count<Modularity::CarCtrl>(), 1);
    for (auto* e : s.members()) EXPECT_EQ(e->transform().parent()->gameObject()->name(), "Npc");
    // The overlay marks them, and no longer the place (they are there).
    EXPECT_FALSE(s.t->Find("/StoryGameCtrl/TargetPos"));
}

TEST(CityStory, AnEnemyStepWaitsForTheWholeSetEvenWhenTheFirstAreDownBeforeTheRestCome) {
    Story s(0, {{{"到达", 1, "0,0,40"}, {"杀敌", 0, "4~0~0~0"}}});
    // Fifteen units from the place is within reach, so this completes the arrival step and wakes
    // the group as well. That is why the count is already 1 below.
    s.Place({0, 0, 25});
    // Stops on the first frame that shows a member, so that a single enemy of the four is out when
    // it is killed.
    for (int i = 0; i < 30 && s.members().empty(); ++i) s.t.Frames(1);
    ASSERT_EQ(s.members().size(), 1u);
    s.Kill(); // the first one down before the second is out
    s.t.Frames(2);
    // No enemy is standing at this moment, yet the step must stay open, because three of its four
    // have still to come.
    EXPECT_EQ(s.done(), 1);
    s.WakeGroup();
    EXPECT_EQ(s.group()->enemyList.size(), 3u); // the first left the group when it fell
    EXPECT_EQ(s.done(), 1);
    s.Kill();
    s.t.Seconds(0.2);
    EXPECT_EQ(s.done(), 2);
}

TEST(CityStory, LevelThreeShowsItsRewardsAndTheNextLevelPaysThreeHundredOnceAndIsKeptOverARestart) {
    // Declared outside the block so that the archive outlives the first city and can be handed to
    // a second world.
    std::string saved;
    {
        Story s(2);
        eng::GameObject* done = s.t->Find("/Canvas/MessionPanel");
        EXPECT_FALSE(done);
        // The steps are marked done by hand and Finish is called directly, so the panel is tested
        // without playing the level.
        s.vars().messionSysetm[2].messionComplete = int(s.vars().messionSysetm[2].messionCode.size());
        s.ctrl()->Finish();
        ASSERT_TRUE(s.panel());
        // The button is there from the start but scaled to nothing. It has its full size by 2.3
        // seconds, so a test has to wait that long before clicking.
        EXPECT_EQ(s.panel()->transform().Find("NextLVBtn")->localScale(), glm::vec3(0));
        s.t.Seconds(2.3);
        // The plain reward is 300. The one for the video is 300 times the level's number: 900 here
        // at level three, 600 at level two in the next test.
        EXPECT_EQ(s.Text("/Canvas/MessionPanel/Gift/GameGift"), "+300");
        EXPECT_EQ(s.Text("/Canvas/MessionPanel/Gift/GameGiftTrouble"), "+900");
        EXPECT_EQ(s.panel()->transform().Find("NextLVBtn")->localScale(), glm::vec3(1));
        s.vars().playerInfo.playerCoin = 600; // enough for two rewards: a second credit would show
        s.Click("/Canvas/MessionPanel/NextLVBtn");
        s.t.Seconds(0.5); // the city again
        s.Reloaded();
        // 600 + 300 = 900; a reward paid twice would give 1200.
        EXPECT_EQ(s.vars().playerInfo.playerCoin, 900);
        EXPECT_EQ(s.vars().storyGameLV, 3);
        EXPECT_EQ(s.vars().playerInfo.lvMax, 3);
        EXPECT_EQ(s.t->activeScene().name, "FreeModeGame");
        s.t.Seconds(0.6);
        // Compares just the start of the board, cut to the length of level four's first step text,
        // so the lines after it do not matter.
        EXPECT_EQ(s.board().substr(0, s.vars().messionCode[size_t(s.vars().messionSysetm[3].messionCode[0])].messionInfo.size()),
                  s.vars().messionCode[size_t(s.vars().messionSysetm[3].messionCode[0])].messionInfo); // level 4 playing
        saved = s.t.prefs().GetString(GameManager::kArchiveKey);
    }
    eng::test::TestWorld t;
    // The archive goes in before the manager is asked for in this world, so the coins and level
    // read below come from the saved string.
    t.prefs().SetString(GameManager::kArchiveKey, saved);
    auto& v = *GameManager::Instance()->manager;
    EXPECT_EQ(v.playerInfo.playerCoin, 900);
    EXPECT_EQ(v.playerInfo.lvMax, 3);
}

TEST(CityStory, TheTripleRewardNeedsTheWholeVideo) {
    for (Mode ads : {Mode::Watch, Mode::Skip}) {
        Story s(1, {}, ads);
        s.vars().playerInfo.playerCoin = 600;
        s.ctrl()->Finish();
        s.t.Seconds(2.3);
        s.Click("/Canvas/MessionPanel/DoubleGiftBtn");
        s.t.Seconds(8); // a video plays to its end (or is closed)
        const bool watched = ads == Mode::Watch;
        EXPECT_EQ(s.vars().playerInfo.playerCoin, watched ? 1200 : 600); // 300 x level 2
        // The level moves on together with the payment. A skipped video changes neither, and the
        // player can still choose another button.
        EXPECT_EQ(s.vars().storyGameLV, watched ? 2 : 1);
        EXPECT_EQ(bool(s.panel()), !watched); // unwatched: the panel stays
    }
}

TEST(CityStory, EveryAuthoredLevelIsPlayedInTurnAndAfterTheLastTheMapCountsThemAllDone) {
    Story s(0);
    const int n = int(s.vars().messionSysetm.size());
    ASSERT_GE(n, 6);
    std::vector<int> played;
    for (int round = 0; round < n; ++round) {
        // Noted before the level is played, as the panel's button changes storyGameLV at the end
        // of the round.
        const int lv = s.vars().storyGameLV;
        played.push_back(lv);
        const auto& codes = s.vars().messionSysetm[size_t(lv)].messionCode;
        for (size_t k = 0; k < codes.size(); ++k) {
            const MessionCode& step = s.vars().messionCode[size_t(codes[k])];
            switch (int(step.messionType)) {
            case 1: {
                glm::vec3 p;
                ASSERT_TRUE(StoryGameCtrl::ParsePosition(step.code_Paramer, p));
                // While driving, the car is moved instead of the hero, lifted 0.9 above the ground
                // point. This happens when an arrival follows a step that took a car.
                if (s.gm()->isDriving) s.gm()->driveCar->transform().SetPosition(p + glm::vec3(0, 0.9f, 0));
                else s.Place(p);
                break;
            }
            case 2: s.TakeCar(); break;
            default: s.WakeGroup(), s.Kill(); break;
            }
            // Waits up to 240 frames and leaves as soon as step k is counted. The check after it
            // wants exactly k + 1, so a step that completed its successor too would fail.
            for (int i = 0; i < 30 * 8 && s.done() <= int(k); ++i) s.t.Frames(1);
            ASSERT_EQ(s.done(), int(k) + 1) << "level " << lv + 1 << ", step " << k + 1;
        }
        s.t.Seconds(2.5);
        ASSERT_TRUE(s.panel()) << "level " << lv + 1;
        s.Click("/Canvas/MessionPanel/NextLVBtn");
        s.t.Seconds(1.2); // the city again, the next level set up
        s.Reloaded();
    }
    // The expected order is 0, 1, ... n - 1, which shows that no level was skipped or repeated.
    std::vector<int> order(size_t(n), 0);
    for (int k = 0; k < n; ++k) order[size_t(k)] = k;
    EXPECT_EQ(played, order);
    EXPECT_EQ(s.vars().storyGameLV, 0); // round to the first
    // storyGameLV wraps to 0 after the last level but lvMax does not: it ends at n, one past the
    // last index.
    EXPECT_EQ(s.vars().playerInfo.lvMax, n); // all done
}

TEST(CityStory, ALevelStartsWithTheHeroAtTheStartTheRoamingThreatAndCrimeMeterGoneAndInTheFreeModesOnlyThePatrol) {
    {
        // This city lives in its own block so that it is gone before the free-mode cities below
        // are built.
        Story s(0);
        EXPECT_FALSE(s.t->Find("/Spawners/BornEnemySystem"));
        EXPECT_FALSE(s.t->Find("/Canvas/MainUI/CrimeValue"));
        EXPECT_FALSE(s.t->Find("/Canvas/MainUI/MessionTrans"));
        // The start is the world's origin, so the length of the position is the distance from it.
        EXPECT_LT(glm::length(s.hero()->transform().position()), 0.01f);
        EXPECT_TRUE(s.ctrl()->messionStart);
    }
    for (int mode : {2, 3}) {
        City c(mode);
        eng::GameObject* info = c.t->Find("/Canvas/MainUI/MessionBord/Info");
        ASSERT_TRUE(info) << mode << ": the board shows";
        EXPECT_EQ(info->GetComponent<eng::ui::Text>()->text, "Patrol the area") << mode;
        EXPECT_FALSE(c.t->Find("/StoryGameCtrl")) << mode;
        EXPECT_FALSE(c.t->Find("/Canvas/MessionPanel")) << mode;
        EXPECT_TRUE(c.t->Find("/Canvas/MainUI/CrimeValue")) << mode;
    }
}

TEST(CityStory, HomeFromTheResultPanelLeavesTheLevelAndGoesToTheFirstScene) {
    Story s(4);
    s.ctrl()->Finish();
    s.t.Seconds(2.3);
    // Read after the panel is up and before the click, so that any payment made by the home button
    // would show.
    const int coins = s.vars().playerInfo.playerCoin;
    s.Click("/Canvas/MessionPanel/HomeLVBtn");
    s.t.Seconds(0.5);
    EXPECT_EQ(s.t->activeScene().name, "Boot");
    // Going home still moves on from the finished level, from index 4 to 5; it just forgoes the
    // reward.
    EXPECT_EQ(s.vars().storyGameLV, 5);
    EXPECT_EQ(s.vars().playerInfo.lvMax, 5);
    EXPECT_EQ(s.vars().playerInfo.playerCoin, coins); // home pays nothing
}

// A single enemy step stands where the arrival step should be, and it has two counts instead of
// four. Both faults are logged, with rows numbered from 0, so row 2 is the third. The missing rows
// spawn nothing, which leaves the two foot enemies.
TEST(CityStory, ALevelWithDamagedStepsSaysWhereAndStillPlays) {
    // Counts for two rows of four, and counts where the group's place belongs.
    Story s(0, {{{"杀敌", 0, "2~0"}}}, Mode::Watch);
    EXPECT_TRUE(s.t.log.contains("MangerVars: messionCode[0].code_Paramer \"2~0\" has no count for row 2 of the enemy group"));
    EXPECT_TRUE(s.t.log.contains("MangerVars: messionSysetm[0]: its first step's code_Paramer \"2~0\" is no \"x,y,z\""));
    s.WakeGroup();
    EXPECT_EQ(s.count<Modularity::SliodeEnemyCtrl>(), 2);
    EXPECT_EQ(s.members().size(), 2u);
    s.Kill();
    s.t.Seconds(0.2);
    // With no arrival step in this level, the enemy step is the first, so the count ends at 1.
    EXPECT_EQ(s.done(), 1);
}

TEST(CityStory, TheDestinationsArrowTurnsTowardItAndAtTwoTheMarkerAndArrowGoAndWhatWaitsThereShows) {
    eng::test::TestWorld t;
    eng::GameObject* marker = t.Make("Marker");
    eng::GameObject* beam = t.Make("Beam", marker);
    eng::GameObject* ring = t.Make("Ring", marker);
    eng::GameObject* arrow = t.Make("Arrow");
    eng::GameObject* there = t.Make("There");
    there->SetActive(false);
    marker->transform().SetPosition({10, 0, 0});
    auto* move = marker->AddComponent<MoveTarget>();
    // The object set as `tartget` is the arrow: it is turned toward the marker, and its own
    // position is what the distance is measured from.
    move->tartget = arrow;
    move->mession = there;
    // Starts hidden, so the first pass of the loop also proves that the component shows it.
    arrow->SetActive(false);
    for (float x : {0.f, 7.9f}) {
        arrow->transform().SetPosition({x, 0, 0});
        t.Frames(1);
        EXPECT_TRUE(arrow->activeSelf()) << x;
        EXPECT_NEAR(arrow->transform().eulerAngles().y, 90, 0.1f) << x; // toward +x
        EXPECT_TRUE(beam->activeSelf() && ring->activeSelf() && !there->activeSelf()) << x;
    }
    arrow->transform().SetPosition({8.1f, 0, 0});
    t.Frames(1);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(beam->activeSelf() || ring->activeSelf());
    EXPECT_TRUE(there->activeSelf());
    // The component switches itself off on arrival.
    EXPECT_FALSE(move->enabled());
}

// The result panel's buttons, each in turn focused by keys or the pad: the focus frame round the button
// (7 pixels out) leaves the glyphs of its caption under it clear.
TEST(CityStory, TheResultPanelsCaptionsStandClearOfTheFocusFrame) {
    Story s;
    s.ctrl()->Finish();
    s.t.Seconds(2.5);
    int captions = 0;
    for (const char* b : {"HomeLVBtn", "DoubleGiftBtn", "NextLVBtn"}) {
        eng::GameObject* button = s.t->Find(std::string("/Canvas/MessionPanel/") + b);
        ASSERT_TRUE(button && button->activeInHierarchy()) << b;
        eng::Transform* caption = button->transform().Find("Caption");
        ASSERT_TRUE(caption) << b;
        auto* text = caption->gameObject()->GetComponent<eng::ui::Text>();
        // A caption with no ink would pass the comparison below without showing anything, so it is
        // ruled out first.
        ASSERT_GT(text->inkedHeight(), 0.f) << b;
        const auto& br = eng::ui::RectOf(button);
        const auto& cr = eng::ui::RectOf(caption->gameObject());
        // Screen y grows upward here: the rect's minimum is the button's lower edge, and the frame
        // reaches 7 pixels below it. With that edge at 100, the frame ends at 93 and the ink has
        // to stay under that.
        const float frameBottom = br.LocalToScreen(br.rect().min).y - 7.f;
        // Measured from the drawn glyphs, not the caption's rect, which may overlap the frame with
        // empty space. The ink is taken as centred in the rect, so its top is half its height
        // above the centre.
        const float inkTop = cr.LocalToScreen(cr.rect().center() + glm::vec2(0.f, text->inkedHeight() / 2)).y;
        EXPECT_LT(inkTop, frameBottom) << b << ": \"" << text->shownText() << "\"";
        ++captions;
    }
    EXPECT_EQ(captions, 3);
}
