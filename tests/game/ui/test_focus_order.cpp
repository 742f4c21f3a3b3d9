// The focus by keys over every panel of the authored scenes: where it opens and the buttons Down and
// Right go through from there.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../menu/MenuScene.h"
#include "engine/input/InputSystem.h"
#include "engine/settings/SettingsScreen.h"
#include "engine/ui/Navigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/FightForm.h"
#include "game/ui/ManueMainPane.h"

using eng::ui::Navigator;

namespace {
// A button as the player tells it: its name, after its row's name where the name alone is not enough.
std::string Name(eng::GameObject* o) {
    std::string n = o->name();
    if (auto* p = o->transform().parent(); p && (n == "Minus" || n == "Plus" || n == "Toggle" || n == "Key" || n == "Pad"))
        return p->gameObject()->name() + "/" + n;
    return n;
}

std::string Focus(eng::World& w) {
    auto& nav = Navigator::Of(w);
    auto* b = nav.Focused();
    return b && nav.shown() ? Name(b->gameObject()) : "-";
}

// The focused buttons from the panel's opening focus, pressing key until the focus stays or comes round.
std::string Walk(eng::test::TestWorld& t, const char* key) {
    Navigator::Of(t.world()).Focus(nullptr); // as the panel opens
    std::string out = Focus(t.world());
    std::vector<std::string> seen = {out};
    for (int i = 0; i < 60; ++i) {
        t.Press(key);
        std::string now = Focus(t.world());
        if (std::find(seen.begin(), seen.end(), now) != seen.end()) break;
        out += " " + now;
        seen.push_back(now);
    }
    return out;
}

struct Case {
    const char* panel; // shown alone on its canvas; "" the screen under the panels
    const char* right; // the opening focus, then each Right (round to the first)
    const char* down;  // the opening focus, then each Down
};

// Shows each panel of a canvas with the others hidden, and walks it by Right and by Down.
void Walk(eng::test::TestWorld& t, const char* canvas, const std::vector<Case>& cases, const char* where) {
    auto* c = t->Find(canvas);
    ASSERT_TRUE(c) << canvas;
    for (auto& k : cases) {
        for (auto& o : cases)
            if (*o.panel) c->transform().Find(o.panel)->gameObject()->SetActive(false);
        if (*k.panel) c->transform().Find(k.panel)->gameObject()->SetActive(true);
        const std::string name = k.panel; // gifts and a level's result show their buttons late
        t.Frames(name.find("Gift") != std::string::npos || name == "MessionPanel" ? 30 * 4 : 3);
        EXPECT_EQ(Walk(t, "right"), k.right) << where << " " << k.panel;
        EXPECT_EQ(Walk(t, "down"), k.down) << where << " " << k.panel;
    }
}

void Fight(const char* form, const std::vector<Case>& cases) {
    eng::test::TestWorld t;
    t.prefs().SetString("archiveFight", "False-True-True_0");
    t.prefs().SetString(FightForm::kPrefKey, form);
    t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    t.Load("FightingScence_9.14");
    eng::input::InputSystem::Of(t.world());
    t.Frames(2);
    Walk(t, "Maincanvas", cases, form);
}
} // namespace

TEST(FocusOrder, EveryMenuPanelOpensOnItsMainActionAndGoesInReadingOrder) {
    menu_test::MenuScene m;
    eng::input::InputSystem::Of(m.t.world());
    m.t.Frames(2);
    Walk(m.t, "MenuCanvas",
         {{"SignInPanel", "GetBtn TripleBtn CloseBtn", "GetBtn"},
          {"ActivePanel", "GetBtn GetAllBtn GetSkilBtn CloseBtn", "GetBtn"},
          {"GiftPanel", "GetBtn CloseBtn", "GetBtn"},
          {"GiftPanelGame", "GetBtn DoubleBtn CloseBtn", "GetBtn"},
          {"ChoseRolePanel", "Role0 Role1 Role2 Role3 BackBtn Hero_hulk Hero_iron Hero_spider GetBtn FreeBtn", "Role0"},
          {"ChoseLevelPanel", "Level1 Level2 Level3 Level4 Level5 Level6 Level7 Level8 Level9 Level10 StartBtn BackBtn", "Level1"},
          // the modes down the left, the rest down the right: Down keeps to its column
          {"", "StoryBtn GiftGameBtn SiegeBtn SettingsBtn QuitBtn MessionBtn FightGameBtn SignBtn",
           "StoryBtn SiegeBtn MessionBtn FightGameBtn"}},
         "menu");
    m.t.Press("right"); // Story to the gift, down the right column to the bottom, and no further
    for (int i = 0; i < 3; ++i) m.t.Press("down");
    EXPECT_EQ(Focus(m.t.world()), "QuitBtn");
    m.t.Press("down");
    EXPECT_EQ(Focus(m.t.world()), "QuitBtn");

    // The settings screen's two pages: every row by Down, the rows' buttons by Right.
    auto& w = m.t.world();
    m.click(m.panel<ManueMainPane>()->settingsBtn);
    ASSERT_TRUE(eng::ui::SettingsScreen::Of(w).shown());
    EXPECT_EQ(Walk(m.t, "right"), "GeneralTab ControlsTab Music/Minus Music/Plus Effects/Minus Effects/Plus Display/Toggle "
                                  "Resolution/Minus Resolution/Plus VSync/Toggle Shadows/Toggle Language/Toggle Look/Minus Look/Plus BackBtn");
    EXPECT_EQ(Walk(m.t, "down"), "GeneralTab Music/Minus Effects/Minus Display/Toggle Resolution/Minus VSync/Toggle Shadows/Toggle "
                                 "Language/Toggle Look/Minus");
    std::string up = Focus(w); // back up from the camera's turn speed: no row is skipped
    for (int i = 0; i < 8; ++i) m.t.Press("up"), up += " " + Focus(w);
    EXPECT_EQ(up, "Look/Minus Language/Toggle Shadows/Toggle VSync/Toggle Resolution/Minus Display/Toggle Effects/Minus "
                  "Music/Minus ControlsTab");
    m.click(m.t->Find("SettingsScreen/Panel/ControlsTab"));
    EXPECT_EQ(Walk(m.t, "down"), "GeneralTab Prev Action_move_up/Key Action_move_left/Key Action_move_down/Key "
                                 "Action_move_right/Key Action_punch/Key Action_dodge/Key ResetBtn");
    EXPECT_EQ(Walk(m.t, "right"),
              "GeneralTab ControlsTab Prev Next Action_move_up/Key Action_skill1/Key Action_skill1/Pad Action_move_left/Key "
              "Action_skill2/Key Action_skill2/Pad Action_move_down/Key Action_pickup/Key Action_pickup/Pad "
              "Action_move_right/Key Action_throw/Key Action_throw/Pad Action_punch/Key Action_punch/Pad "
              "Action_settings/Key Action_settings/Pad Action_dodge/Key Action_dodge/Pad Action_play/Key Action_play/Pad "
              "ResetBtn BackBtn");
}

