#include <gtest/gtest.h>

#include "BrawlerKit.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/arena/LvCtrl.h"
#include "game/core/FightForm.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerVars.h"
#include "game/brawler/GameStartPanel.h"
#include "game/brawler/GameWinPanel.h"
#include "game/arena/GameOverPanel.h"
#include "game/ui/SetPanel.h"

namespace {
int& Coins() { return ManagerVars::GetManagerVars()->playerInfo.playerCoin; }
void Click(BrawlerScene& s, const eng::Ref<eng::ui::Button>& b) { eng::ui::UiSystem::Of(s.t.world()).Click(b->gameObject()); }
} // namespace

TEST(BrawlerPlay, LevelOneWonByKeysFromThePlayButton) {
    BrawlerScene s;
    ASSERT_TRUE(s.PlayFile("brawler_level1.replay")) << s.error;
    EXPECT_TRUE(s.panel("GameWinrPanel")->activeSelf()) << "enemies left: " << s.enemies().size();
    EXPECT_EQ(s.lv()->lvIDMax, 2);
    EXPECT_GT(s.fighter()->HP, 0);
}

TEST(BrawlerPlay, BossLevelFiveWonByKeys) {
    BrawlerScene s("True-True-True_5");
    ASSERT_TRUE(s.PlayFile("brawler_level5.replay")) << s.error;
    EXPECT_TRUE(s.panel("GameWinrPanel")->activeSelf()) << "enemies left: " << s.enemies().size();
    EXPECT_EQ(s.lv()->lvIDMax, 6);
}

TEST(BrawlerPlay, DeathShowsGameOverAndTheVideoRevives) {
    BrawlerScene s;
    s.Play();
    s.t.Send(s.fighter()->gameObject(), Msg::BeAttack, 250);
    s.t.Seconds(2.1);
    eng::GameObject* over = s.panel("GameOverPanel");
    ASSERT_TRUE(over->activeSelf());
    EXPECT_EQ(s.t->time().timeScale, 0);
    Click(s, over->GetComponent<GameOverPanel>()->againgBtn);
    s.t.Seconds(8); // the video plays to its end
    EXPECT_FLOAT_EQ(s.fighter()->HP, 200);
    EXPECT_FALSE(over->activeSelf());
    EXPECT_EQ(s.t->time().timeScale, 1);
    EXPECT_FALSE(s.fighter()->gameObject()->GetComponent<eng::Animator>()->GetBool("Die"));
}

TEST(BrawlerPlay, WinPanelPricesFromTheCoinsAndPaysTheBaseRewardOnce) {
    BrawlerScene s("", 1234);
    s.Play();
    s.KillAll();
    s.t.Seconds(4.5);
    auto* win = s.panel("GameWinrPanel")->GetComponent<FIGHT3D::GameWinPanel>();
    ASSERT_TRUE(win->gameObject()->activeSelf());
    EXPECT_EQ(s.t->time().timeScale, 1) << "time runs on under this win panel";
    EXPECT_EQ(win->skill_02Pay, 1500);
    EXPECT_EQ(win->skill_03Pay, 11200);
    // Closing without the x1 button pays 100 and shows the next level.
    Click(s, win->closeBtn);
    EXPECT_EQ(Coins(), 1334);
    EXPECT_FALSE(win->gameObject()->activeSelf());
    EXPECT_TRUE(s.panel("GameStartPanel")->activeSelf());
    EXPECT_EQ(s.lv()->lvIDMax, 2);
    // The next win: x1 then close pays 100 in all; the prices stay those of the first showing.
    s.Play();
    s.KillAll();
    s.t.Seconds(4.5);
    ASSERT_TRUE(win->gameObject()->activeSelf());
    Click(s, win->goldX1_Btn);
    EXPECT_EQ(Coins(), 1434);
    Click(s, win->closeBtn);
    EXPECT_EQ(Coins(), 1434);
    EXPECT_EQ(win->skill_02Pay, 1500);
}

