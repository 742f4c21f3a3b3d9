// The panels over the city: experience and the level-up panel, the rank-up offer and its price, the
// settings and the defeat panel.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/render/Effects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/freemode/panels/RankUPPanel.h"

using namespace Modularity;
using city_test::City;

TEST(CityHud, SettingsPauseTheCityAndHomeLeadsToTheMenuWhileReloadReopensTheCity) {
    City c;
    c.Click("/Canvas/MainUI/SetBtn");
    EXPECT_TRUE(c.t->Find("/Canvas/SetPanel"));
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 0);
    // The reload is clicked while the settings still hold time at 0, so it has to work in a paused
    // city.
    c.Click("/Canvas/MainUI/ReloadBtn");
    c.t.Frames(2);
    EXPECT_EQ(c.t->activeScene().name, "FreeModeGame");
    c.Click("/Canvas/MainUI/SetBtn");
    c.Click("/Canvas/SetPanel/HomeBtn");
    c.t.Frames(3);
    EXPECT_EQ(c.t->activeScene().name, "ManueScence");
    // The pause must not follow the player out: the menu runs at normal speed although home was
    // clicked with time stopped.
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
}

TEST(CityRewards, ExperiencePastTenRaisesTheLevelAndTheLevelUpPanelPays) {
    City c;
    auto& p = c.vars().playerInfo;
    // Copied by value because p refers to the live record, which AddExp and the reward button
    // change.
    const int level = p.leve, coins = p.playerCoin;
    GameManager::Instance()->AddExp(6);
    EXPECT_EQ(p.leve, level);
    // The HUD bar is read only after a frame has run; 6 of the 10 points needed fill it to 0.6.
    c.t.Frames(1);
    EXPECT_FLOAT_EQ(c.t->Find("/Canvas/MainUI/LvTrans/RankFile")->GetComponent<eng::ui::Image>()->fillAmount, 0.6f);
    // 6 + 5 = 11 passes ten: one level is gained and experience returns to 0, so the surplus point
    // is dropped, not carried over.
    GameManager::Instance()->AddExp(5);
    EXPECT_EQ(p.leve, level + 1);
    EXPECT_EQ(p.exp, 0);
    ASSERT_TRUE(c.t->Find("/Canvas/LevelUpPanel"));
    c.t.Frames(1);
    EXPECT_EQ(c.t->Find("/Canvas/MainUI/LvTrans/LV")->GetComponent<eng::ui::Text>()->text, "Lv " + std::to_string(level + 1));
    c.Click("/Canvas/LevelUpPanel/GetMoneyBtn");
    EXPECT_EQ(p.playerCoin, coins + 500);
    EXPECT_FALSE(c.t->Find("/Canvas/LevelUpPanel"));
    EXPECT_EQ(c.t->FindObjectsOfType<eng::ParticleSystem>().size() > 0, true); // the level-up effect at the hero
}

TEST(CityRewards, TheLevelUpOfferFollowsTheSkillTable) {
    City c;
    auto& p = c.vars().playerInfo;
    c.UnlockSkills();
    // One level per slot of skillS, which may hold no more than these five. Slots 1 and 2 tie at
    // level 1, so slot 1 is offered.
    int lv[] = {3, 1, 1, 2, 4};
    for (size_t k = 0; k < p.skillS.size(); ++k) p.skillS[k].lv = lv[k];
    // The second table is judged apart from the first: 2 is below 3, so its index 1 is offered.
    p.SkillP[0].lv = 3, p.SkillP[1].lv = 2;
    GameManager::Instance()->AddExp(11);
    auto* panel = c.t->Find("/Canvas/LevelUpPanel")->GetComponent<LevelUpPanel>();
    // With every skill unlocked there is none left to offer for unlocking, hence -1.
    EXPECT_EQ(panel->skilLockIndex, -1);
    EXPECT_EQ(panel->skiLevelUpIndex, 1); // lowest level, first on a tie
    EXPECT_EQ(panel->skiLevelUpPutongIndex, 1);
    EXPECT_TRUE(c.t->Find("/Canvas/LevelUpPanel/GetSkillLevelUp"));
    c.Click("/Canvas/LevelUpPanel/GetSkillLevelUp/GetLevelUpOneBtn");
    EXPECT_EQ(p.skillS[1].lv, 2);
}

