// The looping animation on a UI element, switched on and off.
#include <glm/gtc/quaternion.hpp>

#include "UiTest.h"
#include "engine/ui/UiAnimation.h"

namespace uitest {
namespace {

struct UiAnimationTest : UiTest {
    eng::GameObject* badge = nullptr;
    eng::ui::UiAnimation* anim = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        badge = Box("Badge", {100, 0}, {80, 80});
        badge->transform().SetLocalScale({2, 2, 1});
        badge->transform().SetLocalEulerAngles({0, 0, 30});
        anim = badge->AddComponent<eng::ui::UiAnimation>();
        anim->SetEnabled(false);
        anim->period = 0.8f;
    }
    float Scale() const { return badge->transform().localScale().x; }
    float Roll() const { return badge->transform().localEulerAngles().z; }
};

TEST_F(UiAnimationTest, PlaysWhileOnAndReturnsToItsPoseWhenOff) {
    struct Case {
        int kind;
        float amplitude;
        float atHalf;  // scale or roll half a period in
        float atQuarter;
    };
    for (Case c : {Case{eng::ui::UiAnimation::Pulse, 0.5f, 3.f, 2.5f}, Case{eng::ui::UiAnimation::Swing, 20.f, 30.f, 50.f}}) {
        SCOPED_TRACE(c.kind);
        anim->kind = c.kind;
        anim->amplitude = c.amplitude;
        auto value = [&] { return c.kind == eng::ui::UiAnimation::Pulse ? Scale() : Roll(); };
        float rest = value();
        t.Frames(10);
        EXPECT_NEAR(value(), rest, 1e-4f) << "off: nothing moves";
        anim->SetEnabled(true);
        t->SetTimeScale(0); // a win panel is up and the game is paused
        t.Frames(12); // frames of 1/30 s at time scale 0: real time still runs
        EXPECT_NEAR(value(), c.atHalf, 0.1f);
        t.Frames(18);
        EXPECT_NEAR(value(), c.atQuarter, 0.1f);
        anim->SetEnabled(false);
        EXPECT_NEAR(value(), rest, 1e-4f);
        EXPECT_NEAR(Scale(), 2.f, 1e-4f);
        t.Frames(5);
        EXPECT_NEAR(value(), rest, 1e-4f);
        t->SetTimeScale(1);
    }
}

TEST_F(UiAnimationTest, OnSimulationTimeItStandsStillWhilePausedAndRestartsWhenSwitchedOn) {
    anim->unscaledTime = false;
    anim->SetEnabled(true);
    t.Frames(6);
    float moved = Scale();
    EXPECT_GT(moved, 2.f);
    t->SetTimeScale(0);
    t.Frames(6);
    EXPECT_FLOAT_EQ(Scale(), moved);
    t->SetTimeScale(1);
    badge->SetActive(false); // hiding the object switches it off too
    EXPECT_FLOAT_EQ(Scale(), 2.f);
    badge->SetActive(true);
    EXPECT_FLOAT_EQ(anim->playedTime(), 0.f);
}

} // namespace
} // namespace uitest
