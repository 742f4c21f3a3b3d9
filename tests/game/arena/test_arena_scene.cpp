#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"
#include "game/core/ManagerVars.h"
#include "game/ui/fight/GameWinPanel.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputSystem.h"
#include "game/arena/AnimCtrl.h"
#include "kit/TestWorld.h"

namespace {
struct FightScene {
    eng::test::TestWorld t;
    explicit FightScene(const std::string& archive = "") {
        if (!archive.empty()) t.prefs().SetString("archiveFight", archive);
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        t.Load("FightingScence_9.14");
        t.Frames(2);
    }
    FightingSpace::LvCtrl* lv() { return FightingSpace::LvCtrl::Instance(); }
    bool Play(const std::string& name, std::string& error) {
        std::ifstream in(std::string(HEROCITY_TEST_DIR) + "/replays/" + name);
        if (!in) {
            error = "missing replay " + name;
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        return t.Play(text.str(), error);
    }
};
} // namespace

TEST(ArenaScene, LoadsWithItsLevelTableFighterAndPanels) {
    FightScene s;
    auto* lv = s.lv();
    ASSERT_TRUE(lv);
    EXPECT_GE(lv->lvConfig.size(), 10u);
    EXPECT_EQ(lv->boos_Groups.size(), 3u);
    EXPECT_EQ(lv->lvID, 1);
    auto* player = s.t->Find("Player");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->transform().GetChild(0)->gameObject()->name(), "default040");
    EXPECT_FLOAT_EQ(player->GetComponent<FightingSpace::PlayerCtrl>()->HP, 200);
    EXPECT_EQ(lv->player.get(), player);
    EXPECT_TRUE(s.t->Find("Maincanvas/GameStartPanel"));
    EXPECT_FALSE(s.t->Find("Maincanvas/MainPanel")); // hidden until play
    // Every wave fits the spawn points, the boss point last.
    const int points = lv->enemyBorn->transform().childCount();
    for (auto& c : lv->lvConfig)
        for (auto& w : c.enemyWave) EXPECT_LT(int(w.enemy.size()), points);
}

TEST(ArenaScene, ReplayWinsLevelOne) {
    FightScene s;
    std::string error;
    ASSERT_TRUE(s.Play("arena_level1.replay", error)) << error;
    EXPECT_TRUE(s.t->Find("Maincanvas/GameWinrPanel")) << "enemies left: " << s.lv()->enemylist.size()
                                                       << ", wave " << s.lv()->_enemyWave;
    EXPECT_GT(s.t->Find("Player")->GetComponent<FightingSpace::PlayerCtrl>()->HP, 0);
    EXPECT_EQ(s.t->time().timeScale, 0); // the win panel holds time

    // The close button starts level 2.
    ASSERT_TRUE(s.t.Play("at 0.5 click /Maincanvas/GameWinrPanel/CloseBtn\nat 1.0 quit\n", error)) << error;
    EXPECT_FALSE(s.t->Find("Maincanvas/GameWinrPanel"));
    EXPECT_TRUE(s.t->Find("Maincanvas/GameStartPanel"));
    EXPECT_EQ(s.lv()->lvID, 2);
    EXPECT_EQ(s.t->time().timeScale, 1);
    s.t->SendApplicationPause(true);
    EXPECT_EQ(s.t.prefs().GetString("archiveFight"), "True-True-True_1");
}

TEST(ArenaShop, PricesAndTheDodgeFirstRule) {
    FightScene s;
    auto* vars = ManagerVars::GetManagerVars().get();
    vars->playerInfo.playerCoin = 4999;
    auto* win = s.t->Find("Maincanvas")->transform().Find("GameWinrPanel")->gameObject();
    auto* panel = win->GetComponent<FightingSpace::GameWinPanel>();
    win->SetActive(true);
    auto shown = [&](const char* item) { return win->transform().Find(std::string("SkillShows/") + item)->gameObject()->activeSelf(); };
    EXPECT_EQ(s.t->time().timeScale, 0);
    EXPECT_TRUE(shown("Skill_01Get"));
    EXPECT_FALSE(shown("Skill_02Get")); // the dodge comes first
    EXPECT_FALSE(shown("Skill_03Get"));
    EXPECT_TRUE(panel->buySkill_02Btn->IsInteractable());
    EXPECT_FALSE(panel->buySkill_03Btn->IsInteractable()); // 5000 needed

    panel->BuySkill(0);
    EXPECT_EQ(vars->playerInfo.playerCoin, 4899);
    EXPECT_FALSE(s.lv()->fightGameSkills[0].islock);
    panel->OnGoldX1(); // no coins, buttons refreshed
    EXPECT_EQ(vars->playerInfo.playerCoin, 4899);
    EXPECT_FALSE(panel->goldX1_Btn->IsInteractable());

    win->SetActive(false);
    vars->playerInfo.playerCoin = 5000;
    win->SetActive(true);
    EXPECT_FALSE(shown("Skill_01Get"));
    EXPECT_TRUE(shown("Skill_02Get"));
    EXPECT_TRUE(shown("Skill_03Get"));
    EXPECT_TRUE(panel->buySkill_03Btn->IsInteractable());
    panel->BuySkill(2);
    EXPECT_EQ(vars->playerInfo.playerCoin, 0);
    EXPECT_FALSE(s.lv()->fightGameSkills[2].islock);
    auto* hudSkill = s.t->Find("Maincanvas")->transform().Find("MainPanel/SkillBtn_02");
    EXPECT_FALSE(hudSkill->Find("Clock")->gameObject()->activeSelf());
    s.t->SendApplicationPause(true);
    EXPECT_EQ(s.t.prefs().GetString("archiveFight"), "False-True-False_0");
}

