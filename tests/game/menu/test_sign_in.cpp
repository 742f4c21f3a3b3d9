/*
 * Checks the daily sign-in and the two gift panels across visits, days and ad outcomes. The scene
 * runs on a fixed date and Open() reloads it with the progress kept, so a new day is made by
 * setting the clock and then opening again. A claim moves signDay on, and that decides which entry
 * is marked next. A plain claim can lead to the gift panel, while the video claim leads back to
 * the main panel. Videos need scene time on both sides of the click, to load and then to finish.
 */
#include "game/ui/GiftPanel.h"
#include "game/ui/GiftPanelGame.h"
#include "game/ui/ManueMainPane.h"
#include "game/ui/SignInPanel.h"
#include "MenuScene.h"

using menu_test::Day;
using menu_test::MenuScene;
using Mode = eng::HeadlessAdPresenter::Mode;
using ScencePanemlType::PanelType;

namespace {

struct Sign : MenuScene {
    using MenuScene::MenuScene;
    SignInPanel* sign() { return panel<SignInPanel>(); }
    GiftPanel* gift() { return panel<GiftPanel>(); }
    int coins() { return vars().playerInfo.playerCoin; }
    // Index of the entry carrying today's mark, -1 when none, -2 when more than one.
    int marked() {
        eng::Transform* area = sign()->transform().Find("SignArea");
        // The first mark sets the index; a second turns it to -2, and further ones keep it there.
        int found = -1;
        for (int i = 0; i < area->childCount(); ++i)
            if (on(at(area->GetChild(i)->gameObject(), "CanSign"))) found = found == -1 ? i : -2;
        return found;
    }
    bool claimable() { return sign()->getBtn->interactable && sign()->tripleBtn->interactable; }
};

} // namespace

