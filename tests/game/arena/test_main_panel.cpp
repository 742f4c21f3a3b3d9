/*
 * Builds a small HUD hierarchy by hand in a test world and checks how the main panel drives it.
 * Each test makes its own Hud, which creates the level controller, the fighter and the child
 * objects first and activates the panel last. The tests then call the panel or change the fighter,
 * advance simulated frames or seconds, and read the result back from active flags, sprites, fill
 * amounts, scales and marker positions.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"
#include "game/arena/MainPanel.h"
#include "ArenaKit.h"
#include "kit/TestWorld.h"

namespace {
struct Hud {
    eng::test::TestWorld t;
    FightingSpace::MainPanel* panel = nullptr;
    FightingSpace::PlayerCtrl* fighter = nullptr;
    eng::GameObject* grid = nullptr;
    eng::ui::Button* dodge = nullptr;
    eng::ui::Image* ice = nullptr;
    Hud() {
        MakeIdleLvCtrl(t);
        fighter = t.Add<FightingSpace::PlayerCtrl>("Player");
        auto* o = t.Make("MainPanel");
        auto* hp = t.Make("HPFile", t.Make("Hp", o));
        hp->AddComponent<eng::ui::Image>();
        t.Make("Text", hp)->AddComponent<eng::ui::Text>();
        auto* counts = t.Make("FitCounts", o);
        grid = t.Make("NumberGrid", counts);
        // S_1 shows a one-digit count alone. S and T share a two-digit count as units and tens, so
        // 23 puts Digit_3 in S and Digit_2 in T.
        for (const char* d : {"S_1", "S", "T"}) t.Make(d, grid)->AddComponent<eng::ui::Image>();
        auto* dodgeObj = t.Make("DodgeBtn", o);
        dodge = dodgeObj->AddComponent<eng::ui::Button>();
        ice = t.Make("Ice", dodgeObj)->AddComponent<eng::ui::Image>();
        fighter->anim = fighter->gameObject()->AddComponent<FightingSpace::AnimCtrl>();
        o->SetActive(false); // buttons are bound on first activation
        panel = o->AddComponent<FightingSpace::MainPanel>();
        // Must be set while the object is still inactive: the activation below binds the click,
        // and a button assigned later would miss it.
        panel->dodgeBtn = dodge;
        o->SetActive(true);
        t.Frames(2);
    }
    // The path is relative to the panel and must exist. Only the object's own flag is read, so a
    // child can count as shown under a hidden parent.
    bool Shown(const char* path) { return panel->transform().Find(path)->gameObject()->activeSelf(); }
};
} // namespace

TEST(ArenaHud, ComboDigitsAndTheirLayout) {
    struct Case {
        int count;
        bool oneDigit;
    };
    auto sprite = [](eng::GameObject* grid, const char* d) {
        return grid->transform().Find(d)->gameObject()->GetComponent<eng::ui::Image>()->sprite.name;
    };
    // 7 covers the single-digit layout, 10 is the smallest count that needs two digits, and 23 has
    // two different non-zero digits, which would expose swapped places.
    for (Case c : {Case{7, true}, Case{10, false}, Case{23, false}}) {
        Hud h;
        std::string err;
        for (int d = 0; d < 10; ++d) {
            std::string name = "Digit_" + std::to_string(d);
            // Filled from 0 to 9, so an entry's position and its name give the same digit.
            h.panel->artWord.push_back({name, eng::ui::Sprite::Find(name, err)});
        }
        h.panel->EventFitCountUI(c.count, true);
        if (c.oneDigit) EXPECT_EQ(sprite(h.grid, "S_1"), "Digit_" + std::to_string(c.count));
        else {
            EXPECT_EQ(sprite(h.grid, "S"), "Digit_" + std::to_string(c.count % 10));
            EXPECT_EQ(sprite(h.grid, "T"), "Digit_" + std::to_string(c.count / 10));
        }
        EXPECT_TRUE(h.Shown("FitCounts"));
        EXPECT_EQ(h.Shown("FitCounts/NumberGrid/S_1"), c.oneDigit) << c.count;
        EXPECT_EQ(h.Shown("FitCounts/NumberGrid/S"), !c.oneDigit) << c.count;
        EXPECT_EQ(h.Shown("FitCounts/NumberGrid/T"), !c.oneDigit) << c.count;
        // No frame runs before the check, so hiding has to happen within the call.
        h.panel->EventFitCountUI(c.count, false);
        EXPECT_FALSE(h.Shown("FitCounts"));
    }
}

TEST(ArenaHud, CounterStaysUntilTwoSecondsAfterTheLastUpdate) {
    Hud h;
    h.t.Seconds(2.5); // past the level controller's scene-start combo end
    h.panel->EventFitCountUI(1, true);
    h.t.Seconds(1.5);
    h.panel->EventFitCountUI(2, true);
    // The updates come at 2.5 s and 4.0 s. A timer left running from the first would hide the
    // counter at 4.5 s; restarted by the second it lasts until 6.0 s, so it is still up at 5.9 s
    // and gone at 6.1 s.
    h.t.Seconds(1.9);
    EXPECT_TRUE(h.Shown("FitCounts"));
    h.t.Seconds(0.2);
    EXPECT_FALSE(h.Shown("FitCounts"));
}

TEST(ArenaHud, HealthBarAgainstTwoHundred) {
    for (auto [hp, fill, text] : {std::tuple{200.f, 1.f, "100%"}, std::tuple{100.f, 0.5f, "50%"}}) {
        Hud h;
        h.fighter->HP = hp;
        // HP is written directly, so a frame has to pass before the bar follows: 100 / 200 gives a
        // fill of 0.5 and the text 50%.
        h.t.Frames(1);
        EXPECT_FLOAT_EQ(h.panel->transform().Find("Hp/HPFile")->gameObject()->GetComponent<eng::ui::Image>()->fillAmount, fill);
        EXPECT_EQ(h.panel->transform().Find("Hp/HPFile/Text")->gameObject()->GetComponent<eng::ui::Text>()->text, text);
    }
}

TEST(ArenaHud, DodgeCooldownTakesTwentyFiveSteps) {
    Hud h;
    auto* btn = h.dodge;
    auto* ice = h.ice;
    // The dodge is skill slot 0; it is unlocked a frame ahead of the click.
    h.t->Find("LvCtrl")->GetComponent<FightingSpace::LvCtrl>()->fightGameSkills[0].islock = false;
    h.t.Frames(1);
    btn->InvokeClick();
    EXPECT_TRUE(h.fighter->_OnDodgeCtrl);
    h.t.Frames(12);
    EXPECT_FALSE(btn->interactable);
    // 1 - 13 / 25 is 0.48. One step is 0.04, so the tolerance of 0.05 forgives a count that is one
    // step off but not two.
    EXPECT_NEAR(ice->fillAmount, 1 - 13 / 25.f, 0.05f);
    // 12 + 14 makes 26 frames, one more than the 25 steps.
    h.t.Frames(14);
    EXPECT_TRUE(btn->interactable);
}

TEST(ArenaHud, MiniMapPlacesOneMarkerPerLevelAlongTheLastLevelsDistance) {
    Hud h;
    auto* lv = FightingSpace::LvCtrl::Find();
    ASSERT_TRUE(lv);
    auto* map = h.t.Make("MiniMap", h.panel->gameObject());
    h.t.Make("Marker", map)->AddComponent<eng::ui::RectTransform>();
    for (float z : {0.f, 50.f, 100.f}) {
        auto* pos = h.t.Make("LevelPos");
        pos->transform().SetPosition({0, 0, z});
        FightingSpace::LevelConfig c;
        c.levelPos = pos;
        lv->levelConfig.push_back(c);
    }
    h.panel->miniMap = map;
    h.panel->lvShowJiange = 600;
    h.panel->InitMiniMap();
    // Three children for three levels: the authored marker does not stay behind as a fourth.
    ASSERT_EQ(map->transform().childCount(), 3); // copies of the authored marker
    const float want[] = {0, 900, 1800};           // z / last z × 3 entries × 600
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(map->transform().GetChild(k)->gameObject()->GetComponent<eng::ui::RectTransform>()->anchoredPosition().x,
                        want[k]);
    // A table whose last entry sits at z 0 leaves every marker at the start instead of dividing by zero.
    lv->levelConfig.back().levelPos->transform().SetPosition({0, 0, 0});
    // The middle level still sits at z 50, so an unguarded 50 / 0 would send its marker to
    // infinity.
    h.panel->InitMiniMap();
    EXPECT_FLOAT_EQ(map->transform().GetChild(1)->gameObject()->GetComponent<eng::ui::RectTransform>()->anchoredPosition().x, 0);
}

TEST(ArenaHud, EveryComboUpdatePopsFromTheNormalSize) {
    Hud h;
    h.panel->EventFitCountUI(1, true);
    h.t.Seconds(0.5); // the first pop is over
    EXPECT_NEAR(h.grid->transform().localScale().x, 1.2f, 1e-4);
    h.panel->EventFitCountUI(2, true);
    // The grid rests at 1.2 after the first pop. Reading exactly 1 before any frame runs shows
    // that the second update resets the scale itself instead of growing on from 1.2.
    EXPECT_FLOAT_EQ(h.grid->transform().localScale().x, 1);
    h.t.Seconds(0.1);
    const float mid = h.grid->transform().localScale().x;
    EXPECT_GT(mid, 1);
    EXPECT_LT(mid, 1.2f);
}
