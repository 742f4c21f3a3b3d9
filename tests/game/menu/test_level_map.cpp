/*
 * Checks the level map from its building in the scene's first frame to the hand-over to hero
 * selection. Levels() makes a configuration change that must be in place before that frame, since
 * the items, the clamped lvMax and the first chosen level are worked out from it. Map reads the
 * result back as one letter per item and as the board's texts. The panels a visit opens by itself
 * can cover the map, so tests that click on it close those first.
 */
#include "engine/ui/RectTransform.h"
#include "game/ui/ChoseLevelPanel.h"
#include "game/ui/ManueMainPane.h"
#include "MenuScene.h"

using menu_test::MenuScene;
using ScencePanemlType::PanelType;

namespace {

// Levels cycled from the authored ones, so every level has mission steps.
std::function<void(ManagerVars&)> Levels(int n, int lvMax) {
    // Takes a copy of the authored list first, because the next step empties it. The copies repeat
    // in order: with eight authored levels, index 8 is level 0 again.
    return [n, lvMax](ManagerVars& v) {
        auto authored = v.messionSysetm;
        v.messionSysetm.clear();
        for (int i = 0; i < n; ++i) v.messionSysetm.push_back(authored[i % authored.size()]);
        v.playerInfo.lvMax = lvMax;
        // A non-zero value to start from, so the check for 0 in the ten-level test shows that it
        // was reset.
        for (auto& s : v.messionSysetm) s.messionComplete = 2;
    };
}

struct Map : MenuScene {
    ChoseLevelPanel* map = nullptr;
    explicit Map(std::function<void(ManagerVars&)> configure) : MenuScene(std::move(configure)) { map = panel<ChoseLevelPanel>(); }
    char look(int k) { // 'o'ld, 'n'ew, 'l'ock, or '?' for a mixed look
        eng::GameObject* item = map->items()[k].get();
        bool o = on(at(item, "LvOld")), n = on(at(item, "LvNew")), l = on(at(item, "Lock"));
        // The three flags are added as numbers; a sum other than 1, from two looks at once or
        // none, gives '?'.
        return o + n + l != 1 ? '?' : o ? 'o' : n ? 'n' : 'l';
    }
    std::string looks() {
        std::string s;
        for (int k = 0; k < int(map->items().size()); ++k) s += look(k);
        return s;
    }
    std::string board(const char* child) { return text(at(map->levelInfoBord.get(), child)); }
    // Builds the expected board text with the codes as direct indices, so call it only for levels
    // whose codes all lie within messionCode.
    std::string steps(int level) {
        std::string s;
        for (int code : vars().messionSysetm[level].messionCode) s += vars().messionCode[code].messionInfo + "\n";
        return s;
    }
};

} // namespace

