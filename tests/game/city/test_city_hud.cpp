// The city HUD: the skill buttons and their cooldowns, the crime meter, the message board, the health
// bar, the drive hint, and its keys while a panel covers it.
#include <gtest/gtest.h>

#include "CityKit.h"
#include "engine/control/DrivableCar.h"
#include "engine/core/Strings.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/freemode/panels/RankUPPanel.h"

using namespace Modularity;
using city_test::City;

TEST(CityHud, ALockedSkillOpensItsOfferAndAnUnlockedOneCoolsDown) {
    City c;
    c.vars().playerInfo.skillS[0].islock = true;
    c.Click("/Canvas/MainUI/Jinneg_Btn/JinegBtn/WuDi");
    auto* rank = c.t->Find("/Canvas/GameWinrPanel");
    ASSERT_TRUE(rank);
    // The offer carries the index of the skill that was clicked, here skillS[0].
    EXPECT_EQ(rank->GetComponent<RankUPPanel>()->id, 0);
    c.Click("/Canvas/GameWinrPanel/CloseBtn");
    c.UnlockSkills();
    // The buttons are set up again after the unlock, and only then is the button expected at full
    // alpha.
    c.hud()->InintJiNenngBtnAll();
    auto* btn = c.button("/Canvas/MainUI/Jinneg_Btn/JinegBtn/WuDi");
    EXPECT_FLOAT_EQ(btn->gameObject()->GetComponent<eng::ui::CanvasGroup>()->alpha, 1);
    c.Click("/Canvas/MainUI/Jinneg_Btn/JinegBtn/WuDi");
    EXPECT_TRUE(c.gm()->wuDiTime);
    auto* ice = c.t->Find("/Canvas/MainUI/Jinneg_Btn/JinegBtn/WuDi/IceFile")->GetComponent<eng::ui::Image>();
    EXPECT_FALSE(btn->interactable);
    // The shade drains as the cooldown runs: half is left after 25 frames and nothing after 51,
    // when the button takes clicks again.
    c.t.Frames(25);
    EXPECT_NEAR(ice->fillAmount, 0.5f, 0.05f);
    EXPECT_FALSE(btn->interactable);
    c.t.Frames(26);
    EXPECT_TRUE(btn->interactable);
    EXPECT_NEAR(ice->fillAmount, 0, 1e-4);
}

TEST(CityHud, CrimeMeterClearCrimeAndTheRunSpeedSwitch) {
    // The fill is a fraction of the bar, and a first argument of 5 fills it even when the second
    // is 0.
    EXPECT_FLOAT_EQ(::MainUI::CrimeFill(2, 5), 0.5f);
    EXPECT_FLOAT_EQ(::MainUI::CrimeFill(5, 0), 1.f);
    City c;
    auto* soldier = c.Target("Soldier", {5, 0, 5});
    auto* bystander = c.Target("Bystander", {6, 0, 5});
    bystander->AddComponent<ArticalTag>()->isNPC = true;
    // One coin short of the price: the click must leave the soldier unhurt.
    c.vars().playerInfo.playerCoin = 999;
    c.Click("/Canvas/MainUI/ClearCrimeBtn");
    EXPECT_EQ(c.Hits(soldier), 0);
    // Exactly the price is enough, and paying it leaves 0 coins.
    c.vars().playerInfo.playerCoin = 1000;
    GameManager::Instance()->cirmeLV = 3;
    c.Click("/Canvas/MainUI/ClearCrimeBtn");
    EXPECT_EQ(c.vars().playerInfo.playerCoin, 0);
    EXPECT_EQ(c.Taken(soldier), 1000);
    // The bystander stands one unit from the soldier, so it is the isNPC tag and not the distance
    // that spares him.
    EXPECT_EQ(c.Hits(bystander), 0);
    EXPECT_EQ(GameManager::Instance()->cirmeLV, 0);
    // 6 is neither of the two speeds the switch sets, so the first click shows that it goes to 4
    // from another value; the second goes to 8.
    c.move()->speed = 6;
    c.Click("/Canvas/MainUI/SpeedSwichBtn");
    EXPECT_EQ(c.move()->speed, 4);
    c.Click("/Canvas/MainUI/SpeedSwichBtn");
    EXPECT_EQ(c.move()->speed, 8);
}

