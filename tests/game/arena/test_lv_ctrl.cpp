/*
 * Builds a fight scene in code and checks how the level controller runs it: bosses, extra waves,
 * the pause before the next wave or the win, the single melee attacker, the combo counter and the
 * saved progress. A test writes the save first, then calls Build, which wires the scene while the
 * controller is inactive and switches it on last, so the save is read with everything in place.
 * After that the tests start the fight, kill enemies and step time. Saved level numbers count from
 * 0, while lvID counts from 1. The last test checks the start panel's level strip without a
 * controller.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/LvCtrl.h"
#include "game/core/EventCenter.h"
#include "game/fight/GameStartPanel.h"
#include "game/fight/GameWinPanel.h"
#include "game/arena/MainPanel.h"
#include "kit/TestWorld.h"

using FightingSpace::LvCtrl;
using FightingSpace::Enemy::BehaviorType;
using FightingSpace::Enemy::EnemyBehaviorBase;

namespace {

// Fills in the name as well as the loaded template, because a test tells waves apart by that name.
TemplateRef Tpl(const std::string& name) {
    TemplateRef r;
    r.name = name;
    r.ptr = eng::Resources::Load<eng::Template>(name);
    return r;
}

// Records the combo events the level controller broadcasts.
struct ComboLog {
    std::vector<std::pair<int, bool>> events;
    void On(int n, bool show) { events.emplace_back(n, show); }
    ComboLog() { EventCenter::AddListener(EventCentType::FIT_COUNT, CallBack<int, bool>(this, &ComboLog::On)); }
    // Removal builds a new callback, so it must name the same object and method as the one added.
    // Without it the event centre would keep calling a destroyed log.
    ~ComboLog() { EventCenter::RemoveListener(EventCentType::FIT_COUNT, CallBack<int, bool>(this, &ComboLog::On)); }
};

// A fight scene reduced to the level controller: a table of `levels` entries whose waves are given as
// lists of template names, set pieces under "New", spawn points under "EnemyBorn" and the three panels.
struct Arena {
    // Must stay the first member: the initializers of canvas, hud and win call t.Make, and members
    // are initialized in the order they are declared. For the same reason canvas comes before its
    // two children.
    eng::test::TestWorld t;
    eng::GameObject* root = nullptr;
    eng::GameObject* canvas = t.Make("Maincanvas");
    eng::GameObject* hud = t.Make("MainPanel", canvas);
    eng::GameObject* win = t.Make("GameWinrPanel", canvas);
    FightingSpace::GameStartPanel* start = nullptr;
    LvCtrl* lv = nullptr;

    using Waves = std::vector<std::vector<std::string>>;
    // Write the "archiveFight" preference before calling this, since the controller reads it
    // during the build. On return the level is set up, but no enemy appears until the fight is
    // started.
    void Build(const std::vector<Waves>& levels, int spawnPoints = 4) {
        root = t.Make("LvCtrl");
        root->SetActive(false);
        auto* fresh = t.Make("New", root);
        auto* born = t.Make("EnemyBorn");
        // Point k stands at z = 4 + k, so the last of the default four is at 7.
        for (int k = 0; k < spawnPoints; ++k) t.Make("P" + std::to_string(k), born)->transform().SetPosition({0, 0, 4.f + k});
        // The panels listen to the level from their creation: made while shown, then put away.
        hud->AddComponent<FightingSpace::MainPanel>();
        win->AddComponent<FightingSpace::GameWinPanel>();
        win->SetActive(false);
        auto* startObj = t.Make("GameStartPanel", canvas);
        start = startObj->AddComponent<FightingSpace::GameStartPanel>();
        start->panelInfo = {"GameStartPanel", ScencePanemlType::ScenceType::GAME, ScencePanemlType::PanelType::GAMESTART};
        lv = root->AddComponent<LvCtrl>();
        lv->mainCanvas = canvas;
        lv->enemyBorn = born;
        // One entry for each of the three lock flags in the save text.
        lv->fightGameSkills.resize(3);
        // BossSlot's results 0 to 2 index this list.
        lv->boos_Groups = {Tpl("Arena/Boss_1"), Tpl("Arena/Boss_2"), Tpl("Arena/Boss_3")};
        for (size_t n = 0; n < levels.size(); ++n) {
            FightingSpace::LvConfig c;
            c.levelID = int(n);
            c.lvBulding = t.Make("Set" + std::to_string(n), fresh);
            for (auto& names : levels[n]) {
                FightingSpace::EnemyWave w;
                for (auto& nm : names) w.enemy.push_back(Tpl(nm));
                c.enemyWave.push_back(w);
            }
            lv->lvConfig.push_back(c);
        }
        // Switched on only now, so the controller wakes with its table, panels and spawn points
        // set.
        root->SetActive(true);
        t.Frames(1);
    }
    std::vector<EnemyBehaviorBase*> Enemies() { return t->FindObjectsOfType<EnemyBehaviorBase>(); }
    void KillAll() {
        // Skips those already at zero, as a killed enemy's object may still be in the world when
        // this is called again.
        for (auto* e : Enemies())
            if (e->hp > 0) t.Send(e->gameObject(), "BeAttack", 100000);
    }
};

const Arena::Waves kOneGrunt = {{"Arena/Grunt"}};

} // namespace

TEST(LvCtrl, BossSlotsByLevelNumber) {
    // Levels count from 1 here, and -1 means no boss. Of the levels listed, the multiples of ten
    // give slot 2, while 5, 15, 25 and 35 alternate between 0 and 1.
    const std::pair<int, int> table[] = {{5, 0}, {10, 2}, {11, -1}, {15, 1}, {20, 2}, {25, 0}, {35, 1}, {1, -1}};
    for (auto [level, slot] : table) EXPECT_EQ(LvCtrl::BossSlot(level), slot) << "level " << level;
}

TEST(LvCtrl, ExtraWavesOnceTheTableIsUsedUp) {
    using V = std::vector<int>;
    // Each result lists the table entries that lend a wave, and an entry may appear twice, as for
    // index 7. With four entries the last index, 3, already borrows one.
    const std::pair<int, V> table[] = {{0, {}}, {2, {}}, {3, {0}}, {4, {1}}, {6, {0}}, {7, {1, 1}}, {9, {0, 1}}};
    for (auto& [n, sources] : table) EXPECT_EQ(LvCtrl::ExtraWaveSources(n, 4), sources) << "index " << n;

    // In play: index 3 of a four-level table fights its own wave plus the first wave of entry 0.
    Arena a;
    a.t.prefs().SetString("archiveFight", "True-True-True_3");
    // Entries 0 and 1 open with different enemies, so the name of the appended wave shows which
    // entry it came from.
    a.Build({{{"Arena/Grunt"}}, {{"Arena/Gunner"}}, kOneGrunt, {{"Arena/Grunt", "Arena/Grunt"}}});
    ASSERT_EQ(a.lv->lvID, 4);
    ASSERT_EQ(a.lv->nowConfig.enemyWave.size(), 2u);
    EXPECT_EQ(a.lv->lvConfig[3].enemyWave.size(), 2u); // the table entry keeps the appended wave
    EXPECT_EQ(a.lv->nowConfig.enemyWave[1].enemy[0].name, "Arena/Grunt");
}

TEST(LvCtrl, OneWaveLevelBringsItsBossWithTheWaveAtTheLastPoint) {
    Arena a;
    a.t.prefs().SetString("archiveFight", "True-True-True_4"); // level 5, inside the table: one wave
    // Six entries keep index 4 off the end of the table, where an extra wave would be added. Level
    // 5 maps to slot 0, hence Boss_1.
    a.Build({kOneGrunt, kOneGrunt, kOneGrunt, kOneGrunt, kOneGrunt, kOneGrunt});
    a.lv->GameStart();
    auto enemies = a.Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    // Doesn't rely on the order of the search; if neither were a boss, the name check below would
    // fail.
    EnemyBehaviorBase* boss = enemies[0]->isBoos ? enemies[0] : enemies[1];
    EXPECT_EQ(boss->gameObject()->name(), "Boss_1(Clone)");
    EXPECT_FLOAT_EQ(boss->transform().position().z, 7.f); // the last of four spawn points
}

TEST(LvCtrl, WavesAndTheWinWaitForTwoEmptySeconds) {
    Arena a;
    a.Build({{{"Arena/Grunt"}, {"Arena/Gunner", "Arena/Grunt"}}, kOneGrunt, kOneGrunt});
    EXPECT_FALSE(a.hud->activeSelf());
    EXPECT_TRUE(a.start->gameObject()->activeSelf());
    a.t.Send(a.start->gameObject(), "OnPlay");
    EXPECT_TRUE(a.hud->activeSelf());
    a.t.Frames(1);
    ASSERT_EQ(a.lv->enemylist.size(), 1u);

    a.KillAll();
    a.t.Seconds(1.9);
    EXPECT_TRUE(a.lv->enemylist.empty()); // not yet: the registry must stay empty for 2 s
    // 2.2 s after the kill, past the two-second wait, so the second wave is out.
    a.t.Seconds(0.3);
    EXPECT_EQ(a.lv->enemylist.size(), 2u);
    EXPECT_EQ(a.lv->_enemyWave, 2);

    a.KillAll();
    // No wave is left, so the same wait now leads to the win panel instead of more enemies.
    a.t.Seconds(1.9);
    EXPECT_FALSE(a.win->activeSelf());
    a.t.Seconds(0.3);
    EXPECT_TRUE(a.win->activeSelf());
    EXPECT_FALSE(a.lv->_isGameStart);
    EXPECT_GT(a.lv->chaPinTime, 0); // won within the first minute: no interstitial, countdown untouched
}

TEST(LvCtrl, NextLevelHidesThePreviousSetPiece) {
    Arena a;
    a.Build({kOneGrunt, kOneGrunt, kOneGrunt});
    auto* set0 = a.lv->lvConfig[0].lvBulding.get();
    auto* set1 = a.lv->lvConfig[1].lvBulding.get();
    EXPECT_TRUE(set0->activeSelf());
    // Build has already set up the first level, so this call moves on to the second and lvID goes
    // from 1 to 2.
    a.lv->LvStart();
    EXPECT_FALSE(set0->activeSelf());
    EXPECT_TRUE(set1->activeSelf());
    EXPECT_EQ(a.lv->lvID, 2);
}

TEST(LvCtrl, OneMeleeAttackerAtATimeInRegistryOrder) {
    Arena a;
    a.Build({{{"Arena/Grunt", "Arena/Gunner", "Arena/Grunt", "Arena/Grunt"}}, kOneGrunt, kOneGrunt});
    a.lv->player = a.t.Make("Player"); // far from every enemy
    // More than 50 away from the nearest spawn point, so no enemy gets to strike and give up the
    // role by itself during the few frames played.
    a.lv->player->transform().SetPosition({0, 0, -50});
    a.lv->GameStart();
    a.t.Frames(2);
    // Registry indices of the melee enemies that hold the attacking role now; the ranged one is
    // left out by its type.
    auto role = [&] {
        std::vector<int> active;
        for (size_t k = 0; k < a.lv->enemylist.size(); ++k) {
            auto* b = a.lv->enemylist[k]->GetComponent<EnemyBehaviorBase>();
            if (b->enemyType == FightingSpace::Enemy::EnemyType::CloseEnemy && b->behaviorType == BehaviorType::ATKING_ACTIVE)
                active.push_back(int(k));
        }
        return active;
    };
    auto first = role();
    ASSERT_EQ(first.size(), 1u);
    // The holder gives the role up: the next melee candidate (skipping the ranged one) gets it next frame.
    a.lv->enemylist[size_t(first[0])]->GetComponent<EnemyBehaviorBase>()->ATKEnd();
    a.t.Frames(1);
    // Checks that the role moved to another melee enemy, not which of the two remaining ones got
    // it.
    auto second = role();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);
    EXPECT_NE(second[0], 1); // index 1 is the ranged enemy
}

TEST(LvCtrl, ComboCountsAndEndsTwoSecondsAfterTheLastHit) {
    Arena a;
    a.Build({kOneGrunt, kOneGrunt, kOneGrunt});
    a.t.Seconds(2.5); // the scene-start combo end has gone out
    ComboLog log;
    a.lv->AddPlayerAtkCounts();
    a.t.Seconds(1.5);
    a.lv->AddPlayerAtkCounts();
    // 3.4 s after the first hit but only 1.9 s after the second: the combo is still open because
    // each hit restarts the wait.
    a.t.Seconds(1.9);
    EXPECT_EQ(log.events, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
    a.t.Seconds(0.2);
    // The end event carries the final count with show set to false, and the counter itself is back
    // at 0 afterwards.
    EXPECT_EQ(log.events, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {2, false}}));
    EXPECT_EQ(a.lv->playerATKCounts, 0);
}

TEST(LvCtrl, ArchiveKeepsLocksAndReplaysTheInterruptedLevel) {
    Arena a;
    // Three lock flags in skill order, then the index of the level to play: 2 gives lvID 3.
    a.t.prefs().SetString("archiveFight", "False-True-True_2");
    a.Build({kOneGrunt, kOneGrunt, kOneGrunt, kOneGrunt});
    EXPECT_FALSE(a.lv->fightGameSkills[0].islock);
    EXPECT_TRUE(a.lv->fightGameSkills[2].islock);
    EXPECT_EQ(a.lv->lvID, 3); // index 2 is being played
    EXPECT_EQ(a.lv->nowConfig.lvBulding.get(), a.lv->lvConfig[2].lvBulding.get());
    // Changes one flag, so the text checked below can't simply be the old save left in place.
    a.lv->fightGameSkills[1].islock = false;
    a.t->SendApplicationPause(true);
    // The number stays 2 although lvID is 3: the save names the level being played, so an
    // interrupted one starts over.
    EXPECT_EQ(a.t.prefs().GetString("archiveFight"), "False-False-True_2");
}

TEST(LvCtrl, DamagedArchiveIsReportedAndKept) {
    Arena a;
    a.t.prefs().SetString("archiveFight", "True-maybe_x");
    a.Build({kOneGrunt, kOneGrunt, kOneGrunt});
    EXPECT_TRUE(a.t.log.contains("archiveFight"));
    EXPECT_EQ(a.t.prefs().GetString("archiveFight.damaged-1"), "True-maybe_x");
    EXPECT_EQ(a.lv->lvID, 1); // the authored start: level index 0
}

TEST(LvCtrl, EveryDamagedArchiveIsKeptNumbered) {
    Arena a;
    a.t.prefs().SetString("archiveFight.damaged-2", "True-True-True_x"); // kept by an earlier run
    a.t.prefs().SetString("archiveFight", "one");
    a.Build({kOneGrunt, kOneGrunt, kOneGrunt});
    // Build has already stored "one" as number 1. The first text here equals number 2 and adds
    // nothing, "two" takes the next free number, 3, and "one" is known again, so there is no
    // number 4.
    for (const char* damaged : {"True-True-True_x", "two", "one"}) {
        a.t.prefs().SetString("archiveFight", damaged);
        EXPECT_THROW(a.lv->GetArchive(), eng::GameError) << damaged;
    }
    EXPECT_EQ(a.t.prefs().GetString("archiveFight.damaged-1"), "one");
    EXPECT_EQ(a.t.prefs().GetString("archiveFight.damaged-2"), "True-True-True_x");
    EXPECT_EQ(a.t.prefs().GetString("archiveFight.damaged-3"), "two");
    EXPECT_FALSE(a.t.prefs().HasKey("archiveFight.damaged-4")); // the same text is kept once
}

TEST(LvCtrl, ASaveFromBeforeTheFirstLevelStartsLevelOne) {
    Arena a;
    // The last minus sign belongs to the number, although the same character separates the flags.
    a.t.prefs().SetString("archiveFight", "True-True-True_-1"); // written before any level started
    a.Build({kOneGrunt, kOneGrunt, kOneGrunt});
    EXPECT_EQ(a.lv->lvID, 1);
    EXPECT_EQ(a.lv->nowConfig.lvBulding.get(), a.lv->lvConfig[0].lvBulding.get());
}

TEST(LvCtrl, ASecondControllerGoesWithoutTouchingTheSave) {
    Arena a;
    a.t.prefs().SetString("archiveFight", "False-True-True_2");
    a.Build({kOneGrunt, kOneGrunt, kOneGrunt, kOneGrunt});
    auto* extra = a.t.Make("LvCtrl2");
    extra->AddComponent<LvCtrl>();
    a.t.Frames(2);
    // The first controller stays the registered one after two frames with the newcomer.
    EXPECT_EQ(LvCtrl::Find(), a.lv);
    EXPECT_FALSE(a.t.log.contains("LvCtrl2")) << "it starts no level either";
    EXPECT_EQ(a.t.prefs().GetString("archiveFight"), "False-True-True_2");
}

TEST(LvCtrl, ExtraWavesNeedThreeLevels) {
    EXPECT_TRUE(LvCtrl::ExtraWaveSources(0, 2).empty()); // inside the table: nothing to add
    // A one-entry table is refused even for index 0, which lies inside it.
    for (auto [n, L] : {std::pair{0, 1}, std::pair{3, 2}})
        EXPECT_THROW(LvCtrl::ExtraWaveSources(n, L), eng::GameError) << n << " of " << L;
}

TEST(GameStartPanel, LevelStripMarkers) {
    struct Case {
        int index;
        int first;   // number on marker 0
        int current; // the attacking marker
    };
    // The strip pages by five: index 7 is on the page that starts at 6, with marker 7 % 5 = 2
    // current; index 13 gives 11 and 3.
    const Case cases[] = {{0, 1, 0}, {4, 1, 4}, {5, 6, 0}, {7, 6, 2}, {13, 11, 3}};
    eng::test::TestWorld t;
    auto* panelObj = t.Make("GameStartPanel");
    auto* panel = panelObj->AddComponent<FightingSpace::GameStartPanel>();
    // The panel is given the strip, whose one child holds the five markers; each marker's parts
    // are found by name.
    auto* strip = t.Make("Strip", panelObj);
    auto* area = t.Make("Area", strip);
    panel->levelShowTrans = strip;
    for (int k = 0; k < 5; ++k) {
        auto* m = t.Make("M" + std::to_string(k), area);
        for (const char* c : {"Finished", "Attacking", "Locked"}) t.Make(c, m);
        t.Make("Text", m)->AddComponent<eng::ui::Text>();
    }
    // All cases share one panel, so each call must also undo the last: from index 4 to 5 the
    // attacking mark moves from marker 4 back to marker 0.
    for (const Case& c : cases) {
        panel->InitLevelShow(c.index);
        EXPECT_TRUE(panelObj->activeSelf());
        for (int k = 0; k < 5; ++k) {
            eng::Transform* m = area->transform().GetChild(k);
            EXPECT_EQ(m->Find("Text")->gameObject()->GetComponent<eng::ui::Text>()->text, std::to_string(c.first + k));
            EXPECT_EQ(m->Find("Finished")->gameObject()->activeSelf(), k < c.current) << c.index << "/" << k;
            EXPECT_EQ(m->Find("Attacking")->gameObject()->activeSelf(), k == c.current) << c.index << "/" << k;
            EXPECT_EQ(m->Find("Locked")->gameObject()->activeSelf(), k > c.current) << c.index << "/" << k;
        }
    }
}