TEST(CityRewards, TheRankUpPriceIsTwoThousandPerSlotAndBuysOnlyWithEnoughCoins) {
    City c;
    auto& p = c.vars().playerInfo;
    // Some skill must be locked for the panel to stay open, as the last part of this test shows.
    for (auto& s : p.skillS) s.islock = true;
    // 5000 lies between the price of slot 1 (4000) and that of slot 2 (6000), so one balance
    // covers both the refused and the allowed purchase.
    p.playerCoin = 5000;
    // The true argument includes inactive objects; the panel is still hidden here.
    auto* rank = c.t->FindObjectOfType<RankUPPanel>(true);
    EXPECT_EQ(RankUPPanel::Price(0), 2000);
    // The price counts slots from one: 2000 * (4 + 1) = 10000.
    EXPECT_EQ(RankUPPanel::Price(4), 10000);
    rank->gameObject()->SetActive(true);
    rank->InitShowSkill(2);
    EXPECT_EQ(c.t->Find("/Canvas/GameWinrPanel/Pay")->GetComponent<eng::ui::Text>()->text, "6000");
    EXPECT_FALSE(c.button("/Canvas/GameWinrPanel/GetBtn")->interactable);
    EXPECT_TRUE(c.t->Find("/Canvas/GameWinrPanel/SkillShowTimeLine/Skill_2"));
    EXPECT_FALSE(c.t->Find("/Canvas/GameWinrPanel/SkillShowTimeLine/Skill_1"));
    rank->InitShowSkill(1);
    EXPECT_TRUE(c.button("/Canvas/GameWinrPanel/GetBtn")->interactable);
    c.Click("/Canvas/GameWinrPanel/GetBtn");
    EXPECT_EQ(p.playerCoin, 1000);
    EXPECT_FALSE(p.skillS[1].islock);
    // Find passes over inactive objects. The panel is only hidden, not destroyed, so rank stays
    // valid for the reopening below.
    EXPECT_FALSE(c.t->Find("/Canvas/GameWinrPanel"));
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
    // The HUD's ground-pound button (slot 1) is lit now.
    EXPECT_FLOAT_EQ(c.button("/Canvas/MainUI/Jinneg_Btn/JinegBtn/FitGround")->gameObject()->GetComponent<eng::ui::CanvasGroup>()->alpha, 1);
    // With every skill unlocked the panel hides itself at once.
    for (auto& s : p.skillS) s.islock = false;
    rank->gameObject()->SetActive(true);
    EXPECT_FALSE(rank->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
}

TEST(CityHud, HealthAtZeroShowsTheDefeatPanelWhichRestartsTheCity) {
    City c;
    // 400 off leaves 60%, so a full bar is 1000 points; the text changes within the call, with no
    // frame run.
    GameManager::Instance()->BloodChange(400);
    EXPECT_EQ(c.t->Find("/Canvas/MainUI/HpBack/HpFile/Text")->GetComponent<eng::ui::Text>()->text, "60%");
    // Far more than the 600 points left, so health overshooting zero must also count as defeat.
    GameManager::Instance()->BloodChange(2000);
    ASSERT_TRUE(c.t->Find("/Canvas/DefeatPanel"));
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 0);
    c.Click("/Canvas/DefeatPanel/AgaingBtn");
    c.t.Frames(3);
    EXPECT_EQ(c.t->activeScene().name, "FreeModeGame");
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
    EXPECT_TRUE(c.t->FindWithTag("Player"));
}
