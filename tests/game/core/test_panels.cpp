/*
 * Exercises panel registration, panel switching, button feedback and sound on bare worlds, without
 * the authored menu. Panels are stored in UIManager under a scene and panel kind, and BasePanel
 * switches to them by that key after a delay. Feedback and timed sounds play out over simulated
 * time, so the tests step the world and sample values partway and at the end. The last test
 * changes scene to show that the audio manager and its music carry on.
 */
#include <gtest/gtest.h>

#include "game/core/AudioManager.h"
#include "game/core/BasePanel.h"
#include "game/core/UIManager.h"
#include "kit/TestWorld.h"

using ScencePanemlType::PanelType;
using ScencePanemlType::ScenceType;
using ScencePanemlType::TweenEffectTypeButton;

TEST(UIManager, ScalingTable) {
    struct Case {
        glm::vec2 screen, scale;
    };
    // Both axes take the smaller of the two ratios to the 1280x720 reference. For 2340x1080 these
    // are about 1.83 and 1.5, so the scale is 1.5; for 1280x1024 they are 1 and about 1.42, so it
    // is 1.
    const Case cases[] = {{{1920, 1080}, {1.5f, 1.5f}}, {{2340, 1080}, {1.5f, 1.5f}},
                          {{1280, 1024}, {1.f, 1.f}},   {{640, 360}, {0.5f, 0.5f}}};
    for (const auto& c : cases) {
        glm::vec2 s = UIManager::ScaleFor(c.screen, {1280, 720});
        EXPECT_FLOAT_EQ(s.x, c.scale.x) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(s.y, c.scale.y) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(UIManager, RegistersOnceScalesHidesAndWarnsOnMissingPanels) {
    eng::test::TestWorld t;
    auto* ui = UIManager::Instance();
    ui->scaledo = {1.5f, 1.5f};
    auto* first = t.Make("First");
    auto* second = t.Make("Second");
    ui->AddPanel(ScenceType::MANUE, PanelType::SIGN, first);
    // Same key as the line above: the first registration stays, and the second object is left
    // untouched.
    ui->AddPanel(ScenceType::MANUE, PanelType::SIGN, second);
    EXPECT_TRUE(t.log.contains("All Panel IS FINISH LOAD"));
    EXPECT_EQ(ui->GetPanel(ScenceType::MANUE, PanelType::SIGN), first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf()); // neither scaled nor hidden
    EXPECT_EQ(first->transform().localScale(), glm::vec3(1.5f, 1.5f, 0.f));
    EXPECT_EQ(second->transform().localScale(), glm::vec3(1.f));

    // The two failed lookups differ: GAME has no panels at all, while MANUE is known but lacks
    // SET. Each returns null with its own message.
    EXPECT_EQ(ui->GetPanel(ScenceType::GAME, PanelType::SET), nullptr);
    EXPECT_TRUE(t.log.contains("This scence is not BeReading"));
    EXPECT_EQ(ui->GetPanel(ScenceType::MANUE, PanelType::SET), nullptr);
    EXPECT_TRUE(t.log.contains("In[MANUE] Scence [SET]Not Be Load"));
}

TEST(BasePanel, TurnPanelDropsASecondSwitchWithinHalfASecond) {
    eng::test::TestWorld t;
    auto* from = t.Add<BasePanel>("From");
    auto* target = t.Make("Target");
    UIManager::Instance()->AddPanel(ScenceType::MANUE, PanelType::GIFT, target);
    from->StartCoroutine(from->TurnPanel(PanelType::GIFT, true));
    t.Seconds(0.2);
    // The first switch is still waiting at 0.2 s, so this request is dropped rather than queued.
    from->StartCoroutine(from->TurnPanel(PanelType::GIFT, true));
    EXPECT_FALSE(target->activeSelf());
    // Brings the total to 0.55 s, just past the first switch's delay.
    t.Seconds(0.35);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(from->gameObject()->activeSelf()); // gameFalse true keeps it shown
    // Hidden by hand so that a late second switch would show up: had the dropped request survived,
    // the target would be active again within the next second.
    target->SetActive(false);
    t.Seconds(1);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(t.log.count("跳转至GIFT"), 1);
}

TEST(BasePanel, ButtonFeedbackAnimatesOnSimulationTimeAndClicks) {
    eng::test::TestWorld t;
    auto* panel = t.Add<BasePanel>("Panel");
    auto* btn = t.Make("Btn", panel->gameObject());
    panel->TwingAndSound(btn->transform(), TweenEffectTypeButton::BIG);
    EXPECT_GT(AudioManager::Instance()->btnAduio->voices(), 0);
    t.Frames(3); // 0.1 s: grown to 1.1
    EXPECT_NEAR(btn->transform().localScale().x, 1.1f, 0.02f);
    // With time scale 0 the ten frames below advance no simulation time, so an animation running
    // on real time would move on and fail the check.
    t->SetTimeScale(0);
    t.Frames(10);
    EXPECT_NEAR(btn->transform().localScale().x, 1.1f, 0.02f); // paused time holds it
    t->SetTimeScale(1);
    t.Seconds(0.3);
    EXPECT_NEAR(btn->transform().localScale().x, 1.f, 1e-4f);

    auto* rot = t.Make("Rot", panel->gameObject());
    UIManager::Instance()->ButtonDownAnimate(rot->transform(), TweenEffectTypeButton::ROTATEBIG);
    t.Frames(9); // 0.3 s
    // Sampled near the far end of the turn, about 60 degrees at 0.3 s; by 0.5 s the button is back
    // at 0.
    EXPECT_NEAR(rot->transform().localEulerAngles().z, 60.f, 1.f);
    t.Seconds(0.2);
    EXPECT_NEAR(rot->transform().localEulerAngles().z, 0.f, 0.1f);

    auto* shake = t.Make("Shake", panel->gameObject());
    UIManager::Instance()->ButtonDownAnimate(shake->transform(), TweenEffectTypeButton::SHAKE);
    t.Frames(3); // 0.1 s
    // Only one point of the shake is sampled, 10 units to the left at 0.1 s, and then the return
    // to the start by 0.5 s.
    EXPECT_NEAR(shake->transform().localPosition().x, -10.f, 0.5f);
    t.Seconds(0.4);
    EXPECT_NEAR(shake->transform().localPosition().x, 0.f, 1e-3f);
}

TEST(AudioManager, SourcesAndTimedEffectGroups) {
    eng::test::TestWorld t;
    auto* audio = AudioManager::Instance();
    auto* root = audio->gameObject();
    for (const char* n : {"BgSource", "BtnSouces", "EffectSouces"}) EXPECT_NE(root->transform().Find(n), nullptr) << n;
    EXPECT_TRUE(audio->bgAduio->loop);
    EXPECT_FALSE(audio->btnAduio->isPlaying());

    auto timed = [&] {
        int n = 0;
        // rfind with position 0 can match only at the start of the name, so this counts the
        // children whose names begin with the prefix and leaves out the three fixed sources.
        for (auto* c : root->transform().children()) n += c->gameObject()->name().rfind("EquireMent_", 0) == 0;
        return n;
    };
    for (int i = 0; i < 5; ++i) audio->AudioPlayerEffect(AudioSpace::SoundType::元气弹, 1);
    EXPECT_EQ(timed(), 4); // the fifth is dropped
    EXPECT_EQ(root->transform().Find("EquireMent_3") != nullptr, true);
    // The four sounds of group 1 are still there and do not use up group 5's places: five of these
    // six are added, which makes 4 + 5 = 9.
    for (int i = 0; i < 6; ++i) audio->AudioPlayerEffect(AudioSpace::SoundType::飞弹爆炸, 5);
    EXPECT_EQ(timed(), 9); // group 5 allows five
    audio->AudioPlayerEffect(AudioSpace::SoundType::飞弹爆炸, 6);
    EXPECT_EQ(timed(), 9); // groups above 5 never play

    audio->AudioMute(0);
    for (auto* s : {audio->bgAduio.get(), audio->btnAduio.get(), audio->effectAduio.get()}) EXPECT_EQ(s->volume, 0.f);
    // Long enough for the nine timed objects to be removed, so the next request finds a free place
    // in group 1.
    t.Seconds(0.6);
    EXPECT_EQ(timed(), 0);
    audio->AudioPlayerEffect(AudioSpace::SoundType::元气弹, 1);
    ASSERT_EQ(timed(), 1);
    for (auto* c : root->transform().children())
        if (auto* s = c->gameObject()->GetComponent<eng::AudioSource>(); s && c->gameObject()->name().rfind("EquireMent_", 0) == 0) {
            EXPECT_FLOAT_EQ(s->volume, 0.2f); // timed sounds ignore the mute
        }
}

TEST(AudioManager, MusicGoesOnAcrossSceneLoads) {
    eng::test::TestWorld t;
    t->SetBuildList({"FreeModeGame", "FightingScence_9.14"});
    t.Load("FreeModeGame");
    auto* audio = AudioManager::Instance();
    audio->PlayBgAudio(AudioSpace::SoundType::BG);
    EXPECT_FLOAT_EQ(audio->bgAduio->volume, 0.2f);
    ASSERT_TRUE(audio->bgAduio->isPlaying());
    t->LoadScene("FightingScence_9.14");
    t.Frames(2);
    EXPECT_EQ(t->activeScene().name, "FightingScence_9.14");
    // The same pointer after the load means the manager was kept, not created again, which is why
    // its music source can still be playing.
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_TRUE(audio->bgAduio->isPlaying());
}
