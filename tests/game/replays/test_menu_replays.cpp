#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/input/InputSystem.h"
#include "engine/platform/Clock.h"
#include "engine/services/HouseAds.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/ui/ActivePanel.h"
#include "game/ui/ChoseLevelPanel.h"
#include "game/ui/ChoseRolePanel.h"
#include "game/ui/GiftPanel.h"
#include "game/ui/GiftPanelGame.h"
#include "engine/input/InputSystem.h"
#include "game/brawler/LVCtrl.h"
#include "game/core/FightForm.h"
#include "kit/BootRun.h"

using eng::test::BootRun;


TEST(MenuReplays, FightButtonLeadsThroughHeroSelectionIntoTheFightScene) {
    BootRun r;
    r.Play("fight_to_arena.replay");
    EXPECT_EQ(r.t->activeScene().name, "FightingScence_9.14");
    EXPECT_EQ(r.vars().GameType, 4);
    EXPECT_EQ(r.vars().playerInfo.nowUseMarital.get(), r.vars().playerInfo.skinInfos[0].spriteMaritalTexture.get());
    EXPECT_FALSE(r.vars().playerInfo.skillS[0].islock); // skin 0 brings its skill
    // The mode is read a second time through the world's dump, where the manager asset must show
    // the same value as the live object.
    auto dump = r.t.Dump();
    EXPECT_EQ(dump["assets"]["MangerVars"]["fields"]["GameType"], 4);
}

TEST(MenuReplays, BuyingASkinNeedsExactlyItsPrice) {
    {
        // The date field is empty, so this start counts as a new day: the saved string gets
        // today's date while the day count stays 0.
        BootRun r("2000_True-False-False-False_-0_True-True-True-True_0 ");
        r.Play("buy_skin.replay");
        EXPECT_EQ(r.vars().playerInfo.playerCoin, 0);
        EXPECT_TRUE(r.vars().playerInfo.skinInfos[1].isLock);
        EXPECT_EQ(r.t.prefs().GetString("archiveSign"), "0_True-True-False-False_2026:12:23-0_True-True-True-True_0 ");
    }
    // One coin below the price nothing is bought, yet the archive is saved again: the date is
    // filled in and the trailing blank appears.
    BootRun r("1999_True-False-False-False_-0_True-True-True-True_0"); // no trailing blank yet
    r.Play("buy_skin.replay");
    EXPECT_EQ(r.vars().playerInfo.playerCoin, 1999);
    EXPECT_FALSE(r.vars().playerInfo.skinInfos[1].isLock);
    EXPECT_EQ(r.t.prefs().GetString("archiveSign"), "1999_True-False-False-False_2026:12:23-0_True-True-True-True_0 "); // written
}

TEST(MenuReplays, SkinVideoWatchedToTheEndPlaysTheSkinWithoutOwningIt) {
    BootRun r;
    r.Play("skin_video.replay");
    EXPECT_EQ(r.t->activeScene().name, "FreeModeGame");
    auto& p = r.vars().playerInfo;
    EXPECT_EQ(p.nowUseMarital.get(), p.skinInfos[1].spriteMaritalTexture.get());
    EXPECT_EQ(p.nowUseRole.get(), p.skinInfos[1].role.get());
    // The watched video sets texture, portrait and skill for this fight but leaves isLock false,
    // which here means not owned.
    EXPECT_FALSE(p.skinInfos[1].isLock);
    EXPECT_FALSE(p.skillS[2].islock);
}

TEST(MenuReplays, KeysAloneOrAGamepadAloneGoFromBootThroughALevelWonAndTheShopHome) {
    // No click and no tap: the menus by the focus (arrows / d-pad, Return / A, Escape / B), the fight by
    // the fight keys. The shop sells the roll for 100 of the 500 coins; home from the pause settings.
    for (const char* replay : {"keys_menu_to_shop.replay", "pad_menu_to_shop.replay"}) {
        BootRun r;
        // The returned system is not needed; the call makes sure it is there before the first key
        // or pad press of the replay.
        eng::input::InputSystem::Of(r.t.world());
        r.Play(replay);
        EXPECT_EQ(r.t->activeScene().name, "ManueScence") << replay;
        // In this archive the first flag stands for the roll and False means bought, the reverse
        // of the skin flags in archiveSign.
        EXPECT_EQ(r.t.prefs().GetString("archiveFight"), "False-True-True_1") << replay << ": level 1 won, roll bought";
        EXPECT_EQ(r.vars().playerInfo.playerCoin, 400) << replay;
    }
}

TEST(MenuReplays, AStoredLvMaxPastTheLastLevelIsClampedOnceTheSignInPanelHasReadTheArchive) {
    BootRun r("500_True-False-False-False_2026:12:23-1_True-True-True-True_99 ");
    r.Play("level_map_stored_lvmax.replay");
    const int n = int(r.vars().messionSysetm.size());
    EXPECT_EQ(r.vars().playerInfo.lvMax, n);
    auto* map = r.t->FindObjectOfType<ChoseLevelPanel>(true);
    ASSERT_TRUE(map);
    ASSERT_EQ(int(map->items().size()), n + 2);
    auto on = [](eng::GameObject* item, const char* child) { return item->transform().Find(child)->gameObject()->activeSelf(); };
    eng::GameObject* newest = map->items()[n].get();
    EXPECT_TRUE(on(newest, "LvNew")); // the newest item answered the click
    EXPECT_TRUE(on(map->items()[1].get(), "LvOld"));
    EXPECT_FALSE(on(map->items()[1].get(), "LvNew"));
    auto* board = map->levelInfoBord->transform().Find("LevelShow")->gameObject();
    EXPECT_EQ(board->GetComponent<eng::ui::Text>()->GetText(), ChoseLevelPanel::kAllDone); // every level won
    EXPECT_FALSE(map->startBtn->interactable); // every level done: nothing to start
    EXPECT_EQ(r.vars().storyGameLV, 1);        // the last playable choice stays
}