TEST(ArenaScene, GameOverTwoSecondsAfterDeathAndReviveStandsTheFighterUp) {
    FightScene s;
    auto* player = s.t->Find("Player");
    auto* p = player->GetComponent<FightingSpace::PlayerCtrl>();
    s.t.Send(player, "BeAttack", 200);
    s.t.Seconds(1.9);
    EXPECT_FALSE(s.t->Find("Maincanvas/GameOverPanel"));
    s.t.Seconds(0.2);
    auto* over = s.t->Find("Maincanvas/GameOverPanel");
    ASSERT_TRUE(over);
    EXPECT_EQ(s.t->time().timeScale, 0);
    over->SendMessage("Revive");
    EXPECT_FLOAT_EQ(p->HP, 200);
    EXPECT_EQ(s.t->time().timeScale, 1);
    s.t.Seconds(2);
    EXPECT_EQ(player->GetComponent<eng::Animator>()->GetInteger("AnimAndex"), 0); // standing, free to move
    EXPECT_FALSE(player->GetComponent<eng::Animator>()->GetBool("Die"));
}

TEST(ArenaScene, ReplayWinsLevelFiveAgainstTheBoss) {
    FightScene s("True-True-True_4"); // level index 4: level 5
    ASSERT_EQ(s.lv()->lvID, 5);
    std::string error;
    ASSERT_TRUE(s.Play("arena_level5.replay", error)) << error;
    EXPECT_TRUE(s.t->Find("Maincanvas/GameWinrPanel")) << "enemies left: " << s.lv()->enemylist.size();
}

TEST(ArenaScene, KeyboardAndGamepadPlayTheLevel) {
    // Dodge unlocked: Space and the pad's A roll once each; Return / A start the level from its panel.
    FightScene s("False-True-True_0");
    auto& in = eng::input::InputSystem::Of(s.t.world());
    auto* anim = s.t->Find("Player")->GetComponent<FightingSpace::AnimCtrl>();
    in.SetPadButton(0, "a", true);
    s.t.Frames(1);
    in.SetPadButton(0, "a", false);
    s.t.Frames(2);
    ASSERT_TRUE(s.t->Find("Maincanvas/MainPanel")) << "pad A starts the level";
    EXPECT_EQ(anim->animIndex, 0) << "the press that started the level is not also a roll";
    struct Press {
        const char* what;
        std::function<void(bool)> hold;
    };
    for (const Press& p : {Press{"space", [&](bool d) { s.t->input().SetKey("space", d); }},
                           Press{"pad a", [&](bool d) { in.SetPadButton(0, "a", d); }}}) {
        p.hold(true);
        s.t.Frames(1);
        p.hold(false);
        s.t.Frames(2); // (the roll began with the press)
        EXPECT_EQ(anim->animIndex, 7) << p.what;
        s.t.Seconds(2); // the roll ends and its cooldown runs out
        EXPECT_EQ(anim->animIndex, 0) << p.what;
    }
}

TEST(ArenaScene, TheLaneEndsStopTheFighter) {
    FightScene s;
    auto* player = s.t->Find("Player");
    auto* p = player->GetComponent<FightingSpace::PlayerCtrl>();
    player->transform().SetPosition({12, 0, 30});
    player->transform().SetEulerAngles({0, 180, 0}); // facing the near end
    s.t.Frames(2);
    EXPECT_TRUE(p->ForWardMove()) << "open lane";
    player->transform().SetPosition({12, 0, -9.5f});
    s.t.Frames(2);
    EXPECT_FALSE(p->ForWardMove()) << "the near wall (layer 9) blocks the way";
    player->transform().SetPosition({12, 0, 69.5f});
    player->transform().SetEulerAngles({0, 0, 0});
    s.t.Frames(2);
    EXPECT_FALSE(p->ForWardMove()) << "the far wall blocks the way";
}

TEST(ArenaScene, TwentyOneLevelsInARowWithExtraWavesAndBosses) {
    // Every enemy falls as it comes; the table of ten is used up twice over, so levels 11-21 bring one
    // and then two extra waves, and 15 and 20 their bosses.
    FightScene s;
    auto* lv = s.lv();
    auto* win = s.t->Find("Maincanvas")->transform().Find("GameWinrPanel")->gameObject();
    auto* start = s.t->Find("Maincanvas")->transform().Find("GameStartPanel")->gameObject();
    s.t.log.clear();
    for (int level = 1; level <= 21; ++level) {
        ASSERT_EQ(lv->lvID, level);
        ASSERT_TRUE(start->activeSelf()) << level;
        start->SetActive(false);
        lv->GameStart();
        bool boss = false;
        for (int f = 0; f < 30 * 120 && !win->activeSelf(); ++f) {
            for (auto& e : std::vector<eng::Ref<eng::GameObject>>(lv->enemylist))
                if (e.alive()) {
                    if (auto* b = e->GetComponent<FightingSpace::Enemy::EnemyBehaviorBase>(); b && b->isBoos) boss = true;
                    e->SendMessage("BeAttack", eng::Value(100000));
                }
            s.t.Frames(1);
        }
        ASSERT_TRUE(win->activeSelf()) << "level " << level << " was not won";
        EXPECT_EQ(boss, FightingSpace::LvCtrl::BossSlot(level) >= 0) << "level " << level;
        s.t.Frames(1);
        win->GetComponent<FightingSpace::GameWinPanel>()->OnClose();
        s.t.Frames(2);
    }
    EXPECT_FALSE(s.t.log.contains("failed")) << s.t.log.text();
    EXPECT_EQ(s.t->time().timeScale, 1);
}
