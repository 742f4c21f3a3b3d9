#include <gtest/gtest.h>

#include <functional>

#include "BrawlerKit.h"
#include "engine/platform/Prefs.h"
#include "game/core/ManagerVars.h"
#include "engine/ui/Text.h"

using FIGHT3D::LVCtrl;

namespace {
// Distance on the floor (the agents stand on the navigation mesh, a little above the spawn point).
float Flat(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0;
    return glm::distance(a, b);
}
} // namespace

TEST(BrawlerLevel, PlanRowsAndBossesByLevelNumber) {
    int draws = 0;
    // The stub draws 7, 8, 9 and so on, and it is not reset between cases. The expected rows
    // therefore fix both how many draws a level makes and their order: level 16 takes 7, level 20
    // takes 8, level 30 takes 9 and level 31 takes 10 and 11. Adding or moving a case shifts the
    // rows after it.
    auto draw = [&draws] { return 7 + draws++; };
    struct Case {
        int level;
        std::vector<int> rows;
        int boss;
    };
    // The first row is (level - 1) mod 15, and one drawn row is added for each further block of 15
    // levels. Level 40 gives 39 mod 15 = 9 plus two draws. In these cases a boss appears at
    // multiples of 5, and the other levels give -1.
    const Case cases[] = {{1, {0}, -1},        {5, {4}, 1},          {10, {9}, 0},         {15, {14}, 2},
                          {16, {0, 7}, -1},    {20, {4, 8}, 1},      {30, {14, 9}, 2},     {31, {0, 10, 11}, -1},
                          {40, {9, 12, 13}, 0}, {45, {14, 14, 15}, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(LVCtrl::PlanRows(c.level, draw), c.rows) << "level " << c.level;
        EXPECT_EQ(LVCtrl::BossOf(c.level), c.boss) << "level " << c.level;
    }
}

TEST(BrawlerLevel, SetPiecesAreReusedInTurn) {
    // Ten pieces repeat and are counted from 1: level 23 gives (23 - 1) mod 10 + 1 = 3, and level
    // 20 gives 10, not 0.
    const std::pair<int, int> cases[] = {{1, 1}, {10, 10}, {11, 1}, {20, 10}, {23, 3}};
    for (auto [level, piece] : cases) EXPECT_EQ(LVCtrl::SetPieceOf(level, 10), piece) << "level " << level;
    EXPECT_EQ(LVCtrl::SetPieceOf(3, 0), -1); // nothing to show
}

TEST(BrawlerLevel, AuthoredSceneShowsLevelOneAndSpawnsItsWaveBeforePlay) {
    BrawlerScene s;
    LVCtrl* lv = s.lv();
    ASSERT_TRUE(lv);
    EXPECT_GE(lv->levelConfig.levelnums.size(), 15u);
    EXPECT_EQ(lv->lvIDMax, 1);
    EXPECT_TRUE(s.panel("GameStartPanel")->activeSelf());
    EXPECT_FALSE(s.panel("MainPanel")->activeSelf());
    eng::Transform* group = lv->transform().Find("LvGroup");
    // Set pieces are counted from 1, so level 1 shows child 1 of the group.
    EXPECT_TRUE(group->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(group->GetChild(2)->gameObject()->activeSelf());
    s.t.Seconds(1);
    // Row 0: two boxers at the first two show points; passive until play.
    auto& e = s.enemies();
    ASSERT_EQ(e.size(), 2u);
    eng::Transform* show = lv->transform().Find("EnemyShowPos");
    for (int k = 0; k < 2; ++k) {
        EXPECT_LT(Flat(e[size_t(k)]->transform().position(), show->GetChild(k)->position()), 0.6f) << k;
        EXPECT_FALSE(e[size_t(k)]->GetComponent<FIGHT3D::BaseBehavor>()->enabled());
    }
    s.Play();
    for (auto& x : e) EXPECT_TRUE(x->GetComponent<FIGHT3D::BaseBehavor>()->enabled());
    EXPECT_TRUE(s.panel("MainPanel")->activeSelf());
}

TEST(BrawlerLevel, WaveOfEveryKindTakesShowPointsInOrderAndTheBossTheNext) {
    // Level 5 (row 4: 2 boxers, 1 variant, 1 ranged) brings enemyBoos_3.
    BrawlerScene s("True-True-True_5");
    s.t.Seconds(1);
    auto& e = s.enemies();
    ASSERT_EQ(e.size(), 5u);
    // The spawn order differs from the order in which the row is described: the Gunner comes
    // before the Variant, and the boss takes the fifth point.
    const char* names[] = {"Boxer(Clone)", "Boxer(Clone)", "Gunner(Clone)", "Variant(Clone)", "Boss_3(Clone)"};
    eng::Transform* show = s.lv()->transform().Find("EnemyShowPos");
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(e[size_t(k)]->name(), names[k]);
        EXPECT_LT(Flat(e[size_t(k)]->transform().position(), show->GetChild(k)->position()), 0.6f) << k;
    }
}

TEST(BrawlerLevel, SeededAtSixteenPlaysTwoWavesThenWinsAndStoresTheNextLevel) {
    // The save text holds three lock flags, joined by dashes, and then the level number after an
    // underscore.
    BrawlerScene s("False-True-True_16");
    s.t.Seconds(1);
    LVCtrl* lv = s.lv();
    ASSERT_EQ(lv->levelnumsC.size(), 2u);
    EXPECT_EQ(lv->levelnumsC[0].levelID, 1); // the level's own row, spawned last
    EXPECT_EQ(lv->enemyWaveCount, 1);
    s.Play();
    s.KillAll();
    s.t.Seconds(0.4);
    EXPECT_FALSE(s.enemies().empty()) << "the dead leave the list half a second after the blow";
    // The wave check comes 3 s after the list empties.
    s.t.Seconds(0.2);
    ASSERT_TRUE(s.enemies().empty());
    int frames = 0;
    for (; frames < 30 * 5 && s.enemies().empty(); ++frames) s.t.Frames(1);
    // The count starts 0.6 s after the blow, while the list emptied at about 0.5 s. Roughly 2.9 s
    // are therefore expected, which the tolerance of 0.15 covers.
    EXPECT_NEAR(frames / 30.0, 3.0, 0.15);
    // The second wave: row 0's two boxers at the random spawn points.
    ASSERT_EQ(s.enemies().size(), 2u);
    eng::GameObject* born = s.t->Find("EnemyBornTrans");
    for (auto& x : s.enemies()) {
        bool atPoint = false;
        for (eng::Transform* p : born->transform().children()) atPoint |= Flat(p->position(), x->transform().position()) < 0.6f;
        EXPECT_TRUE(atPoint) << x->name() << " at " << x->transform().position().x << ", " << x->transform().position().z;
    }
    EXPECT_FALSE(s.panel("GameWinrPanel")->activeSelf());
    s.KillAll();
    // The win needs no further wave check: the list empties after half a second and a 3 s wait
    // would end at 3.5 s, yet the panel is up at 2.5 s.
    s.t.Seconds(2.5);
    EXPECT_TRUE(s.panel("GameWinrPanel")->activeSelf());
    EXPECT_EQ(lv->lvIDMax, 17);
    EXPECT_FALSE(lv->isGameStart);
    EXPECT_EQ(lv->levelnumsC.size(), 2u) << "the next plan is made at the win";
    lv->SetArchive();
    EXPECT_EQ(s.t.prefs().GetString("archiveFight3d"), "False-True-True_17");
    // The next level's first wave comes while the win panel is up, and waits for play.
    s.t.Seconds(1.5);
    EXPECT_FALSE(s.enemies().empty());
    EXPECT_FALSE(s.enemies()[0]->GetComponent<FIGHT3D::BaseBehavor>()->enabled());
}

TEST(BrawlerLevel, BadSavesAndTablesAreClearErrors) {
    {
        // One of the three flags is missing. The text must be kept under a separate key, so that
        // the player's save is not lost when it cannot be read.
        BrawlerScene s("True-True_3");
        EXPECT_FALSE(s.lv() && s.lv()->isLevelStart);
        EXPECT_EQ(s.t.prefs().GetString("archiveFight3d.damaged-1"), "True-True_3");
        EXPECT_TRUE(s.t.log.contains("archiveFight3d")) << "the error names the preference";
    }
    {
        BrawlerScene s("True-True-True_0");
        EXPECT_TRUE(s.t.log.contains("lvIDMax must be at least 1"));
    }
}

// A stored level below the first plays level 1, as the player sees it (the start panel's current marker,
// level 1's two boxers behind it), with a warning; the stored text is kept aside and the next save is whole.
TEST(BrawlerLevel, AStoredLevelBelowOnePlaysLevelOneAndKeepsTheTextAside) {
    for (const char* archive : {"False-True-True_0", "True-True-True_-3"}) {
        SCOPED_TRACE(archive);
        BrawlerScene s(archive);
        s.t.Seconds(1);
        EXPECT_TRUE(s.t.log.contains("playing level 1"));
        EXPECT_EQ(s.t.prefs().GetString("archiveFight3d.damaged-1"), archive);
        ASSERT_TRUE(s.panel("GameStartPanel")->activeSelf());
        std::string current;
        for (eng::Transform* m : s.t->Find("Maincanvas/GameStartPanel/LevelShow/Area")->transform().children())
            if (m->Find("Attacking")->gameObject()->activeSelf()) current = m->Find("Text")->gameObject()->GetComponent<eng::ui::Text>()->GetText();
        EXPECT_EQ(current, "1");
        EXPECT_EQ(s.enemies().size(), 2u) << "level 1's wave";
        s.Play();
        s.KillAll();
        s.t.Seconds(4.5);
        EXPECT_TRUE(s.panel("GameWinrPanel")->activeSelf());
        s.lv()->SetArchive();
        EXPECT_EQ(s.t.prefs().GetString("archiveFight3d"), std::string(archive).substr(0, std::string(archive).find('_')) + "_2");
    }
}
