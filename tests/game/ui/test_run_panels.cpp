// The panels that pause or end a run: settings, the city's defeat screen and the fight game's game over.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Strings.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/arena/PlayerCtrl.h"
#include "game/core/AudioManager.h"
#include "game/arena/GameOverPanel.h"
#include "game/freemode/panels/DefeatPanel.h"
#include "game/ui/SetPanel.h"
#include "../menu/MenuScene.h"
#include "kit/TextFit.h"

using Mode = eng::HeadlessAdPresenter::Mode;
using ScencePanemlType::PanelType;
using ScencePanemlType::ScenceType;

namespace {

// The fight scene reached from the menu (house ads watched or skipped, the ad gateway in place).
struct FightRun {
    menu_test::MenuScene menu;
    // A shorthand for the menu's own world. It must stay declared after menu: members are built in
    // declaration order, and the reference needs menu to exist.
    eng::test::TestWorld& t = menu.t;
    explicit FightRun(Mode ads = Mode::Watch, const std::string& scene = "FightingScence_9.14") : menu({}, ads) {
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        t.Load(scene);
        t.Frames(2);
    }
    // Goes down from the canvas's transform, which also finds a panel that is still hidden, as
    // show() needs. It serves the fight scene only: the city's canvas has another name.
    eng::GameObject* panel(const char* name) { return t->Find("Maincanvas")->transform().Find(name)->gameObject(); }
    template <class T> T* show(const char* name) {
        eng::GameObject* o = panel(name);
        o->SetActive(true);
        t.Frames(1);
        return o->GetComponent<T>();
    }
};

} // namespace

TEST(RunPanels, SoundSwitchMutesThenRestoresThePermanentSources) {
    FightRun r;
    auto* set = r.show<SetPanel>("SetPanel");
    AudioManager* audio = AudioManager::Instance();
    eng::GameObject* check = set->soundBtn->transform().Find("Check")->gameObject();
    // The first click mutes and the second restores, so the order of the wanted volumes matters.
    // On means 0.8, not full volume, and the three sources must change together.
    for (float want : {0.f, 0.8f}) {
        r.menu.click(set->soundBtn);
        r.t.Frames(1);
        for (auto* src : {audio->bgAduio.get(), audio->btnAduio.get(), audio->effectAduio.get()}) {
            ASSERT_TRUE(src);
            EXPECT_FLOAT_EQ(src->volume, want);
        }
        EXPECT_EQ(check->activeSelf(), want > 0) << "the on mark";
    }
}

TEST(RunPanels, HomeFromTheFightSettingsLoadsTheMenuWithTimeRunning) {
    FightRun r;
    r.t->SetTimeScale(0); // settings opened over a paused fight
    auto* set = r.show<SetPanel>("SetPanel");
    r.menu.click(set->homeBtn);
    r.t.Frames(2);
    EXPECT_EQ(r.t->activeScene().name, "ManueScence");
    EXPECT_EQ(r.t->time().timeScale, 1);
}

TEST(RunPanels, GameOverReviveNeedsTheWholeVideo) {
    for (Mode ads : {Mode::Watch, Mode::Skip}) {
        FightRun r(ads);
        eng::GameObject* fighter = r.t->Find("Player");
        auto* p = fighter->GetComponent<FightingSpace::PlayerCtrl>();
        // One blow of 200 takes the fighter to 0 HP; within the next 2.1 seconds the game over
        // panel must be up and the time stopped.
        r.t.Send(fighter, "BeAttack", 200);
        r.t.Seconds(2.1);
        eng::GameObject* over = r.panel("GameOverPanel");
        ASSERT_TRUE(over->activeSelf());
        ASSERT_EQ(r.t->time().timeScale, 0);
        r.menu.click(over->GetComponent<GameOverPanel>()->againgBtn);
        r.t.Seconds(8); // a video plays to its end
        const bool watched = ads == Mode::Watch;
        // A whole video gives back 200 HP, closes the panel, starts the time and clears Die. A
        // skipped one must leave things as they were at death: 0 HP, panel up, scale 0, Die set.
        EXPECT_FLOAT_EQ(p->HP, watched ? 200 : 0);
        EXPECT_EQ(over->activeSelf(), !watched);
        EXPECT_EQ(r.t->time().timeScale, watched ? 1 : 0);
        EXPECT_EQ(fighter->GetComponent<eng::Animator>()->GetBool("Die"), !watched);
    }
}

TEST(RunPanels, DefeatRestartReloadsTheLevelAtOnceWithOrWithoutTheVideo) {
    for (Mode ads : {Mode::Watch, Mode::Skip}) {
        FightRun r(ads, "FreeModeGame");
        // Emptied first, so that full blood at the end shows that the reloaded scene has its own
        // blackboard.
        GameManager::Instance()->blood = 0;
        auto* root = r.t.Make("DefeatPanel");
        // Switched off before the component is added, so that the panel does not wake up until
        // panelInfo and both buttons are filled in.
        root->SetActive(false);
        auto* defeat = root->AddComponent<DefeatPanel>();
        defeat->panelInfo = {"DefeatPanel", ScenceType::GAME, PanelType::GAMEOVER};
        defeat->againgBtn = r.t.Make("AgaingBtn", root)->AddComponent<eng::ui::Button>();
        defeat->homeBTn = r.t.Make("HomeBTn", root)->AddComponent<eng::ui::Button>();
        root->SetActive(true); // registers (and hides)
        r.t.Frames(1);
        // The first activation ended with the panel hidden again, so it takes a second one to open
        // it.
        root->SetActive(true);
        r.t->SetTimeScale(0);
        // The reload destroys root, so a Ref is kept, which can still be asked whether its object
        // lives. Once the scene has gone, root and defeat must not be used any more.
        eng::Ref<eng::GameObject> old = root;
        r.menu.press(defeat->againgBtn); // the test's panel is on no canvas
        r.t.Frames(2);
        EXPECT_FALSE(old.alive()) << "the level scene was loaded again at once";
        r.t.Seconds(8); // the video plays over the fresh scene
        EXPECT_EQ(r.t->activeScene().name, "FreeModeGame");
        EXPECT_EQ(r.t->time().timeScale, 1);
        // The scene's blackboard is new: full blood either way, the video's reward changes nothing visible.
        GameManager* gm = GameManager::Instance();
        EXPECT_EQ(gm->blood, gm->defcultBlood);
    }
}