TEST(FocusOrder, TheFightFormsPanelsOpenOnTheirMainActionAndGoInReadingOrder) {
    // The start panel's play is the input map's (Return, A), so the focus starts beside it.
    for (const char* form : {"arena", "brawler"})
        Fight(form, {{"GameStartPanel", "AddCoinBtn SetBtn FormBtn", "AddCoinBtn"},
                     {"GameWinrPanel", "Buy_Btn Free_Btn", "Buy_Btn Free_Btn GoldX3"},
                     {"SetPanel", "SoundBtn MovingBtn HomeBtn SettingsBtn CloseBtn", "SoundBtn MovingBtn HomeBtn SettingsBtn"},
                     {"GameOverPanel", "AgaingBtn HomeBTn", "AgaingBtn HomeBTn"},
                     {"", "-", "-"}});
}

TEST(FocusOrder, TheCitysPanelsOpenOnTheirMainActionAndItsHudShowsNoFocusUntilMoved) {
    for (const char* hero : {"", "iron"}) { // the strong hero's city and the flying hero's
        eng::test::TestWorld t;
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        t->SetSceneVariant("FreeModeGame", hero);
        t.Load("FreeModeGame");
        eng::input::InputSystem::Of(t.world());
        t.Frames(20);
        Walk(t, "Canvas",
             {{"SetPanel", "SoundBtn MovingBtn HomeBtn SettingsBtn CloseBtn", "SoundBtn MovingBtn HomeBtn SettingsBtn"},
              {"DefeatPanel", "AgaingBtn HomeBtn", "AgaingBtn"},
              {"RestartAsk", "NoBtn YesBtn", "NoBtn"},
              {"MessionPanel", "DoubleGiftBtn NextLVBtn HomeLVBtn", "DoubleGiftBtn"},
              {"", "- ReloadBtn ClearCrimeBtn LevelUpBtn", "- ReloadBtn LevelUpBtn"}},
             *hero ? hero : "city");
    }
}

// In the spider hero's city the settings' controls page is his: his punch, jump, web and web bullet, with
// the moves and the HUD's own, in the map's order by Down.
TEST(FocusOrder, TheSpidersCityHasHisControlsOnTheSettingsPage) {
    eng::test::TestWorld t;
    t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    t->SetSceneVariant("FreeModeGame", "spider");
    t.Load("FreeModeGame");
    eng::input::InputSystem::Of(t.world());
    t.Frames(20);
    eng::ui::SettingsScreen::Open(t.world());
    auto& screen = eng::ui::SettingsScreen::Of(t.world());
    screen.ShowPage(true);
    t.Frames(2);
    // his actions, then the city's own and the missions' defuse and report buttons
    EXPECT_EQ(Walk(t, "down"), "GeneralTab Prev Action_move_up/Key Action_move_left/Key Action_move_down/Key "
                               "Action_move_right/Key Action_punch/Key Action_jump/Key Action_web/Key ResetBtn");
    EXPECT_EQ(Walk(t, "right"),
              "GeneralTab ControlsTab Prev Next Action_move_up/Key Action_shoot/Key Action_shoot/Pad Action_move_left/Key "
              "Action_heal/Key Action_heal/Pad Action_move_down/Key Action_speed/Key Action_speed/Pad Action_move_right/Key "
              "Action_settings/Key Action_settings/Pad Action_punch/Key Action_punch/Pad Action_defuse/Key Action_defuse/Pad "
              "Action_jump/Key Action_jump/Pad Action_report/Key Action_report/Pad Action_web/Key Action_web/Pad ResetBtn BackBtn");
    eng::GameObject* page = t->Find("SettingsScreen/Panel/Controls/Scene/Value/Label");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetComponent<eng::ui::Text>()->text, "FreeModeGame.spider") << "the page of his city's map";
    screen.Close();
}
