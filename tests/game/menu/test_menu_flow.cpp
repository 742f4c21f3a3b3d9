/*
 * Plays a recorded input file from the boot scene and checks the scene it ends in and the state
 * left in the shared ManagerVars. The date, the stored archive, the build list and the ad network
 * are set before that scene loads, because the start and the replay both run on them.
 */
#include <fstream>
#include <sstream>

#include "MenuScene.h"

using menu_test::Day;

// The whole game from its boot scene, driven by a replay file.
TEST(MenuFlow, SiegeReplayGoesThroughTheLevelMapAndHeroSelectionIntoTheCity) {
    // Declared before the world, so it is destroyed after it: clock and services stay set while
    // the world shuts down, also when an ASSERT returns early.
    struct Restore {
        ~Restore() {
            eng::Clock::ClearFixed();
            eng::Services::SetAds(nullptr);
            eng::Services::SetAnalytics(nullptr);
        }
    } restore;
    eng::test::TestWorld t;
    eng::Clock::SetFixed(Day(2026, 12, 23));
    // The third field holds the last sign-in date and the day count: yesterday and 3. The replay
    // makes no claim, so the date moves on and the count stays 3.
    t.prefs().SetString("archiveSign", "500_True-False-False-False_2026:12:22-3_True-True-True-True_2 ");
    t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    auto net = std::make_shared<eng::HouseAdNetwork>();
    net->Attach(t.world());
    net->SetPresenter(std::make_shared<eng::HeadlessAdPresenter>(net, eng::HeadlessAdPresenter::Mode::Watch));
    eng::Services::SetAds(net);
    eng::Services::SetAnalytics(std::make_shared<menu_test::Events>());
    t.Load("Boot");

    std::ifstream in(std::string(HEROCITY_TEST_DIR) + "/replays/menu_siege.replay");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    EXPECT_TRUE(t.Play(text.str(), error)) << error;

    EXPECT_EQ(t->activeScene().name, "FreeModeGame");
    ManagerVars& v = *GameManager::Instance()->manager;
    EXPECT_EQ(v.GameType, 1);
    EXPECT_EQ(v.storyGameLV, 1);
    EXPECT_EQ(v.playerInfo.nowUseMarital.get(), v.playerInfo.skinInfos[0].spriteMaritalTexture.get());
    EXPECT_EQ(v.signInfo.signTime, "2026:12:23"); // a new day: the sign-in opened on the way
    EXPECT_EQ(v.signInfo.signDay, 3);
}