TEST(ChoseLevelPanel, TenLevelsWithThreeDone) {
    Map m(Levels(10, 3));
    ASSERT_TRUE(m.map);
    EXPECT_FALSE(m.shown(m.map)); // built at the first activation, hidden until the siege button
    // Two items more than there are levels; here both extra ones stay locked.
    ASSERT_EQ(m.map->items().size(), 12u);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(MenuScene::text(MenuScene::at(m.map->items()[k].get(), "Text")), "Level " + std::to_string(k + 1));
        EXPECT_EQ(m.map->items()[k]->transform().parent(), &m.map->levelTrans->transform());
    }
    // lvMax 3 means indices 0 to 2 are won and index 3 is the newest, which the board shows as
    // "Level 4" with a reward of 100 * 4.
    EXPECT_EQ(m.looks(), "ooonllllllll");
    EXPECT_EQ(m.board("LevelShow"), "Level 4");
    EXPECT_EQ(m.board("RewardGift"), "+400");
    EXPECT_EQ(m.board("InfoBord"), m.steps(3));
    EXPECT_EQ(m.vars().storyGameLV, 3);
    for (auto& s : m.vars().messionSysetm) EXPECT_EQ(s.messionComplete, 0);
    // The width counts the 10 levels, not the 12 items, which makes 2160.
    EXPECT_EQ(eng::ui::RectOf(m.map->levelTrans.get()).sizeDelta, glm::vec2(10 * 216.f, 0.f));

    // The authored path has a position for each authored level's item; the rest go on with its last step.
    const auto& pos = m.map->levelPos;
    ASSERT_EQ(pos.size(), 10u);
    EXPECT_EQ(m.map->items()[9]->transform().localPosition(), pos[9]);
    // Item 11 lies two places past the last position, so it sits at pos[9] plus twice the step
    // from pos[8] to pos[9].
    EXPECT_EQ(m.map->items()[11]->transform().localPosition(), pos[9] + 2.f * (pos[9] - pos[8]));
    EXPECT_TRUE(m.t.log.contains("levelPos has 10 positions for 12 level items"));

    m.closeOpeningPanels();
    m.map->gameObject()->SetActive(true);
    m.click(m.map->items()[1].get()); // "Level 2"
    EXPECT_EQ(m.vars().storyGameLV, 1);
    EXPECT_EQ(m.board("LevelShow"), "Level 2");
    EXPECT_EQ(m.board("RewardGift"), "+200");
    EXPECT_EQ(m.board("InfoBord"), m.steps(1));
    EXPECT_EQ(m.looks(), "onoollllllll"); // the previous choice gets the completed look
    // click() fails the test on a button that is not interactable, so a locked item must still
    // take the click and ignore it.
    m.click(m.map->items()[6].get());    // locked: nothing happens
    EXPECT_EQ(m.vars().storyGameLV, 1);
    m.click(m.map->items()[3].get()); // the newest again
    EXPECT_EQ(m.vars().storyGameLV, 3);
    EXPECT_EQ(m.looks(), "ooonllllllll");

    m.map->gameObject()->SetActive(false); // a later opening keeps the map and the choice
    m.map->gameObject()->SetActive(true);
    m.t.Frames(2);
    EXPECT_EQ(m.map->items().size(), 12u);
    EXPECT_EQ(m.map->levelTrans->transform().childCount(), 12);
    EXPECT_EQ(m.looks(), "ooonllllllll");
}

TEST(ChoseLevelPanel, TheAuthoredMapHasAPlaceForEveryItem) {
    Map m({});
    const size_t n = m.vars().messionSysetm.size();
    EXPECT_GE(n, 6u);
    // With the authored asset unchanged, the positions must cover the two extra items as well, so
    // that no place is extrapolated and no warning is logged. A level added to the asset needs a
    // position added too.
    ASSERT_EQ(m.map->items().size(), n + 2);
    EXPECT_EQ(m.map->levelPos.size(), n + 2);
    for (size_t k = 0; k < n + 2; ++k) EXPECT_EQ(m.map->items()[k]->transform().localPosition(), m.map->levelPos[k]) << k;
    EXPECT_FALSE(m.t.log.contains("levelPos has"));
}

TEST(ChoseLevelPanel, StoredLvMaxIsClampedToTheLevelCount) {
    struct Case {
        int stored, kept;
        const char* looks;
        bool startable;
    };
    // Four levels give six items. A stored 9 is cut to 4, which marks four items as won and gives
    // the new look to item 4, though no level stands behind it; the board then shows the all-done
    // text, the start button is off and storyGameLV is 0. A stored 2 is kept and offers "Level 3"
    // for +300.
    const Case cases[] = {{9, 4, "oooonl", false}, {4, 4, "oooonl", false}, {2, 2, "oonlll", true}, {0, 0, "nlllll", true}};
    for (const Case& c : cases) {
        Map m(Levels(4, c.stored));
        EXPECT_EQ(m.vars().playerInfo.lvMax, c.kept) << c.stored;
        EXPECT_EQ(m.looks(), c.looks) << c.stored;
        // Every level won: the board says so, with nothing to earn or do.
        EXPECT_EQ(m.board("LevelShow"), c.startable ? "Level " + std::to_string(c.kept + 1) : ChoseLevelPanel::kAllDone) << c.stored;
        EXPECT_EQ(m.board("RewardGift"), c.startable ? "+" + std::to_string(100 * (c.kept + 1)) : "") << c.stored;
        EXPECT_EQ(m.board("InfoBord"), c.startable ? m.steps(c.kept) : ChoseLevelPanel::kAllDoneInfo) << c.stored;
        EXPECT_EQ(m.map->startBtn->interactable, c.startable) << c.stored;
        EXPECT_EQ(m.vars().storyGameLV, c.startable ? c.kept : 0) << c.stored; // nothing past the last level
    }
}