TEST(CityHud, TheMessageBoardDropsAMessageWhileShowing) {
    City c;
    c.t.Seconds(6); // the words the city opens with said: the patrol, then the first mission
    c.hud()->MessionUIShow("Patrol the area");
    // Sent while the first message is still up, so it is dropped, not queued: the board keeps the
    // first text.
    c.hud()->MessionUIShow("Save the hostages");
    auto* info = c.t->Find("/Canvas/MainUI/MessionBord/Info")->GetComponent<eng::ui::Text>();
    EXPECT_EQ(info->text, "Patrol the area");
    // Long enough for the first message to run out; once messionShow is false the board accepts
    // the next one.
    c.t.Seconds(2.7);
    EXPECT_FALSE(c.hud()->messionShow);
    c.hud()->MessionUIShow("Patrol the next area");
    EXPECT_EQ(info->text, "Patrol the next area");
}

TEST(CityHud, CooldownShadesTakeTheirButtonsShapeAndTheDriveHintKeepsToAnEdge) {
    City c;
    for (const char* b : {"WuDi", "FitGround", "JiGuang", "DuckHole"}) {
        eng::GameObject* btn = c.t->Find(std::string("/Canvas/MainUI/Jinneg_Btn/JinegBtn/") + b);
        ASSERT_TRUE(btn) << b;
        const auto* shape = btn->GetComponent<eng::ui::Image>()->currentSprite();
        ASSERT_TRUE(shape) << b;
        // Compares sprite pointers, so the shade must use the very same sprite as its button, not
        // a lookalike.
        EXPECT_EQ(btn->transform().Find("IceFile")->gameObject()->GetComponent<eng::ui::Image>()->currentSprite(), shape) << b;
    }
    c.gm()->driveCar = c.NearestCar();
    // The drive button is reached by standing at the car's door, and the frames after the move let
    // the HUD notice the hero there before the click.
    c.Place(c.gm()->driveCar->GetComponent<eng::DrivableCar>()->doorTransform().position());
    c.t.Frames(2);
    c.Click("/Canvas/MainUI/EnterDrive/DriveBtn");
    c.t.Frames(1);
    eng::GameObject* hint = c.t->Find("/Canvas/MainUI/DriveUI/Hint");
    ASSERT_TRUE(hint);
    auto& ui = eng::ui::UiSystem::Of(c.t.world());
    // Lays the canvas out now, so that the rectangle read below is current.
    ui.Layout();
    const auto& r = eng::ui::RectOf(hint);
    const glm::vec2 lo = r.LocalToScreen(r.rect().min), hi = r.LocalToScreen(r.rect().max());
    // Takes the smaller gap, whichever way the y axis runs and whichever corner is higher. On a
    // screen 1080 high, a hint spanning 20 to 100 is 20 from an edge, well under the limit of 135.
    const float screenH = float(ui.screenSize().y);
    // the car sits in the middle of the picture: the hint keeps close to the top or bottom edge
    const float toEdge = std::min(std::min(lo.y, hi.y), screenH - std::max(lo.y, hi.y));
    EXPECT_LT(toEdge, screenH / 8) << lo.y << " " << hi.y << " of " << screenH;
}