namespace {
std::string BoxText(glm::vec4 b) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.0f,%.0f)-(%.0f,%.0f)", b.x, b.y, b.z, b.w);
    return s;
}
// x and y hold the low corner, z and w the high one. Half a pixel of overhang is allowed on each
// side: with the outer left edge at 100, a left edge at 99.6 passes and one at 99.4 does not.
bool Inside(glm::vec4 in, glm::vec4 out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.z <= out.z + 0.5f && in.w <= out.w + 0.5f;
}
// Starts at the object itself, so a button counts as being on a button, and goes up through the
// parents, so a deeply nested label is found too.
bool OnAButton(eng::GameObject* o) {
    for (eng::Transform* t = &o->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<eng::ui::Button>()) return true;
    return false;
}
} // namespace

// Each form's pause panel as Escape opens it, in each language: every button sits on the panel drawn
// under it (none hangs over its edge) and every label on a button is drawn inside the button.
TEST(RunPanels, ThePausePanelsButtonsLieOnThePanelAndTheirLabelsFitInEachLanguage) {
    struct Case {
        const char* scene;
        const char* variant;
        const char* panel;
    } cases[] = {{"FightingScence_9.14", "", "/Maincanvas/SetPanel"},
                 {"FightingScence_9.14", "brawler", "/Maincanvas/SetPanel"},
                 {"FreeModeGame", "", "/Canvas/SetPanel"}};
    for (const auto& c : cases) {
        eng::test::TestWorld t;
        t.prefs().SetString("archiveFight", "False-True-True_0");
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        if (*c.variant) t->SetSceneVariant(c.scene, c.variant);
        t.Load(c.scene);
        eng::input::InputSystem::Of(t.world());
        t.Frames(20);
        t.Press("return"); // the fight's start panel: the level starts (the city's HUD presses nothing)
        t.Frames(5);
        t.Press("escape");
        t.Frames(20);
        eng::GameObject* panel = t->Find(c.panel);
        ASSERT_TRUE(panel && panel->activeInHierarchy()) << c.scene << c.variant;
        std::vector<eng::GameObject*> buttons, backs, texts;
        // Sorts the visible part of the panel in one pass: buttons, images outside any button
        // (what a button may lie on) and texts on a button. An inactive object ends its branch.
        // The lambda calls itself by name, hence std::function.
        std::function<void(eng::GameObject*)> collect = [&](eng::GameObject* o) {
            if (!o->activeInHierarchy()) return;
            if (o->GetComponent<eng::ui::Button>()) buttons.push_back(o);
            else if (o->GetComponent<eng::ui::Image>() && !OnAButton(o)) backs.push_back(o);
            if (o->GetComponent<eng::ui::Text>() && OnAButton(o)) texts.push_back(o);
            for (eng::Transform* ch : o->transform().children()) collect(ch->gameObject());
        };
        collect(panel);
        // Without a minimum the loops below would pass on an empty list.
        ASSERT_GE(buttons.size(), 4u) << c.scene << c.variant;
        for (const std::string& lang : eng::Strings::Languages()) {
            eng::Strings::SetLanguage(lang);
            // The texts get a frame in the new language before they are measured.
            t.Frames(1);
            std::string where = std::string(c.scene) + (*c.variant ? "." : "") + c.variant + " [" + lang + "] ";
            for (eng::GameObject* b : buttons) {
                glm::vec4 box = eng::ui::ScreenBox(eng::ui::RectOf(b));
                glm::vec2 centre{(box.x + box.z) / 2, (box.y + box.w) / 2};
                const eng::GameObject* under = nullptr; // the smallest panel image under the button's centre
                float area = 1e12f;
                for (eng::GameObject* back : backs) {
                    glm::vec4 bb = eng::ui::ScreenBox(eng::ui::RectOf(back));
                    float a = (bb.z - bb.x) * (bb.w - bb.y);
                    // Only the button's centre has to lie in the image, so a button hanging over
                    // the edge still finds its panel and then fails the check below. The smallest
                    // area wins: with a 1280x720 image (921600) behind a 400x300 one (120000), the
                    // second is taken. At equal areas the first one found stays.
                    if (centre.x >= bb.x && centre.x <= bb.z && centre.y >= bb.y && centre.y <= bb.w && a < area) under = back, area = a;
                }
                ASSERT_TRUE(under) << where << b->path();
                glm::vec4 ub = eng::ui::ScreenBox(eng::ui::RectOf(const_cast<eng::GameObject*>(under)));
                EXPECT_TRUE(Inside(box, ub)) << where << b->path() << " " << BoxText(box) << " hangs over the edge of "
                                             << under->path() << " " << BoxText(ub);
            }
            for (eng::GameObject* o : texts) EXPECT_EQ(eng::test::Overflow(*o->GetComponent<eng::ui::Text>()), "") << where;
        }
        // The language is set through a static call, not on this world, so it is put back before
        // the next case or test.
        eng::Strings::SetLanguage("zh");
    }
}