TEST(SignInPanel, FirstVisitOfADayOpensItAndAClaimPaysAHundred) {
    Sign s;
    ASSERT_TRUE(s.sign());
    EXPECT_TRUE(s.shown(s.sign()));
    eng::Transform* area = s.sign()->transform().Find("SignArea");
    ASSERT_EQ(area->childCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(MenuScene::text(MenuScene::at(area->GetChild(i)->gameObject(), "SignDay")), "Day" + std::to_string(i + 1));
    EXPECT_EQ(s.marked(), 0);
    EXPECT_EQ(s.sign()->isSgin.get(), MenuScene::at(area->GetChild(0)->gameObject(), "CanSign"));
    EXPECT_TRUE(s.claimable());
    // The date is recorded when the panel opens, before any claim; signDay moves only with the
    // claim.
    EXPECT_EQ(s.vars().signInfo.signTime, "2026:12:23");

    s.click(s.sign()->getBtn);
    EXPECT_EQ(s.coins(), 600);
    EXPECT_EQ(s.vars().signInfo.signDay, 1);
    EXPECT_FALSE(s.shown(s.sign()));
    EXPECT_TRUE(s.shown(s.gift())); // skin 1 is not owned yet
    // The claim is stored before click() returns: the 600 coins come first, and further on the
    // date is joined to signDay 1. The whole string is compared, so a change of order or
    // separators fails here.
    EXPECT_EQ(s.t.prefs().GetString("archiveSign"), "600_True-False-False-False_2026:12:23-1_True-True-True-True_0 ");

    s.Open(); // the same day again: it stays closed, and from the sign button nothing can be claimed
    EXPECT_FALSE(s.shown(s.sign()));
    s.closeOpeningPanels(); // the activity panel opens on a later visit
    s.click(s.panel<ManueMainPane>()->signBtn);
    EXPECT_TRUE(s.shown(s.sign()));
    // signDay is already 1, so the mark stands on the next day's entry although both buttons are
    // off for today.
    EXPECT_EQ(s.marked(), 1);
    EXPECT_FALSE(s.sign()->getBtn->interactable || s.sign()->tripleBtn->interactable);
}

TEST(SignInPanel, SixClaimsOnSixDaysThenDayOneAgain) {
    Sign s;
    for (int d = 0; d < 7; ++d) {
        // The date must be set before Open(). Day 32 of December counts as 1 January, and the last
        // pass, day 34, ends up as "2027:01:03".
        eng::Clock::SetFixed(Day(2026, 12, 28 + d)); // over the turn of the year
        s.Open();
        ASSERT_TRUE(s.shown(s.sign())) << d;
        EXPECT_EQ(s.marked(), d % 6) << d;
        // The seventh day is opened but not claimed: the mark is back on entry 0 and the coins
        // stop at 1100.
        if (d < 6) s.click(s.sign()->getBtn);
    }
    EXPECT_EQ(s.vars().signInfo.signTime, "2027:01:03");
    EXPECT_EQ(s.coins(), 500 + 6 * 100);
}

TEST(SignInPanel, OwnedSkinOneShowsHeroZeroInsteadOfTheGift) {
    // True in isLock means the skin is owned, so the claim has no gift to offer.
    Sign s([](ManagerVars& v) { v.playerInfo.skinInfos[1].isLock = true; });
    s.click(s.sign()->getBtn);
    EXPECT_FALSE(s.shown(s.gift()));
    EXPECT_EQ(s.model(), 0);
}

TEST(SignInPanel, TheVideoPaysThreeHundredAndReturnsToTheMainPanel) {
    struct Case {
        Mode ads;
        int coins, signDay;
    };
    // From 500 coins, a watched video adds 300 and counts as the day's claim; a skipped one
    // changes nothing and leaves the panel open for another try.
    for (const Case& c : {Case{Mode::Watch, 800, 1}, Case{Mode::Skip, 500, 0}}) {
        Sign s({}, c.ads);
        s.t.Seconds(2); // the videos load
        s.click(s.sign()->tripleBtn);
        s.t.Seconds(8);
        EXPECT_EQ(s.coins(), c.coins) << int(c.ads);
        EXPECT_EQ(s.vars().signInfo.signDay, c.signDay) << int(c.ads);
        EXPECT_EQ(s.shown(s.sign()), c.ads == Mode::Skip) << int(c.ads);
        EXPECT_TRUE(s.shown(s.panel<ManueMainPane>()));
        EXPECT_EQ(s.claimable(), c.ads == Mode::Skip);
        // Skin 1 is still not owned here, yet the video claim, unlike the plain one, does not lead
        // to the gift panel.
        EXPECT_FALSE(s.shown(s.gift()));
    }
}

TEST(GiftPanel, CloseButtonAfterTwoSecondsAndTheVideoGivesSkinOne) {
    Sign s;
    s.t.Seconds(2);
    s.click(s.sign()->getBtn);
    GiftPanel* g = s.gift();
    ASSERT_TRUE(s.shown(g));
    EXPECT_FALSE(g->closeBtn->gameObject()->activeSelf());
    s.t.Seconds(2.1);
    EXPECT_TRUE(g->closeBtn->gameObject()->activeSelf());
    s.click(g->getBtn);
    s.t.Seconds(8);
    EXPECT_TRUE(s.vars().playerInfo.skinInfos[1].isLock);
    EXPECT_FALSE(g->getBtn->gameObject()->activeSelf());
    // Puts another hero on display first, so that the 0 at the end shows the display being reset.
    s.panel<ChoseRolePanel>()->OnChooseRole(3);
    s.click(g->closeBtn);
    EXPECT_FALSE(s.shown(g));
    EXPECT_EQ(s.model(), 0);
}

TEST(GiftPanelGame, OpensFromTheMainPanelAndPaysFiveHundredOrAThousand) {
    struct Case {
        bool video;
        Mode ads;
        int coins;
        bool taken;
    };
    // From 500 coins, the plain button adds 500 and a watched video 1000. A skipped video adds
    // nothing and keeps both the panel and its entry button.
    for (const Case& c : {Case{false, Mode::Watch, 1000, true}, Case{true, Mode::Watch, 1500, true}, Case{true, Mode::Skip, 500, false}}) {
        Sign s({}, c.ads);
        auto* g = s.panel<GiftPanelGame>();
        ASSERT_TRUE(g && g->entryBtn.alive());
        EXPECT_FALSE(s.shown(g));
        s.t.Seconds(2);
        s.closeOpeningPanels();
        s.click(g->entryBtn);
        ASSERT_TRUE(s.shown(g));
        EXPECT_FALSE(g->getBtn->gameObject()->activeSelf() || g->closeBtn->gameObject()->activeSelf());
        s.t.Seconds(2.1);
        EXPECT_TRUE(g->getBtn->gameObject()->activeSelf() && g->closeBtn->gameObject()->activeSelf());
        s.click(c.video ? g->doubleBtn : g->getBtn);
        s.t.Seconds(8);
        EXPECT_EQ(s.coins(), c.coins) << c.video << int(c.ads);
        EXPECT_EQ(s.shown(g), !c.taken);
        EXPECT_EQ(g->entryBtn->gameObject()->activeSelf(), !c.taken); // one gift per visit
    }
}

TEST(SignInPanel, EverySecondShowingAsksForAnInterstitial) {
    for (bool newAds : {false, true}) {
        Sign s([newAds](ManagerVars& v) { v.ads.isUseNewADS = newAds; });
        std::string seen;
        for (int i = 0; i < 4; ++i) {
            // Read before the panel is reopened, so pass 0 sees the state left by the start. In
            // the old scheme each showing flips the flag: two at the start bring it back to 0, and
            // the reopenings then give 1, 0, 1. In the new one it stays at the 1 left by the first
            // showing.
            seen += s.sign()->isChaPing ? '1' : '0';
            s.sign()->gameObject()->SetActive(false);
            s.sign()->gameObject()->SetActive(true);
        }
        // Shown at the scene's start and again by the new-day check before the first look; with the new
        // ad scheme (set here after the start) it no longer changes.
        EXPECT_EQ(seen, newAds ? "1111" : "0101") << newAds;
    }
}