TEST(CityHud, KeysOfTheHudDoNothingWhileAPanelIsOpenOverIt) {
    City c;
    eng::input::InputSystem::Of(c.t.world()); // keys press the HUD's buttons as in the window
    auto& in = c.t->input();
    // With every skill locked, any skill key that got through to the HUD would open an offer and
    // could change the panel's id.
    for (auto& s : c.vars().playerInfo.skillS) s.islock = true;
    c.Key("2"); // the ground pound's offer
    auto* rank = c.t->Find("/Canvas/GameWinrPanel");
    ASSERT_TRUE(rank);
    const int offered = rank->GetComponent<RankUPPanel>()->id;
    EXPECT_EQ(offered, 1);
    for (const char* key : {"3", "4", "1", "e", "j", "r"}) {
        c.Key(key);
        EXPECT_EQ(rank->GetComponent<RankUPPanel>()->id, offered) << key;
        EXPECT_TRUE(rank->activeInHierarchy()) << key;
    }
    // Taken before the key goes down, so that the distance below covers the whole press and the
    // two frames after it.
    const glm::vec3 at = c.hero()->transform().position();
    in.SetKey("w", true); // nor does the stick under the panel run the hero
    c.t.Frames(15);
    in.SetKey("w", false);
    c.t.Frames(2);
    EXPECT_LT(glm::distance(at, c.hero()->transform().position()), 0.05f);
    c.Key("escape"); // the panel's close, not the HUD's settings
    EXPECT_FALSE(c.t->Find("/Canvas/SetPanel"));
    EXPECT_FALSE(c.t->Find("/Canvas/GameWinrPanel"));
    // Time must run at normal speed again once the offer is closed.
    EXPECT_FLOAT_EQ(c.t.world().time().timeScale, 1);
    c.Key("escape"); // now the HUD's settings
    EXPECT_TRUE(c.t->Find("/Canvas/SetPanel"));
    // The skills are still locked, so a key that got past the settings panel would bring the offer
    // back.
    for (const char* key : {"2", "3"}) {
        c.Key(key);
        EXPECT_FALSE(c.t->Find("/Canvas/GameWinrPanel")) << key;
    }
}

TEST(CityHud, BothBloodChangesRefreshTheHealthBarAtOnceWithoutWarningsAndNeverBelowZero) {
    City c;
    GameManager* g = GameManager::Instance();
    auto* fill = c.t->Find("/Canvas/MainUI/HpBack/HpFile")->GetComponent<eng::ui::Image>();
    auto* text = c.t->Find("/Canvas/MainUI/HpBack/HpFile/Text")->GetComponent<eng::ui::Text>();
    // A round maximum makes the expected fills easy to check: a change of 225 from 300 leaves 75,
    // and 75 / 300 is 0.25. Positive changes take blood and negative ones give it.
    g->defcultBlood = 300;
    struct Case { bool guarded; int blood, change; float fill; const char* text; };
    for (const Case& k : {Case{false, 300, 225, 0.25f, "25%"},  // a blow
                          Case{false, 100, -50, 0.5f, "50%"},   // a heal
                          Case{true, 300, 150, 0.5f, "50%"},    // a siege blow
                          Case{true, 100, -400, 1.f, "100%"},   // a heal, kept to the maximum
                          Case{true, 20, 50, 0.f, "0%"}}) {     // the game over leaves it below zero
        g->blood = k.blood;
        // A new capture for each case, so a warning logged in one cannot fail the next.
        eng::LogCapture log;
        if (k.guarded) g->GetBloodChange(k.change);
        else g->BloodChange(k.change);
        // at once, not on the HUD's next frame
        EXPECT_FLOAT_EQ(fill->fillAmount, k.fill) << k.blood << " " << k.change;
        EXPECT_EQ(text->text, k.text) << k.blood << " " << k.change;
        EXPECT_FALSE(log.contains("fits no overload")) << log.text();
        // Puts the clock back to normal speed before the next case, whatever the blood change did
        // to it; the last case ends in a game over.
        c.t->SetTimeScale(1);
    }
}