TEST(BrawlerPlay, ShopBuysTheRollWithCoinsAndASkillByVideoAndTheHudShowsThem) {
    BrawlerScene s("", 500);
    s.Play();
    eng::Transform* hud = &s.panel("MainPanel")->transform();
    EXPECT_FALSE(hud->Find("DodgeBtn")->gameObject()->activeSelf()) << "locked skills are not on the HUD";
    s.KillAll();
    s.t.Seconds(4.5);
    auto* win = s.panel("GameWinrPanel")->GetComponent<FIGHT3D::GameWinPanel>();
    ASSERT_TRUE(win->gameObject()->activeSelf());
    Click(s, win->buySkill_01Btn);
    EXPECT_EQ(Coins(), 400);
    EXPECT_FALSE(s.lv()->Locked(0));
    Click(s, win->closeBtn);
    EXPECT_EQ(Coins(), 500) << "closing paid the base 100";
    EXPECT_TRUE(hud->Find("DodgeBtn")->gameObject()->activeSelf()) << "shown as the panel closes";
    EXPECT_FALSE(hud->Find("SkillBtn_01")->gameObject()->activeSelf());
    // The next showing offers the other two skills: the first one by video.
    s.Play();
    s.KillAll();
    s.t.Seconds(4.5);
    ASSERT_TRUE(win->gameObject()->activeSelf());
    Click(s, win->freeSkill_02Btn);
    s.t.Seconds(8); // the video
    EXPECT_FALSE(s.lv()->Locked(1));
    EXPECT_EQ(Coins(), 500);
    Click(s, win->closeBtn);
    s.Play();
    EXPECT_TRUE(hud->Find("SkillBtn_01")->gameObject()->activeSelf());
    EXPECT_FALSE(hud->Find("SkillBtn_02")->gameObject()->activeSelf());
    s.lv()->SetArchive();
    EXPECT_EQ(s.t.prefs().GetString("archiveFight3d"), "False-False-True_3");
}

TEST(BrawlerPlay, SwitchingTheFormKeepsEachFormsSave) {
    BrawlerScene s;
    s.t.prefs().SetString("archiveFight", "False-True-True_3");
    s.t.Frames(1);
    auto* start = s.panel("GameStartPanel")->GetComponent<FIGHT3D::GameStartPanel>();
    ASSERT_TRUE(start->formBtn.alive());
    Click(s, start->formBtn);
    s.t.Frames(2);
    EXPECT_EQ(s.t.prefs().GetString(FightForm::kPrefKey), "arena");
    ASSERT_TRUE(s.t->Find("LvCtrl"));
    EXPECT_FALSE(s.t->Find("LVCtrl"));
    EXPECT_EQ(FightingSpace::LvCtrl::Find()->lvID, 4) << "the arena resumes its own level";
    EXPECT_EQ(s.t.prefs().GetString("archiveFight3d"), "True-True-True_1") << "the brawler's save was written on leaving";
    // And back to the brawler from the arena's start panel.
    auto* arenaStart = s.panel("GameStartPanel")->GetComponent<FightingSpace::GameStartPanel>();
    Click(s, arenaStart->formBtn);
    s.t.Frames(2);
    EXPECT_EQ(s.t.prefs().GetString(FightForm::kPrefKey), "brawler");
    EXPECT_TRUE(s.t->Find("LVCtrl"));
    EXPECT_EQ(s.t.prefs().GetString("archiveFight"), "False-True-True_3");
}

TEST(BrawlerPlay, ShotsCostHitPointsAndTheHudBarShowsThem) {
    BrawlerScene s;
    s.Play();
    s.KillAll();
    s.t.Seconds(0.6);
    eng::GameObject* f = s.fighter()->gameObject();
    auto tpl = eng::Resources::Load<eng::Template>("Brawler/Gunner");
    const glm::vec3 at = f->transform().position() + f->transform().forward() * 3.f;
    s.t->Instantiate(*tpl, at, glm::quat(1, 0, 0, 0))->SetActive(true);
    auto* bar = s.panel("MainPanel")->transform().Find("Hp/HPFile")->gameObject()->GetComponent<eng::ui::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    s.t.Seconds(7); // the gunner asks to shoot after 5 s, steps up and fires
    EXPECT_FLOAT_EQ(s.fighter()->HP, 190);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.95f);
}
