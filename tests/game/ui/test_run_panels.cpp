// The panels that pause or end a run: settings, the city's defeat screen and the fight game's game over.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "game/arena/PlayerCtrl.h"
#include "game/core/AudioManager.h"
#include "game/arena/GameOverPanel.h"
#include "game/freemode/panels/DefeatPanel.h"
#include "game/ui/SetPanel.h"
#include "../menu/MenuScene.h"

using Mode = eng::HeadlessAdPresenter::Mode;
using ScencePanemlType::PanelType;
using ScencePanemlType::ScenceType;

namespace {

// The fight scene reached from the menu (house ads watched or skipped, the ad gateway in place).
struct FightRun {
    menu_test::MenuScene menu;
    eng::test::TestWorld& t = menu.t;
    explicit FightRun(Mode ads = Mode::Watch, const std::string& scene = "FightingScence_9.14") : menu({}, ads) {
        t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
        t.Load(scene);
        t.Frames(2);
    }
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
        r.t.Send(fighter, "BeAttack", 200);
        r.t.Seconds(2.1);
        eng::GameObject* over = r.panel("GameOverPanel");
        ASSERT_TRUE(over->activeSelf());
        ASSERT_EQ(r.t->time().timeScale, 0);
        r.menu.click(over->GetComponent<GameOverPanel>()->againgBtn);
        r.t.Seconds(8); // a video plays to its end
        const bool watched = ads == Mode::Watch;
        EXPECT_FLOAT_EQ(p->HP, watched ? 200 : 0);
        EXPECT_EQ(over->activeSelf(), !watched);
        EXPECT_EQ(r.t->time().timeScale, watched ? 1 : 0);
        EXPECT_EQ(fighter->GetComponent<eng::Animator>()->GetBool("Die"), !watched);
    }
}

TEST(RunPanels, DefeatRestartReloadsTheLevelAtOnceWithOrWithoutTheVideo) {
    for (Mode ads : {Mode::Watch, Mode::Skip}) {
        FightRun r(ads, "FreeModeGame");
        GameManager::Instance()->blood = 0;
        auto* root = r.t.Make("DefeatPanel");
        root->SetActive(false);
        auto* defeat = root->AddComponent<DefeatPanel>();
        defeat->panelInfo = {"DefeatPanel", ScenceType::GAME, PanelType::GAMEOVER};
        defeat->againgBtn = r.t.Make("AgaingBtn", root)->AddComponent<eng::ui::Button>();
        defeat->homeBTn = r.t.Make("HomeBTn", root)->AddComponent<eng::ui::Button>();
        root->SetActive(true); // registers (and hides)
        r.t.Frames(1);
        root->SetActive(true);
        r.t->SetTimeScale(0);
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