// The story's clear-crime hint, shown when the crime level changes, as drawn: its words lie clear of every
// shown button and of the message board over the street, and the board of the buttons' captions.
TEST(CityHud, TheClearCrimeHintAndTheMessageBoardStandClearOfTheButtonsAndTheirCaptions) {
    City c(2);
    c.t.Seconds(1); // the board shows the city's first words
    // The hint appears on a change of crime level, so the level is set after the city has started,
    // and the frames below let the HUD see it.
    GameManager::Instance()->cirmeLV = 1;
    GameManager::Instance()->cirmeValue = 5;
    c.t.Frames(3);
    // The destructor puts the language back even when an ASSERT leaves the test early. Without it
    // the loop would end in English and later tests in the same process could start in it.
    struct BackToChinese {
        ~BackToChinese() { eng::Strings::SetLanguage("zh"); }
    } back;
    for (const char* lang : {"zh", "en"}) {
        eng::Strings::SetLanguage(lang);
        // The texts need a frame in the new language before their drawn size is measured.
        c.t.Frames(1);
        eng::GameObject* hint = c.t->Find("/Canvas/MainUI/CirClearTrans/Hint");
        ASSERT_TRUE(hint && hint->activeInHierarchy());
        auto* text = hint->GetComponent<eng::ui::Text>();
        ASSERT_GT(text->renderedSize().x, 0.f);
        // Turns a box given by its centre and half size in the object's own space into screen
        // corners. The min and max put the lower corner first, even if an axis is flipped on the
        // way to the screen.
        auto box = [](eng::GameObject* o, glm::vec2 half, glm::vec2 centre) {
            const auto& rt = eng::ui::RectOf(o);
            const glm::vec2 a = rt.LocalToScreen(centre - half), b = rt.LocalToScreen(centre + half);
            return std::pair{glm::min(a, b), glm::max(a, b)};
        };
        // Measures the drawn words, not the text's whole rectangle, whose empty margins may lie
        // over a button without harm.
        const auto words = box(hint, glm::vec2(text->renderedSize().x, text->inkedHeight()) / 2.f,
                               eng::ui::RectOf(hint).rect().center());
        std::vector<eng::GameObject*> others;
        for (auto* b : c.t->Find("/Canvas/MainUI")->GetComponentsInChildren<eng::ui::Button>())
            if (b->gameObject()->activeInHierarchy()) others.push_back(b->gameObject());
        eng::GameObject* board = c.t->Find("/Canvas/MainUI/MessionBord");
        ASSERT_TRUE(board && board->activeInHierarchy());
        others.push_back(board);
        // Guards against a pass with nothing to compare: the board is one entry, so at least eight
        // active buttons must have been found.
        ASSERT_GT(others.size(), 8u);
        for (auto* o : others) {
            const auto& r = eng::ui::RectOf(o).rect();
            const auto other = box(o, r.size / 2.f, r.center());
            // Two boxes overlap only if they do so on both axes. The comparisons are strict, so
            // boxes that merely touch, such as 0 to 10 and 10 to 20, stand clear of each other.
            const bool cover = words.first.x < other.second.x && other.first.x < words.second.x &&
                               words.first.y < other.second.y && other.first.y < words.second.y;
            EXPECT_FALSE(cover) << lang << " " << o->path() << " \"" << text->shownText() << "\"";
        }
        // Nor does the board lie over the captions of the buttons beside it.
        const auto& br = eng::ui::RectOf(board).rect();
        const auto onBoard = box(board, br.size / 2.f, br.center());
        for (auto* t : c.t->Find("/Canvas/MainUI")->GetComponentsInChildren<eng::ui::Text>()) {
            // Only captions are held against the board; other texts under MainUI, the board's own
            // Info among them, are passed over.
            if (t->gameObject()->name() != "Caption" || !t->gameObject()->activeInHierarchy()) continue;
            const auto ink = box(t->gameObject(), glm::vec2(t->renderedSize().x, t->inkedHeight()) / 2.f,
                                 eng::ui::RectOf(t->gameObject()).rect().center());
            const bool cover = ink.first.x < onBoard.second.x && onBoard.first.x < ink.second.x &&
                               ink.first.y < onBoard.second.y && onBoard.first.y < ink.second.y;
            EXPECT_FALSE(cover) << lang << " " << t->gameObject()->path() << " \"" << t->shownText() << "\"";
        }
    }
}