TEST(ChoseLevelPanel, MissionStepsAreListedByTheirIndexInTheStepList) {
    // Ids that are not the indices: the level's list names steps by index, the ids play no part.
    Map m([](ManagerVars& v) {
        // Must run first, since it replaces messionSysetm and would drop the list set for level 1
        // below. Its lvMax of 1 makes that level the one on the board at the start.
        Levels(4, 1)(v);
        // The ids run from the list's size down to 1, so none is 0, and the 0 in level 1's list
        // can be found only as an index.
        for (size_t k = 0; k < v.messionCode.size(); ++k) v.messionCode[k].messionCodeId = int(v.messionCode.size() - k);
        v.messionSysetm[1].messionCode = {4, 0, 99}; // 99: no such step
    });
    const auto& steps = m.vars().messionCode;
    EXPECT_EQ(m.board("InfoBord"), steps[4].messionInfo + "\n" + steps[0].messionInfo + "\n");
    m.closeOpeningPanels();
    m.map->gameObject()->SetActive(true);
    m.click(m.map->items()[0].get());
    EXPECT_EQ(m.board("InfoBord"), m.steps(0));
}

TEST(ChoseLevelPanel, SiegeButtonOpensTheMapAndStartLeadsToHeroSelection) {
    Map m(Levels(4, 1));
    auto* main = m.panel<ManueMainPane>();
    m.closeOpeningPanels();
    m.click(main->siegeBtn);
    EXPECT_FALSE(main->cameraPos->activeSelf());
    m.t.Seconds(0.55);
    ASSERT_TRUE(m.shown(m.map));
    EXPECT_EQ(m.vars().GameType, 1);

    m.click(m.map->backBtn); // back: the display returns, the map closes
    EXPECT_FALSE(m.shown(m.map));
    EXPECT_TRUE(main->cameraPos->activeSelf());

    m.click(main->siegeBtn);
    m.t.Seconds(0.55);
    m.click(m.map->items()[0].get());
    m.click(m.map->startBtn);
    EXPECT_FALSE(m.shown(m.map));
    auto* role = m.panel<ChoseRolePanel>();
    EXPECT_TRUE(m.shown(role));
    EXPECT_TRUE(main->cameraPos->activeSelf());
    EXPECT_EQ(role->index, 2);
    EXPECT_EQ(m.model(), 2);
    // Level 0 was picked on the map, where the newest would have been 1; the choice survives the
    // change of panel.
    EXPECT_EQ(m.vars().storyGameLV, 0);
}

TEST(ChoseLevelPanel, AMapWithoutItsItemTemplateSaysSoAndNamesThePanel) {
    // A bare world with one hand-made panel. levelTrans is filled in so that the missing levelItem
    // is what stops Start, and the frame must log the failure and carry on.
    eng::test::TestWorld t;
    auto* map = t.Add<ChoseLevelPanel>("Map");
    map->levelTrans = t.Make("Content", map->gameObject());
    t.Frames(1);
    EXPECT_TRUE(t.log.contains("Start failed on /Map (ChoseLevelPanel): the level map has no item template (levelItem)"));
    EXPECT_TRUE(map->items().empty());
}
