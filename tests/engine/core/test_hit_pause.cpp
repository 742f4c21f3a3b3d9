/*
 * Checks how World::HitPause stops the simulation for whole frames and what still runs meanwhile.
 * Worlds are stepped by hand and their clocks compared before and after; a frame is 1/30 s here,
 * so 0.1 s is three frames. FramesToQuit couples the pause with Replay: it runs the due commands
 * before each step, and the frame at which quit arrives shows how long the pause held scripted
 * input back. Counter then tells by its counts which components were updated during a pause.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Replay.h"
#include "engine/core/World.h"

using namespace eng;

// A hit pause freezes simulation time for whole frames of unscaled time and leaves the play clock of
// scripted input alone.
TEST(HitPause, FreezesSimulationForItsFramesThenTimeRunsAgain) {
    struct Case {
        float timeScale, pause;
        int frozenFrames;
    };
    // Pauses round up to whole frames: 0.05 s is 1.5 frames and freezes 2. Halving the time scale
    // still gives 3 frames for 0.1 s.
    for (const Case& c : {Case{1, 0.1f, 3}, Case{1, 0.05f, 2}, Case{0.5f, 0.1f, 3}, Case{1, 0, 0}}) {
        World w;
        w.SetTimeScale(c.timeScale);
        w.Step(3);
        const double simBefore = w.time().time, fixedBefore = w.time().fixedTime, playBefore = w.time().playTime;
        w.HitPause(c.pause);
        int frozen = 0;
        for (int i = 0; i < 6; ++i) {
            const double sim = w.time().time;
            w.Step();
            // A frozen frame adds nothing at all to time, so exact equality tells it from a
            // running one.
            if (w.time().time == sim) ++frozen;
            else EXPECT_FLOAT_EQ(w.time().deltaTime, w.time().frameTime * c.timeScale);
        }
        EXPECT_EQ(frozen, c.frozenFrames) << "pause " << c.pause;
        EXPECT_FALSE(w.hitPaused());
        EXPECT_EQ(w.time().timeScale, c.timeScale) << "the game's own time scale is kept";
        EXPECT_NEAR(w.time().time - simBefore, (6 - c.frozenFrames) * w.time().frameTime * c.timeScale, 1e-6);
        EXPECT_NEAR(w.time().playTime - playBefore, (6 - c.frozenFrames) * w.time().frameTime, 1e-6);
        // The extra fixedDeltaTime allows for time carried over from before the pause that
        // completes one more step.
        EXPECT_LE(w.time().fixedTime - fixedBefore, (6 - c.frozenFrames) * w.time().frameTime * c.timeScale + w.time().fixedDeltaTime) << "no fixed steps while frozen";
    }
}

TEST(HitPause, ALaterPauseExtendsToTheLaterEndAndAShorterOneDoesNotCutIt) {
    World w;
    w.HitPause(0.1f);
    w.Step();
    w.HitPause(0.02f); // shorter than what is left: nothing changes
    w.Step(2);
    EXPECT_FALSE(w.hitPaused());
    w.HitPause(0.1f);
    w.Step();
    w.HitPause(0.1f); // a new blow during a pause: 0.1 s from now
    // Starts at 1 for the frame stepped before the second blow, which then holds for three: 4.
    // Adding the two frames left of the first pause would give 6.
    int frozen = 1;
    for (; w.hitPaused(); ++frozen) w.Step();
    EXPECT_EQ(frozen, 4);
}

namespace {
// Steps `w` until the replay's "quit" at `at` runs (at most 60 frames), calling beforeStep(frame) before
// each step; returns the frames stepped.
int FramesToQuit(World& w, double at, const std::function<void(int)>& beforeStep) {
    auto r = Replay::Parse("r.txt", "at " + std::to_string(at) + " quit\n");
    bool quit = false;
    Replay::Actions actions;
    actions.quit = [&] { quit = true; };
    std::string err;
    int frames = 0;
    for (; frames < 60; ++frames) {
        // Runs before the step, so a command due at 0.5 s is reached with 15 frames stepped when
        // nothing pauses.
        EXPECT_TRUE(r.RunDue(w, actions, err)) << err;
        if (quit) break;
        beforeStep(frames);
        w.Step();
    }
    return frames;
}
} // namespace

TEST(HitPause, ScriptedInputMeetsThePlayClock) {
    World w;
    const int frames = FramesToQuit(w, 0.5, [&](int f) { if (f == 3) w.HitPause(0.1f); });
    EXPECT_EQ(frames, 15 + 3) << "the three frozen frames are not play";
    EXPECT_NEAR(w.time().time, 0.5, 1e-6) << "the command comes at the same moment of the simulation";
}

namespace {
struct Counter : Component {
    HC_COMPONENT(Counter)
public:
    int updates = 0, lates = 0;
    bool through = false;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
    bool RunsThroughHitPause() const override { return through; }
    static void Describe(TypeBuilder<Counter>&) {}
};
} // namespace
HC_REGISTER(Counter, eng::Component)

TEST(HitPause, TheGameStandsStillAndOnlyWhatShowsThePauseRuns) {
    Register<Counter>();
    World w;
    auto* game = w.CreateObject("Fighter")->AddComponent<Counter>();
    auto* fx = w.CreateObject("Flash")->AddComponent<Counter>();
    fx->through = true;
    w.Step();
    const int gameBefore = game->updates, fxBefore = fx->updates;
    w.HitPause(0.1f);
    w.Step(3);
    EXPECT_EQ(game->updates, gameBefore) << "no Update for the game";
    // A running step calls Update and LateUpdate once each, so the count taken from updates serves
    // for lates too.
    EXPECT_EQ(game->lates, gameBefore);
    EXPECT_EQ(fx->updates, fxBefore + 3);
    EXPECT_EQ(fx->lates, fxBefore + 3);
    w.Step();
    EXPECT_EQ(game->updates, gameBefore + 1);
}

TEST(HitPause, ACommandDueAsAPauseStartsWaitsForTheFrameAfterIt) {
    World w;
    w.Step(3); // 0.1 s played: the command is due
    w.HitPause(0.1f);
    EXPECT_EQ(FramesToQuit(w, 0.1, [](int) {}), 3) << "after the three frozen frames";
    EXPECT_FALSE(w.hitPaused());
}