TEST(MenuReplays, GiftPanelsShowTheirButtonsTwoSecondsAfterTheShowingThePlayerSees) {
    BootRun r; // a new day: the sign-in panel opens with the menu
    r.Play("gift_close_delay.replay"); // the gift opens at 4.0 s, the run stops at 5.9 s
    auto* gift = r.t->FindObjectOfType<GiftPanel>(true);
    auto* coins = r.t->FindObjectOfType<GiftPanelGame>(true);
    ASSERT_TRUE(gift && coins);
    ASSERT_TRUE(gift->gameObject()->activeSelf());
    EXPECT_FALSE(gift->closeBtn->gameObject()->activeSelf());
    r.t.Seconds(0.2);
    EXPECT_TRUE(gift->closeBtn->gameObject()->activeSelf());
    // Closed, the menu's coin gift can be opened: its buttons wait two seconds too.
    std::string error;
    ASSERT_TRUE(r.t.Play("at 0 click GiftPanel.closeBtn\nat 0.05 click ActivePanel.closeBtn\nat 0.1 click /MenuCanvas/ManueMainPane/GiftGameBtn\nat 2.0 quit\n", error)) << error;
    ASSERT_TRUE(coins->gameObject()->activeSelf());
    EXPECT_FALSE(coins->closeBtn->gameObject()->activeSelf() || coins->getBtn->gameObject()->activeSelf());
    r.t.Seconds(0.2);
    EXPECT_TRUE(coins->closeBtn->gameObject()->activeSelf() && coins->getBtn->gameObject()->activeSelf());
}

TEST(MenuReplays, ATapCountsYFromTheTopOfTheWindowLikeAScreenshot) {
    BootRun r("500_True-False-False-False_2026:12:23-1_True-True-True-True_0 "); // signed in today already
    // Cleared first, so the 2 below can come from the story button alone.
    r.vars().GameType = 0;
    r.Play("tap_story.replay"); // the activity panel's close button, then the story button
    // The true argument lets the search return objects that are switched off, as the closed
    // activity panel is by now.
    EXPECT_FALSE(r.t->FindObjectOfType<ActivePanel>(true)->gameObject()->activeSelf());
    EXPECT_EQ(r.vars().GameType, 2);
    EXPECT_TRUE(r.t->FindObjectOfType<ChoseRolePanel>(true)->gameObject()->activeSelf());
}

TEST(MenuReplays, FightThroughHeroSelectionIntoTheBrawlerAndItsFirstLevelWon) {
    BootRun r;
    eng::input::InputSystem::Of(r.t.world()); // keys act through the scene's bindings
    r.Play("fight_to_brawler.replay");
    EXPECT_EQ(r.t->activeScene().name, "FightingScence_9.14");
    // The plain fight replay ends in a scene of the same name, so the scene alone does not tell
    // the forms apart; the stored preference does.
    EXPECT_EQ(r.t.prefs().GetString(FightForm::kPrefKey), "brawler");
    auto* lv = FIGHT3D::LVCtrl::Find();
    ASSERT_TRUE(lv) << "the brawler form is loaded";
    EXPECT_EQ(lv->lvIDMax, 2) << "level 1 is won";
    EXPECT_TRUE(r.t->Find("Maincanvas/GameWinrPanel"));
}

TEST(MenuReplays, FromTheBootSceneAReplayPressesAsAPlayerDoes) {
    // A new day: the sign-in panel opens over the menu, and a click on the menu meets it first.
    BootRun r;
    std::string error;
    EXPECT_FALSE(r.t.Play("at 4.0 click ManueMainPane.storyBtn\n", error));
    EXPECT_NE(error.find("/MenuCanvas/ManueMainPane/StoryBtn is covered at (220, 260) by /MenuCanvas/SignInPanel"),
              std::string::npos)
        << error;
    auto* heroes = r.t->FindObjectOfType<ChoseRolePanel>(true)->gameObject();
    r.t.Seconds(1);
    EXPECT_FALSE(heroes->activeSelf()) << "hero selection did not open";
    // No way past it: a press that calls the button is refused in a run from the boot scene.
    EXPECT_FALSE(r.t.Play("at 0 press ManueMainPane.storyBtn\n", error));
    EXPECT_NE(error.find("\"press\" is refused here: a run from the boot scene"), std::string::npos) << error;
    // Closed (and the activity panel under it), the story button takes the click.
    ASSERT_TRUE(r.t.Play("at 0 click SignInPanel.closeBtn\nat 0.1 click ActivePanel.closeBtn\n"
                         "at 0.2 click ManueMainPane.storyBtn\nat 1.0 quit\n",
                         error))
        << error;
    EXPECT_EQ(r.vars().GameType, 2);
    EXPECT_TRUE(heroes->activeSelf());
}
