/*
 * Drives tweens by stepping a test world's frames and compares values, callback order and running
 * counts with results worked out by hand. The tests create tweens through Tweens, mostly on one
 * shared object, advance whole frames and read back the transform or a small component with fields
 * to fade. Running tweens do not depend on the returned handle: several tests drop it and the
 * tween still finishes. A handle is kept where a test pauses, kills or queries a tween, or builds
 * a sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/base/Rotation.h"
#include "engine/tween/Tween.h"
#include "kit/TestWorld.h"

using namespace eng;

namespace {

// Stands in for a canvas group, an image and a material: a float and a colour to fade.
class Fader : public Component {
    HC_COMPONENT(Fader)
public:
    float alpha = 0;
    float fill = 1;
    glm::vec4 color{1, 0.5f, 0.25f, 1};
};

// Compares axis by axis, so a failure shows which component is off.
void ExpectVec(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The order of the members matters: obj is made from t, and tr is a reference into obj. A test
// that destroyed obj could no longer use tr.
struct TweenTest : ::testing::Test {
    test::TestWorld t;
    GameObject* obj = t.Make("Obj");
    Transform& tr = obj->transform();
};

} // namespace

HC_REGISTER(Fader, eng::Component)

// Every kind reaches its end value after its duration (1 s = 30 frames) and not before.
TEST_F(TweenTest, EveryKindReachesItsEnd) {
    auto* parent = t.Make("Parent");
    // The offset tells world from local space: a local move to x = 1 must read as world x = 11.
    parent->transform().SetPosition({10, 0, 0});
    tr.SetParent(&parent->transform(), false);
    auto* f = obj->AddComponent<Fader>();
    struct Case {
        const char* name;
        // A function rather than a finished tween, so that each one is created after the loop has
        // reset the values it starts from.
        std::function<Tween()> make;
        std::function<float()> read;
        float end;
    };
    std::vector<Case> cases = {
        {"world move", [&] { return Tweens::Move(tr, {1, 2, 3}, 1); }, [&] { return tr.position().z; }, 3},
        {"local move", [&] { return Tweens::LocalMove(tr, {1, 2, 3}, 1); }, [&] { return tr.position().x; }, 11},
        {"world y", [&] { return Tweens::MoveY(tr, -3, 1); }, [&] { return tr.position().y; }, -3},
        {"local x", [&] { return Tweens::LocalMoveX(tr, -603, 1); }, [&] { return tr.localPosition().x; }, -603},
        {"scale", [&] { return Tweens::Scale(tr, 0.f, 1); }, [&] { return tr.localScale().z; }, 0},
        {"scale y", [&] { return Tweens::ScaleAxis(tr, 1, 3, 1); }, [&] { return tr.localScale().y; }, 3},
        {"rotate", [&] { return Tweens::Rotate(tr, {0, 90, 0}, 1); }, [&] { return tr.eulerAngles().y; }, 90},
        {"look at", [&] { return Tweens::LookAt(tr, tr.position() + glm::vec3(-5, 0, 0), 1); },
         [&] { return tr.eulerAngles().y; }, -90},
        {"group alpha", [&] { return Tweens::Field(*f, &Fader::alpha, 1, 1); }, [&] { return f->alpha; }, 1},
        {"image fill", [&] { return Tweens::Field(*f, &Fader::fill, 0.25f, 1); }, [&] { return f->fill; }, 0.25f},
        {"colour", [&] { return Tweens::Field(*f, &Fader::color, glm::vec4(0, 0, 1, 1), 1); },
         [&] { return f->color.z; }, 1},
        {"colour alpha", [&] { return Tweens::FadeColorAlpha(*f, &Fader::color, 0, 1); },
         [&] { return f->color.w; }, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one object and one Fader, so without this reset each would start where
        // the previous one ended.
        tr.SetLocalPosition({0, 0, 0});
        tr.SetLocalRotation(glm::quat(1, 0, 0, 0));
        tr.SetLocalScale({1, 1, 1});
        f->alpha = 0, f->fill = 1, f->color = {1, 0.5f, 0.25f, 1};
        bool done = false;
        c.make().OnComplete([&] { done = true; });
        // One frame short of the full second: the callback must not have run and the value must
        // still be away from its end.
        t.Frames(29);
        EXPECT_FALSE(done);
        EXPECT_GT(std::abs(c.read() - c.end), 1e-4f);
        t.Frames(1);
        EXPECT_TRUE(done);
        EXPECT_NEAR(c.read(), c.end, 1e-3f);
    }
    // The colour alpha case ran last, after the reset had put red back to 1.
    EXPECT_NEAR(f->color.x, 1, 1e-6f) << "an alpha fade keeps the colour";
}

TEST_F(TweenTest, EasesWithOutQuadByDefault) {
    struct Case {
        // An empty value skips SetEase, which is how the default curve gets tested.
        std::optional<Ease> ease;
        // Value at half time for a move from 0 to 1: InQuart gives 0.5^4 = 0.0625 and OutQuad
        // gives 1 - 0.5^2 = 0.75.
        float half;
    } cases[] = {{std::nullopt, 0.75f}, {Ease::Linear, 0.5f}, {Ease::InQuart, 0.0625f}, {Ease::OutQuad, 0.75f}};
    for (auto& c : cases) {
        tr.SetPosition({0, 0, 0});
        Tween tw = Tweens::MoveX(tr, 1, 1);
        if (c.ease) tw.SetEase(*c.ease);
        t.Frames(15);
        EXPECT_NEAR(tr.position().x, c.half, 1e-4f);
        // Lets the tween finish, or it would go on writing x during the next case.
        t.Frames(15);
    }
    // Curves that overshoot, bounce or use powers must still start at 0 and end at 1, or a tween
    // would miss its end value.
    for (Ease e : {Ease::InOutBack, Ease::OutBounce, Ease::InElastic, Ease::InOutExpo}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
    }
    // The Back curves overshoot by the usual 10%: back below 0 (in) and past 1 (out), the in-out one on both
    // sides, and they cross the middle at 0.5.
    auto lowest = [](Ease e) {
        float m = 1;
        // 1001 samples, both ends included, are dense enough to find the extreme within the 1e-3
        // tolerance.
        for (int i = 0; i <= 1000; ++i) m = std::min(m, Evaluate(e, i / 1000.f));
        return m;
    };
    auto highest = [](Ease e) {
        float m = 0;
        for (int i = 0; i <= 1000; ++i) m = std::max(m, Evaluate(e, i / 1000.f));
        return m;
    };
    EXPECT_NEAR(lowest(Ease::InBack), -0.100f, 1e-3f);
    EXPECT_NEAR(highest(Ease::OutBack), 1.100f, 1e-3f);
    EXPECT_NEAR(lowest(Ease::InOutBack), -0.100f, 1e-3f);
    EXPECT_NEAR(highest(Ease::InOutBack), 1.100f, 1e-3f);
    EXPECT_NEAR(Evaluate(Ease::InOutBack, 0.5f), 0.5f, 1e-5f);
    Ease parsed;
    ASSERT_TRUE(ParseEase("InQuart", parsed));
    EXPECT_EQ(parsed, Ease::InQuart);
    EXPECT_FALSE(ParseEase("Quartic", parsed));
}

TEST_F(TweenTest, RelativeMovesAddUpAndEndValuesAreFixedAtCreation) {
    Tweens::MoveBy(tr, {0, 1, 0}, 0.2f);
    Tweens::LocalMoveBy(tr, {2, 0, 0}, 0.5f);
    // The three moves overlap, so each must add its own change instead of writing an absolute
    // position: y gets 1 + 1 = 2 while x gets 2.
    Tweens::MoveBy(tr, {0, 1, 0}, 1.0f).SetEase(Ease::InQuad);
    t.Frames(30);
    ExpectVec(tr.position(), {2, 2, 0});

    auto* hero = t.Make("Hero");
    hero->transform().SetPosition({5, 0, 0});
    Tweens::Move(tr, hero->transform().position(), 0.4f);
    // Moving the hero afterwards must not redirect the tween, whose end was taken as (5, 0, 0).
    // Its 0.4 s are the 12 frames below.
    hero->transform().SetPosition({-50, 0, 0});
    t.Frames(12);
    ExpectVec(tr.position(), {5, 0, 0});
}

TEST_F(TweenTest, RotationsTakeTheShortestWay) {
    tr.SetEulerAngles({0, 170, 0});
    // From 170 to -170 is 20 degrees by way of 180, against 340 the other way round.
    Tweens::Rotate(tr, {0, -170, 0}, 1).SetEase(Ease::Linear);
    t.Frames(15);
    // Halfway lies exactly on 180, which may be reported with either sign, hence the absolute
    // value.
    EXPECT_NEAR(std::abs(tr.eulerAngles().y), 180, 0.01f);
    t.Frames(15);
    EXPECT_NEAR(tr.eulerAngles().y, -170, 0.01f);
}

TEST_F(TweenTest, ShakesStayWithinStrengthFadeAndComeBack) {
    struct Case {
        const char* name;
        std::function<Tween(const Tweens::Shake&)> make;
        // Distance from the resting value, so zero means the shake has come back.
        std::function<glm::vec3()> offset;
    } cases[] = {
        {"position", [&](auto& s) { return Tweens::ShakePosition(tr, 1, s); }, [&] { return tr.localPosition() - glm::vec3(1, 2, 3); }},
        {"rotation", [&](auto& s) { return Tweens::ShakeRotation(tr, 1, s); }, [&] { return tr.localEulerAngles(); }},
        {"scale", [&](auto& s) { return Tweens::ShakeScale(tr, 1, s); }, [&] { return tr.localScale() - glm::vec3(1); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        tr.SetLocalPosition({1, 2, 3});
        Tweens::Shake s;
        s.strength = {0.5f, 0.5f, 0.5f};
        c.make(s);
        // early is the greatest offset in the first ten frames and late the greatest from the
        // twentieth on; the frames between count as 0 so that they don't blur the comparison.
        float early = 0, late = 0;
        for (int i = 0; i < 29; ++i) {
            t.Frames(1);
            float len = glm::length(c.offset());
            // The bound is on the length of the whole offset: 0.5 with 1% slack, not the 0.87 that
            // three axes at full strength would give together.
            EXPECT_LE(len, 0.5f * 1.01f);
            (i < 10 ? early : late) = std::max(i < 10 ? early : late, i >= 20 ? len : (i < 10 ? len : 0));
        }
        EXPECT_GT(early, 0.1f);
        EXPECT_LT(late, early) << "fades out";
        t.Frames(1);
        ExpectVec(c.offset(), {0, 0, 0});
    }
}

TEST_F(TweenTest, SequencesChainJoinWaitAndCallBack) {
    std::vector<std::string> log;
    // The text is captured by value because the callback outlives this call; the frame number is
    // read when the callback runs.
    auto note = [&](std::string s) { return [&log, s, this] { log.push_back(s + "@" + std::to_string(t->time().frameCount)); }; };
    auto* other = t.Make("Other");
    Tween seq = Tweens::NewSequence(t.world());
    // A joined tween starts together with the step before it, and the next step waits for the
    // longer of the two. Scale runs 0 to 0.5 s, the joined move 0 to 1 s, the move down 1 to 1.5
    // s, and the interval lasts until 2 s.
    seq.Append(Tweens::ScaleAxis(tr, 1, 0, 0.5f).OnComplete(note("scale")))
        .Join(Tweens::MoveX(other->transform(), 4, 1).OnComplete(note("joined")))
        .Append(Tweens::MoveY(tr, -3, 0.5f).OnComplete(note("down")))
        .AppendInterval(0.5f)
        .AppendCallback(note("callback"))
        .OnComplete(note("sequence"));
    EXPECT_NEAR(seq.duration(), 2.0f, 1e-5f);
    t.Frames(20);
    EXPECT_FLOAT_EQ(tr.position().y, 0) << "the second step waits for the joined one";
    t.Frames(40);
    // The callback and the sequence's own completion fall on the same frame, the appended callback
    // first.
    EXPECT_EQ(log, (std::vector<std::string>{"scale@15", "joined@30", "down@45", "callback@60", "sequence@60"}));
    EXPECT_FLOAT_EQ(tr.position().y, -3);
    EXPECT_FALSE(seq.active());

    // A tween that already ran cannot join a sequence.
    Tween running = Tweens::MoveX(tr, 1, 1);
    // One frame is enough to start the tween, after which a sequence refuses it with a log
    // message.
    t.Frames(1);
    Tween late = Tweens::NewSequence(t.world());
    late.Append(running);
    EXPECT_TRUE(t.log.contains("already started"));
}

TEST_F(TweenTest, PauseHoldsKillDropsAndTimeScaleZeroFreezes) {
    int completions = 0;
    Tween a = Tweens::MoveX(tr, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    t.Frames(5);
    a.Pause();
    float held = tr.position().x;
    // Four times the tween's whole length, so time that leaked through the pause would complete
    // it.
    t.Frames(60);
    EXPECT_FLOAT_EQ(tr.position().x, held);
    EXPECT_TRUE(a.isPaused());
    EXPECT_EQ(completions, 0) << "a paused tween never completes";
    a.Play();
    // Five of the 15 frames were used before the pause, so exactly ten remain.
    t.Frames(10);
    EXPECT_EQ(completions, 1);

    Tween b = Tweens::MoveZ(tr, 1, 0.5f).OnComplete([&] { ++completions; });
    t.Frames(2);
    // A plain Kill leaves the value where it is and does not call OnComplete.
    b.Kill();
    t.Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_LT(tr.position().z, 1);
    // Kill(true) jumps to the end value and calls OnComplete at once, without a frame passing.
    Tweens::MoveZ(tr, 7, 0.5f).OnComplete([&] { ++completions; }).Kill(true);
    EXPECT_EQ(completions, 2);
    EXPECT_FLOAT_EQ(tr.position().z, 7);

    Tween c = Tweens::MoveY(tr, 1, 0.2f).OnComplete([&] { ++completions; });
    // The tween's 6 frames start counting only when the scale is back at 1.
    t->SetTimeScale(0);
    t.Frames(30);
    EXPECT_FLOAT_EQ(tr.position().y, 0);
    EXPECT_EQ(completions, 2);
    t->SetTimeScale(1);
    t.Frames(6);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(c.active());
    EXPECT_EQ(Tweens::RunningCount(t.world()), 0);
}

TEST_F(TweenTest, DestroyedTargetOrLinkStopsSilently) {
    int completions = 0;
    auto* coin = t.Make("Coin");
    auto* owner = t.Make("Owner");
    Tween a = Tweens::Move(coin->transform(), {0, 0, 5}, 0.4f).OnComplete([&] { ++completions; });
    Tween seq = Tweens::NewSequence(t.world());
    // Only the second step targets the coin. The first takes 3 frames, so the sequence is already
    // in its second step when the coin goes, and the whole sequence has to stop.
    seq.Append(Tweens::Scale(tr, 0.f, 0.1f)).Append(Tweens::MoveY(coin->transform(), -3, 1)).OnComplete([&] { ++completions; });
    // The moved object survives here; it is the linked owner's destruction that ends the tween.
    Tween linked = Tweens::MoveX(tr, 3, 1).SetLink(owner).OnComplete([&] { ++completions; });
    t.Frames(4);
    t->Destroy(coin);
    t->Destroy(owner);
    t.Frames(60);
    EXPECT_FALSE(a.active());
    EXPECT_FALSE(seq.active());
    EXPECT_FALSE(linked.active());
    EXPECT_EQ(completions, 0);
    EXPECT_LT(tr.position().x, 3);
    EXPECT_EQ(Tweens::RunningCount(t.world()), 0);
    EXPECT_FALSE(t.log.contains("failed"));
}

TEST_F(TweenTest, OverlappingTweensCoexistAndAFaultyCallbackIsContained) {
    Tweens::MoveX(tr, 10, 1).SetEase(Ease::Linear);
    Tweens::MoveX(tr, -10, 1).SetEase(Ease::Linear);
    t.Frames(15);
    // The first tween has moved x to 10 / 30 = 0.333 when the second reads its start, so halfway
    // to -10 gives 0.333 - 5.167 = -4.833.
    float start = 10.0f / 30; // the second took its start after the first one's first step
    EXPECT_NEAR(tr.position().x, start + (-10 - start) * 0.5f, 1e-4f) << "the one updated last wins";
    EXPECT_EQ(Tweens::RunningCount(t.world()), 2);
    // Kill by object returns how many tweens it stopped, and clears both before the next part.
    EXPECT_EQ(Tweens::Kill(obj), 2);

    bool after = false;
    Tweens::MoveY(tr, 1, 0.1f).OnComplete([] { throw GameError("boom"); });
    Tweens::DelayedCall(t.world(), 0.2f, [&] { after = true; });
    // The throwing callback is due after 3 frames and the delayed call after 6, so the second
    // shows that updates go on after the exception.
    t.Frames(10);
    EXPECT_TRUE(t.log.contains("boom"));
    EXPECT_TRUE(after);
}
