/*
 * Checks coroutines that are started on a component and resumed by World::Step. Each sequence
 * writes notes stamped with the frame number, so one journal string shows both the order and the
 * timing. SetUp takes one step, which makes 1 the frame in which the tests begin; a step lasts
 * 1/30 s of simulation time. Covered are waits, nesting, time scale, stopping, destruction of the
 * owner and failures.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/base/Log.h"

using namespace eng;
using probe::Journal;
using probe::JournalText;
using probe::Note;
using probe::Probe;

namespace {
long Frame() { return World::Current().time().frameCount; }

// Notes before each wait and once after the last: with 0.5 s and two steps, started in frame 1,
// this gives tick0@1, tick1@16 and end@31. The parameters are taken by value and so live in the
// coroutine itself.
Task Ticker(double wait, int steps) {
    for (int i = 0; i < steps; ++i) {
        Note("tick" + std::to_string(i) + "@" + std::to_string(Frame()));
        co_await Wait(wait);
    }
    Note("end@" + std::to_string(Frame()));
}

Task Inner() {
    Note("inner@" + std::to_string(Frame()));
    co_await Wait(0.1);
    Note("inner-done@" + std::to_string(Frame()));
}
Task Outer() {
    co_await Inner();
    Note("outer@" + std::to_string(Frame()));
}
Task Failing() {
    // Waits first, so the exception is thrown while a Step resumes the sequence and not inside
    // StartCoroutine.
    co_await NextFrame();
    throw GameError("no target");
}
Task FailingOuter() {
    co_await Failing();
    Note("never");
}
} // namespace

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        obj = world.CreateObject("Owner");
        p = obj->AddComponent<Probe>();
        world.Step(); // frame 1
        Journal().clear();
    }
    World world;
    GameObject* obj = nullptr;
    Probe* p = nullptr;
};

TEST_F(Sequences, RunsSynchronouslyToTheFirstWaitAndWaitsOnSimulationTime) {
    p->StartCoroutine(Ticker(0.5, 2));
    EXPECT_EQ(JournalText(), "tick0@1");
    world.Step(14);
    EXPECT_EQ(JournalText(), "tick0@1");
    world.Step();
    EXPECT_EQ(JournalText(), "tick0@1,tick1@16");
    world.Step(15);
    EXPECT_EQ(JournalText(), "tick0@1,tick1@16,end@31");
}

TEST_F(Sequences, AWaitShorterThanAFrameLastsOneFrameWithoutCatchingUp) {
    p->StartCoroutine(Ticker(0.01, 3));
    world.Step(3);
    // Three waits of 0.01 s add up to less than one frame, yet each costs a whole one; time left
    // over is not credited to the next wait.
    EXPECT_EQ(JournalText(), "tick0@1,tick1@2,tick2@3,end@4");
}

TEST_F(Sequences, NestedSequenceRunsToItsEnd) {
    p->StartCoroutine(Outer());
    world.Step(3);
    // 0.1 s is 3 steps, so Inner ends in frame 4, and Outer goes on in that same frame without
    // losing one.
    EXPECT_EQ(JournalText(), "inner@1,inner-done@4,outer@4");
}

TEST_F(Sequences, TimeScaleZeroFreezesWaitsButNotFramesOrEndOfFrame) {
    p->StartCoroutine(Ticker(0.1, 1));
    auto frames = [&]() -> Task {
        for (int i = 0; i < 2; ++i) {
            co_await EndOfFrame();
            Note("eof@" + std::to_string(Frame()));
        }
    };
    world.SetTimeScale(0);
    p->StartCoroutine(frames());
    world.Step(10);
    EXPECT_EQ(JournalText(), "tick0@1,eof@2,eof@3");
    world.SetTimeScale(1);
    world.Step(3);
    // The wait had not advanced by frame 11, when the scale returned to 1, so its full 3 steps
    // follow and it ends in frame 14.
    EXPECT_EQ(JournalText(), "tick0@1,eof@2,eof@3,end@14");
}

TEST_F(Sequences, KeepRunningWhileHiddenEndWithDestructionAndStopByHandle) {
    auto h = p->StartCoroutine(Ticker(0.01, 100));
    obj->SetActive(false);
    Journal().clear();
    world.Step(2);
    EXPECT_EQ(JournalText(), "tick1@2,tick2@3"); // hidden: still running
    p->StopCoroutine(h);
    // Stopping clears the caller's handle too, so it tests false afterwards.
    EXPECT_FALSE(h);
    world.Step(2);
    EXPECT_EQ(Journal().size(), 2u);

    p->StartCoroutine(Ticker(0.01, 100));
    p->StartCoroutine(Ticker(0.01, 100));
    world.Destroy(obj);
    Journal().clear();
    world.Step(3);
    // one more step each in the frame of the destroy, then the owner is gone and so are they
    EXPECT_EQ(JournalText(), "tick1@6,tick1@6,p.destroy");
}

TEST_F(Sequences, StopAllFromInsideASequence) {
    // The owner is passed as a parameter, which the coroutine copies, and not captured in the
    // lambda.
    auto self = [](Probe* owner) -> Task {
        Note("a");
        co_await NextFrame();
        owner->StopAllCoroutines();
        Note("b"); // still runs to the next wait, then ends
        co_await NextFrame();
        Note("never");
    };
    p->StartCoroutine(self(p));
    // Started second and so resumed second: in frame 2 it has already been stopped when its turn
    // comes, and tick1 does not appear.
    p->StartCoroutine(Ticker(0.01, 100));
    world.Step(4);
    EXPECT_EQ(JournalText(), "a,tick0@1,b");
}

TEST_F(Sequences, AFailureEndsOnlyThatSequenceAndIsLogged) {
    LogCapture log;
    p->StartCoroutine(FailingOuter());
    p->StartCoroutine(Ticker(0.01, 2));
    world.Step(3);
    EXPECT_TRUE(log.contains("sequence failed on /Owner (probe.Probe): no target"));
    EXPECT_EQ(JournalText(), "tick0@1,tick1@2,end@3");
}

TEST_F(Sequences, WaitUntilAndStartingASequenceOnAnotherComponent) {
    bool go = false;
    // A coroutine lambda reaches its captures through the closure object, so the closure is kept
    // in a local that outlives the sequence, as does go.
    auto waiter = [&]() -> Task {
        co_await WaitUntil([&] { return go; });
        Note("went@" + std::to_string(Frame()));
    };
    auto* other = world.CreateObject("Panel")->AddComponent<Probe>();
    other->StartCoroutine(waiter());
    world.Step(2);
    go = true;
    world.Step();
    // Two steps with go false lead to frame 3; the condition is tested again in the next one. Only
    // the last entry is compared, as the second Probe writes entries of its own.
    EXPECT_EQ(Journal().back(), "went@4");
}
