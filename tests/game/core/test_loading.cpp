/*
 * Drives the loading code through a simulated world and checks where each load ends. A loader
 * gains one percent per frame, mirrors it in a text and a slider, and changes scene once 100 has
 * been shown. An empty scene name makes it load the active scene again. The panel tests start the
 * same kind of change by activating a hidden panel, with the target picked from GameType.
 */
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/LoadingPanel.h"
#include "game/core/TarnLoadScene.h"
#include "game/core/UIManager.h"
#include "kit/TestWorld.h"

TEST(TarnLoadScene, CountsOnePercentPerFrameAndActivatesAfterShowingAll) {
    eng::test::TestWorld t;
    t->SetBuildList({"Boot", "ManueScence", "FreeModeGame", "FightingScence_9.14"});
    t.Load("Boot");
    auto* loader = t->FindObjectOfType<TarnLoadScene>();
    ASSERT_NE(loader, nullptr);
    t.Frames(1);
    EXPECT_EQ(loader->currentProgress, 1);
    EXPECT_EQ(loader->sliderText->GetText(), "1.00%");
    t.Frames(44);
    EXPECT_EQ(loader->sliderText->GetText(), "45.00%");
    EXPECT_FLOAT_EQ(loader->slider->value, 0.45f);
    t.Frames(54);
    EXPECT_EQ(loader->sliderText->GetText(), "99.00%");
    EXPECT_EQ(t->activeScene().name, "Boot");
    // Taken while the boot scene still exists, because the handle must be made before the load to
    // report afterwards that the object is gone.
    eng::Ref<eng::GameObject> screen(loader->sliderText->gameObject());
    t.Frames(1); // 100.00% shown at the end of this frame, and the menu comes in after it
    EXPECT_EQ(loader->currentProgress, 100);
    EXPECT_EQ(t->activeScene().name, "ManueScence");
    EXPECT_FALSE(screen.alive()); // the loading screen went with the boot scene
}

TEST(TarnLoadScene, EmptyNameReloadsTheActiveScene) {
    eng::test::TestWorld t;
    t.Load("FreeModeGame");
    auto* loader = t.Add<TarnLoadScene>("Loader");
    loader->LoadSync("");
    eng::Ref<eng::GameObject> ground(t->Find("Ground"));
    // Counting takes a hundred frames, and the three extra ones leave room for the scene change.
    t.Frames(103);
    EXPECT_EQ(t->activeScene().name, "FreeModeGame");
    EXPECT_FALSE(ground.alive()); // a fresh copy of the scene
    EXPECT_NE(t->Find("Ground"), nullptr);
}

TEST(LoadingPanel, LoadsTheSceneOfTheChosenMode) {
    struct Case {
        int type;
        const char* scene;
    };
    // Types 2 and 1 share a scene, and each case gets its own world so that neither the panel nor
    // GameType carries over.
    for (const Case c : {Case{4, "FightingScence_9.14"}, Case{2, "FreeModeGame"}, Case{1, "FreeModeGame"}, Case{0, "ManueScence"}}) {
        eng::test::TestWorld t;
        t.Load("ManueScence");
        t.Frames(1);
        GameManager::Instance()->manager->GameType = c.type;
        auto* panel = UIManager::Instance()->GetPanel(ScencePanemlType::ScenceType::MANUE, ScencePanemlType::PanelType::LOADING);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf()); // registered and hidden, and no load at start
        panel->SetActive(true);
        t.Seconds(0.2);
        EXPECT_EQ(t->Find("CameraTrans"), nullptr); // hidden after 0.15 s
        t.Seconds(0.6);
        EXPECT_EQ(t->activeScene().name, std::string(c.scene)) << c.type;
    }
}
