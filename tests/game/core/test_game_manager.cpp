/*
 * Checks the game manager's rules in a small test world: the archive text kept in the preferences,
 * crime and experience, blood, the enemy list and the effect lookup. GameScene registers the
 * panels that the manager opens or refreshes through UIManager, and a probe on the main panel
 * counts the refreshes. The tests set up state through the manager's public fields and its
 * configuration object, call one rule, then look at the fields, the panels, the time scale or the
 * stored archive. The archive is read when the manager comes up, so a test that restores one
 * stores it before the first Instance call.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "kit/TestWorld.h"

namespace Sample {
// Stands in for the free-mode HUD: counts the refresh messages it gets.
class HudProbe : public eng::Component {
    HC_COMPONENT(HudProbe)
public:
    int bloodRefresh = 0, lvRefresh = 0;
    void BloodChange() { ++bloodRefresh; }
    void OnLvChange() { ++lvRefresh; }
    static void Describe(eng::TypeBuilder<HudProbe>& t) {
        // These names are how the refresh messages find the counters; under another name the
        // counts would stay at 0.
        t.op("BloodChange", &HudProbe::BloodChange).op("OnLvChange", &HudProbe::OnLvChange);
    }
};
} // namespace Sample
HC_REGISTER(Sample::HudProbe, eng::Component)

using ScencePanemlType::PanelType;
using ScencePanemlType::ScenceType;

namespace {
struct GameScene {
    // Declared first because members are built in order: the manager, the panels and the probe
    // below all need a living world, and it is destroyed after them.
    eng::test::TestWorld t;
    GameManager* gm = GameManager::Instance();
    eng::GameObject* gameOver = t.Make("GameOverPanel");
    eng::GameObject* rankUp = t.Make("RankUpPanel");
    Sample::HudProbe* hud = t.Add<Sample::HudProbe>("MainUI");
    GameScene() {
        auto* ui = UIManager::Instance();
        ui->AddPanel(ScenceType::GAME, PanelType::GAMEOVER, gameOver);
        ui->AddPanel(ScenceType::GAME, PanelType::RANKUP, rankUp);
        // The main panel is the object that carries the probe, so what is sent to the panel gets
        // counted.
        ui->AddPanel(ScenceType::GAME, PanelType::MAIN, hud->gameObject());
    }
    // Reads the stored text itself, so a test sees what was saved and not what the manager holds
    // in memory.
    std::string archive() { return t.prefs().GetString(GameManager::kArchiveKey); }
};
} // namespace

TEST(GameManager, ArchiveIsWrittenInItsExactFormatAndReadBack) {
    GameScene s;
    EXPECT_FALSE(s.t.prefs().HasKey("archiveSign")); // nothing is written before the first save
    auto& v = *s.gm->manager;
    auto& p = v.playerInfo;
    p.playerCoin = 1200;
    for (int i = 0; i < 4; ++i) p.skinInfos[i].isLock = (i == 0 || i == 3);
    for (int i = 0; i < 4; ++i) p.skillS[i].islock = (i == 0);
    v.signInfo.signTime = "2023:05:01";
    v.signInfo.signDay = 3;
    p.lvMax = 2;
    // A change of 0 leaves the coins alone and serves only to trigger a save.
    s.gm->CoinChange(0);
    // Five fields joined by underscores: coins, four skin flags, sign time and day joined by a
    // dash, four skill flags, then lvMax followed by a blank. The blank is part of the format.
    EXPECT_EQ(s.archive(), "1200_True-False-False-True_2023:05:01-3_True-False-False-False_2 ");

    // Something in each of the five fields is altered without saving, so the texts can only match
    // again if GetArchive restored them all.
    p.playerCoin = 7;
    p.skinInfos[3].isLock = false;
    p.skillS[0].islock = false;
    v.signInfo = {};
    p.lvMax = 0;
    s.gm->GetArchive();
    EXPECT_EQ(GameManager::ArchiveText(v), s.archive());
}

TEST(GameManager, RestoreStopsAtTheFirstFieldThatDoesNotParse) {
    struct Case {
        const char* text;
        int coins, lvMax, signDay;
        bool skin3, skill0;
        const char* signTime;
    };
    // Starting values: 5 coins, skin 3 not owned, skill 0 locked, no sign date, day 0, lvMax 0.
    const Case cases[] = {
        {"x_True-True-True-True_2023:01:02-4_False-False-False-False_3 ", 5, 0, 0, false, true, ""},
        {"90_True-True-True-yes_2023:01:02-4_False-False-False-False_3 ", 90, 0, 0, false, true, ""},
        {"90_true-TRUE-true-tRUE_2023:01:02-q_False-False-False-False_3 ", 90, 0, 0, true, true, "2023:01:02"},
        {"90_True-True-True-True", 90, 0, 0, true, true, ""},
        {"90_True-True-True-True_2023:01:02-4_False-False-False-False_ 3 ", 90, 3, 4, true, false, "2023:01:02"},
    };
    // Fields are applied from left to right as they parse, and nothing is rolled back. In the
    // third case the coins, the flags in any letter case and the sign time are taken, then the day
    // "q" stops the restore, so the skill lock and lvMax keep their starting values. The last case
    // shows that blanks around a number are accepted.
    for (const auto& c : cases) {
        eng::test::TestWorld t;
        auto v = ManagerVars::GetManagerVars();
        // The starting values differ from those in the texts, so a field that was applied can be
        // told from one that was not reached.
        v->playerInfo.playerCoin = 5;
        v->playerInfo.skinInfos[3].isLock = false;
        v->playerInfo.skillS[0].islock = true;
        std::string problem;
        bool whole = GameManager::RestoreArchive(*v, c.text, problem);
        // lvMax is the last field, so it reaches 3 only when the whole text was restored.
        EXPECT_EQ(whole, c.lvMax == 3) << c.text;
        EXPECT_EQ(v->playerInfo.playerCoin, c.coins) << c.text;
        EXPECT_EQ(v->playerInfo.skinInfos[3].isLock, c.skin3) << c.text;
        EXPECT_EQ(v->signInfo.signTime, c.signTime) << c.text;
        EXPECT_EQ(v->signInfo.signDay, c.signDay) << c.text;
        EXPECT_EQ(v->playerInfo.skillS[0].islock, c.skill0) << c.text;
        EXPECT_EQ(v->playerInfo.lvMax, c.lvMax) << c.text;
    }
    // Through the manager: a warning, and the game goes on.
    eng::test::TestWorld t;
    // Stored before the manager exists, since it reads the archive as it comes up.
    t.prefs().SetString("archiveSign", "oops");
    auto* gm = GameManager::Instance();
    EXPECT_TRUE(t.log.contains("archiveSign"));
    EXPECT_EQ(gm->manager->playerInfo.playerCoin, 500); // the authored value
}

TEST(GameManager, ArchivedFieldsSurviveARestartAndTheRestIsAuthoredAgain) {
    std::string saved;
    {
        GameScene s;
        auto& p = s.gm->manager->playerInfo;
        // Level, experience and the gift flag are not part of the archive; the skin flag and the
        // coins are.
        p.leve = 9;
        p.exp = 4;
        p.skinInfos[2].isLock = true;
        s.gm->manager->signInfo.giftIsGet[1] = true;
        // Takes the authored 500 coins to 400 and writes the archive.
        s.gm->CoinChange(-100);
        s.t.Seconds(3); // timers count down
        saved = s.archive();
    }
    eng::test::TestWorld t;
    // The text is carried over by hand into the new world's preferences, which stands for a
    // restart.
    t.prefs().SetString("archiveSign", saved);
    auto& v = *GameManager::Instance()->manager;
    EXPECT_EQ(v.playerInfo.playerCoin, 400);
    EXPECT_TRUE(v.playerInfo.skinInfos[2].isLock);
    EXPECT_EQ(v.playerInfo.leve, 1);
    EXPECT_EQ(v.playerInfo.exp, 0);
    EXPECT_EQ(v.signInfo.giftTimer[2], 180);
    EXPECT_FALSE(v.signInfo.giftIsGet[1]);
}

TEST(GameManager, ArchiveIsWrittenOnDisablePauseAndQuit) {
    GameScene s;
    // Writing through this reference saves nothing by itself. Each event gets its own number, so a
    // save left by an earlier event cannot satisfy the next check.
    auto& coins = s.gm->manager->playerInfo.playerCoin;
    coins = 11;
    s.t->SendApplicationPause(true);
    EXPECT_EQ(s.archive().substr(0, 3), "11_");
    coins = 12;
    s.t->SendApplicationQuit();
    EXPECT_EQ(s.archive().substr(0, 3), "12_");
    coins = 13;
    s.gm->gameObject()->SetActive(false);
    EXPECT_EQ(s.archive().substr(0, 3), "13_");
}

TEST(GameManager, CrimeAndExperienceRules) {
    GameScene s;
    s.gm->CirmeValueChange(25);
    EXPECT_EQ(s.gm->cirmeValue, 5);
    EXPECT_EQ(s.gm->cirmeLV, 1); // one level per call
    // At level 5 the rise stops: the 5 left over plus 5 more clears the value, but the level
    // stays.
    s.gm->cirmeLV = 5;
    s.gm->CirmeValueChange(5);
    EXPECT_EQ(s.gm->cirmeLV, 5);
    EXPECT_EQ(s.gm->cirmeValue, 0);

    auto& p = s.gm->manager->playerInfo;
    s.gm->manager->GameType = 2;
    p.exp = 0;
    p.leve = 1;
    // 10 points are not yet enough at level 1; the 11th lifts the level and sets the experience
    // back to 0.
    s.gm->AddExp(10);
    EXPECT_EQ(p.leve, 1);
    EXPECT_FALSE(s.rankUp->activeSelf());
    s.gm->AddExp(1);
    EXPECT_EQ(p.leve, 2);
    EXPECT_EQ(p.exp, 0);
    EXPECT_TRUE(s.rankUp->activeSelf());
    // One refresh for each AddExp call, including the one that brought no new level.
    EXPECT_EQ(s.hud->lvRefresh, 2);
    s.gm->manager->GameType = 1; // siege: no HUD refresh
    s.gm->AddExp(1);
    EXPECT_EQ(s.hud->lvRefresh, 2);
}

TEST(GameManager, BloodRules) {
    struct Case {
        int from, change;
        bool wuDi, layzer;
        int to;
        bool over;
    };
    // A positive change is damage, a negative one heals. Healing stops at 1000: 900 + 300 gives
    // 1000. wuDi blocks damage but lets healing through, and with isLayzer a blow of 10 takes 50.
    // The game is over before blood reaches 0: 20 - 10 leaves 10 and already ends it.
    const Case cases[] = {
        {1000, 995, false, false, 5, true},  {900, -300, false, false, 1000, false},
        {900, 50, true, false, 900, false},  {900, -50, true, false, 950, false},
        {900, 10, false, true, 850, false},  {20, 10, false, false, 10, true},
    };
    for (const auto& c : cases) {
        // A new scene for each case, because a game over leaves its panel open and the time scale
        // at 0.
        GameScene s;
        s.gm->blood = c.from;
        s.gm->wuDi = c.wuDi;
        s.gm->isLayzer = c.layzer;
        s.gm->GetBloodChange(c.change);
        EXPECT_EQ(s.gm->blood, c.to) << c.from << " " << c.change;
        EXPECT_EQ(s.gameOver->activeSelf(), c.over) << c.from << " " << c.change;
        EXPECT_EQ(s.t->time().timeScale, c.over ? 0.f : 1.f);
        // the HUD is told of every change; a blow the invincibility ignores changes nothing
        EXPECT_EQ(s.hud->bloodRefresh, c.wuDi && c.change > 0 ? 0 : 1) << c.from << " " << c.change;
    }
    GameScene s;
    // Unlike GetBloodChange, this one stops at 0 and has no cap: from 0, a change of -1500 gives
    // 1500.
    s.gm->BloodChange(2000);
    EXPECT_EQ(s.gm->blood, 0);
    EXPECT_TRUE(s.gameOver->activeSelf());
    EXPECT_EQ(s.t->time().timeScale, 0.f);
    EXPECT_EQ(s.hud->bloodRefresh, 1);
    s.gm->BloodChange(-1500); // no upper bound here
    EXPECT_EQ(s.gm->blood, 1500);
}

TEST(GameManager, EnemyRegistryStaysUniqueTidyAndOrderedByDistance) {
    GameScene s;
    // Enemies are ordered by their distance from this object.
    s.gm->player = s.t.Make("Hero");
    auto at = [&](const char* n, float x) {
        auto* o = s.t.Make(n);
        o->transform().SetPosition({x, 0, 0});
        s.gm->AddObjectsEnemy(o);
        return o;
    };
    auto* far = at("Far", 30);
    auto* tieA = at("TieA", 10);
    auto* gone = at("Gone", 5);
    auto* tieB = at("TieB", -10);
    // Adding an enemy a second time changes nothing, so the size stays 4.
    s.gm->AddObjectsEnemy(far);
    EXPECT_EQ(s.gm->GetObjectsEnemy().size(), 4u);
    s.t->Destroy(gone);
    auto timer = s.gm->manager->signInfo.giftTimer[3];
    // Just past 2 s, enough for the destroyed enemy to be dropped, the list to be sorted and the
    // first gift countdown to have run.
    s.t.Seconds(2.05);
    auto& list = s.gm->GetObjectsEnemy();
    ASSERT_EQ(list.size(), 3u);
    // TieA at 10 and TieB at -10 are equally far away and keep the order in which they were added.
    EXPECT_EQ(list[0].get(), tieA);
    EXPECT_EQ(list[1].get(), tieB);
    EXPECT_EQ(list[2].get(), far);
    EXPECT_EQ(s.gm->manager->signInfo.giftTimer[3], timer - 1); // first countdown at 2 s
    // After the first countdown the timer loses one for each further second.
    s.t.Seconds(1);
    EXPECT_EQ(s.gm->manager->signInfo.giftTimer[3], timer - 2);
    s.gm->RemoveObjectsEnemy(far);
    // The list is held by reference, so the removal shows without fetching it again.
    EXPECT_EQ(list.size(), 2u);
}

TEST(GameManager, InsEffectFindsTheLevelUpTemplate) {
    GameScene s;
    ASSERT_NE(s.gm->InsEffect(JinnegEffectType::升级特效), nullptr);
    // An effect without a template gives null, not an error, so callers have to check the result.
    EXPECT_EQ(s.gm->InsEffect(JinnegEffectType::击掌攻击), nullptr);
    EXPECT_EQ(s.t->time().targetFrameRate, 30);
}
