#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"
#include "game/ui/fight/MainPanel.h"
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
        for (const char* d : {"S_1", "S", "T"}) t.Make(d, grid)->AddComponent<eng::ui::Image>();
        auto* dodgeObj = t.Make("DodgeBtn", o);
        dodge = dodgeObj->AddComponent<eng::ui::Button>();
        ice = t.Make("Ice", dodgeObj)->AddComponent<eng::ui::Image>();
        fighter->anim = fighter->gameObject()->AddComponent<FightingSpace::AnimCtrl>();
        o->SetActive(false); // buttons are bound on first activation
        panel = o->AddComponent<FightingSpace::MainPanel>();
        panel->dodgeBtn = dodge;
        o->SetActive(true);
        t.Frames(2);
    }
    bool Shown(const char* path) { return panel->transform().Find(path)->gameObject()->activeSelf(); }
};
} // namespace

TEST(ArenaHud, ComboDigitsAndTheirLayout) {
    struct Case {
        int count;
        bool oneDigit;
    };
    for (Case c : {Case{7, true}, Case{10, false}, Case{23, false}}) {
        Hud h;
        h.panel->EventFitCountUI(c.count, true);
        EXPECT_TRUE(h.Shown("FitCounts"));
        EXPECT_EQ(h.Shown("FitCounts/NumberGrid/S_1"), c.oneDigit) << c.count;
        EXPECT_EQ(h.Shown("FitCounts/NumberGrid/S"), !c.oneDigit) << c.count;
        EXPECT_EQ(h.Shown("FitCounts/NumberGrid/T"), !c.oneDigit) << c.count;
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
    h.t.Seconds(1.9);
    EXPECT_TRUE(h.Shown("FitCounts"));
    h.t.Seconds(0.2);
    EXPECT_FALSE(h.Shown("FitCounts"));
}

TEST(ArenaHud, HealthBarAgainstTwoHundred) {
    for (auto [hp, fill, text] : {std::tuple{200.f, 1.f, "100%"}, std::tuple{100.f, 0.5f, "50%"}}) {
        Hud h;
        h.fighter->HP = hp;
        h.t.Frames(1);
        EXPECT_FLOAT_EQ(h.panel->transform().Find("Hp/HPFile")->gameObject()->GetComponent<eng::ui::Image>()->fillAmount, fill);
        EXPECT_EQ(h.panel->transform().Find("Hp/HPFile/Text")->gameObject()->GetComponent<eng::ui::Text>()->text, text);
    }
}

TEST(ArenaHud, DodgeCooldownTakesTwentyFiveSteps) {
    Hud h;
    auto* btn = h.dodge;
    auto* ice = h.ice;
    h.t->Find("LvCtrl")->GetComponent<FightingSpace::LvCtrl>()->fightGameSkills[0].islock = false;
    h.t.Frames(1);
    btn->InvokeClick();
    EXPECT_TRUE(h.fighter->_OnDodgeCtrl);
    h.t.Frames(12);
    EXPECT_FALSE(btn->interactable);
    EXPECT_NEAR(ice->fillAmount, 1 - 13 / 25.f, 0.05f);
    h.t.Frames(14);
    EXPECT_TRUE(btn->interactable);
}
