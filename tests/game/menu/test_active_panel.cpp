/*
 * Checks the activity panel inside a loaded menu scene: its countdown texts, the look of its seven
 * items, and what claims and videos pay. Active finds the panel in the scene and reads items by
 * index, while coins and skins are read from the game's own ManagerVars. Rewards depend on scene
 * time, so the order of time steps and presses is what is being tested: a press made before a
 * reward's timer has run out must pay nothing.
 */
#include "game/ui/ActivePanel.h"
#include "MenuScene.h"

using menu_test::MenuScene;
using Mode = eng::HeadlessAdPresenter::Mode;

namespace {

struct Active : MenuScene {
    ActivePanel* active = nullptr;
    explicit Active(Mode ads = Mode::Watch) : MenuScene({}, ads) { active = panel<ActivePanel>(); }
    eng::GameObject* item(int i) { return active->itemTrans->transform().GetChild(i)->gameObject(); }
    // Which of the item's parts are shown: DefacultMask, TimeBg, Image, IsGet, CanSign.
    std::string parts(int i) {
        std::string s;
        // The digits keep this order, so "00101" is Image and CanSign (ready), "11100" is
        // DefacultMask, TimeBg and Image (still waiting), and "00010" is IsGet alone (claimed).
        for (const char* p : {"DefacultMask", "TimeBg", "Image", "IsGet", "CanSign"}) s += on(at(item(i), p)) ? '1' : '0';
        return s;
    }
    int coins() { return vars().playerInfo.playerCoin; }
    // Invokes the button directly, because click() fails while the sign-in panel covers this one.
    // The frame afterwards gives the panel an update before its parts are read. This name hides
    // MenuScene::press.
    void press() {
        active->getBtn->InvokeClick();
        t.Frames(1);
    }
};

} // namespace

TEST(ActivePanel, CountdownText) {
    const std::pair<int, const char*> cases[] = {{600, "10:00"}, {75, "1:15"}, {59, "0:59"}, {60, "1:00"}, {0, "0:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(ActivePanel::TimeText(seconds), text) << seconds;
}

TEST(ActivePanel, OpenAtStartAndTheFirstClaimOnlyAfterTheFirstCountdownStep) {
    Active a;
    ASSERT_TRUE(a.active);
    a.t.Frames(1);
    EXPECT_TRUE(a.shown(a.active));
    EXPECT_EQ(a.parts(0), "00101"); // timer 0: shown as ready at once
    EXPECT_EQ(a.parts(1), "11100");
    EXPECT_EQ(MenuScene::text(MenuScene::at(a.item(1), "TimeBg/TimeShow")), "0:30");
    EXPECT_EQ(MenuScene::text(MenuScene::at(a.item(6), "TimeBg/TimeShow")), "10:00");
    EXPECT_EQ(MenuScene::text(MenuScene::at(a.active->gameObject(), "TimeBg/TimeShow")), "10:00");
    EXPECT_TRUE(a.active->getBtn->interactable);

    a.press(); // the timer is 0, not yet below it
    EXPECT_EQ(a.coins(), 500);
    EXPECT_FALSE(a.vars().signInfo.giftIsGet[0]);

    a.t.Seconds(2); // the game manager's first step: -1
    a.press();
    EXPECT_EQ(a.coins(), 600);
    EXPECT_EQ(a.parts(0), "00010");
    a.press(); // nothing else is ready
    EXPECT_EQ(a.coins(), 600);
    EXPECT_FALSE(a.active->getBtn->interactable);

    a.t.Seconds(30); // 30 s after the first step reward 1 is ready, and claimable a second later
    EXPECT_EQ(a.parts(1), "00101");
    a.t.Seconds(1);
    a.press();
    EXPECT_EQ(a.coins(), 800);
    EXPECT_EQ(MenuScene::text(MenuScene::at(a.active->gameObject(), "TimeBg/TimeShow")), "9:28"); // 32 steps so far
}

TEST(ActivePanel, TheGetAllVideoMakesEveryRewardReadyOnePressEach) {
    Active a;
    a.t.Seconds(2);
    a.active->OnGetAllBtnClick();
    a.t.Seconds(8);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a.parts(i), "00101") << i;
    EXPECT_TRUE(MenuScene::on(MenuScene::at(a.active->gameObject(), "GetFreeSkin")));
    EXPECT_FALSE(MenuScene::on(MenuScene::at(a.active->gameObject(), "TimeBg")));
    for (int i = 0; i < 6; ++i) {
        a.press();
        // Reward i pays 100 * (i + 1), so the total runs 600, 800, 1100 and so on up to 2600 after
        // six presses.
        EXPECT_EQ(a.coins(), 500 + 100 * (i + 1) * (i + 2) / 2) << i;
    }
    EXPECT_FALSE(a.vars().playerInfo.skinInfos[1].isLock);
    a.press();
    // isLock runs against its name: true means the skin is owned. The seventh reward is this skin
    // and not coins, which is why the total stays at 2600.
    EXPECT_TRUE(a.vars().playerInfo.skinInfos[1].isLock);
    a.press();
    EXPECT_EQ(a.coins(), 2600);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a.parts(i), "00010") << i;
}

TEST(ActivePanel, SkinVideoAndTheHeroDisplay) {
    for (Mode ads : {Mode::Watch, Mode::Skip}) {
        Active a(ads);
        a.t.Seconds(2);
        EXPECT_EQ(a.model(), 1); // shown 0.1 s after the panel opens
        a.active->OnGetSkilBtnClick();
        a.t.Seconds(8);
        EXPECT_EQ(a.vars().playerInfo.skinInfos[1].isLock, ads == Mode::Watch);
        EXPECT_EQ(MenuScene::on(MenuScene::at(a.active->gameObject(), "RewardBg")), ads == Mode::Watch);
        a.closeSignIn(); // it opened over the activity panel
        a.click(a.active->closeBtn);
        EXPECT_FALSE(a.shown(a.active));
        EXPECT_EQ(a.model(), 0);
    }
}
