/*
 * Runs behavior trees in a test world and checks their status, the order of their callbacks and
 * how often they tick. A tree is handed to SetRoot, frames are stepped, and then status() or the
 * log is read. Near and Work write to the shared g_log, so a test must clear it before the stretch
 * it wants to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "kit/TestWorld.h"

using namespace eng;
using bt::Status;

namespace {

std::vector<std::string> g_log;

// Succeeds when the object is within reach of the origin, fails otherwise.
class Near : public bt::Conditional {
public:
    float reach = 2;
    void OnAwake() override { g_log.push_back("awake:" + gameObject()->name()); }
    Status OnUpdate() override {
        return glm::length(gameObject()->transform().position()) <= reach ? Status::Success : Status::Failure;
    }
};

// Runs for `ticks` ticks, then succeeds.
class Work : public bt::Action {
public:
    int ticks = 2, left = 0;
    void OnStart() override {
        left = ticks;
        g_log.push_back("start");
    }
    // With ticks = 2 the first tick leaves 1 and keeps running, and the second leaves 0 and
    // succeeds.
    Status OnUpdate() override { return --left > 0 ? Status::Running : Status::Success; }
    // Relies on status() already holding the final result when OnEnd is called.
    void OnEnd() override { g_log.push_back(status() == Status::Success ? "done" : "cut"); }
};

class Boom : public bt::Action {
public:
    Status OnUpdate() override { throw GameError("boom"); }
};

} // namespace

TEST(BehaviorTree, SequencesSelectorsAndRunningTasks) {
    g_log.clear();
    test::TestWorld t;
    auto* tree = t.Add<BehaviorTree>("Enemy");
    // The second branch always fails, so the tree fails whenever Near does.
    auto root = bt::Make<bt::Selector>(bt::Make<bt::Sequence>(bt::Make<Near>(), bt::Make<Work>()),
                                       bt::Make<bt::Inverter>(bt::Make<bt::Succeed>()));
    tree->SetRoot(std::move(root));
    EXPECT_EQ(g_log, std::vector<std::string>{"awake:Enemy"}) << "woken by the tree once";
    t.Frames(1);
    EXPECT_EQ(tree->status(), Status::Running);
    t.Frames(1);
    EXPECT_EQ(tree->status(), Status::Success);
    EXPECT_EQ(g_log, (std::vector<std::string>{"awake:Enemy", "start", "done"}));

    tree->gameObject()->transform().SetPosition({10, 0, 0});
    t.Frames(1);
    EXPECT_EQ(tree->status(), Status::Failure) << "too far, and the inverted success fails";

    // A running task cut off by a new root ends; a throwing task fails and is logged.
    tree->gameObject()->transform().SetPosition({0, 0, 0});
    // One frame leaves Work with a tick to go, so SetRoot replaces it while it is running.
    t.Frames(1);
    tree->SetRoot(bt::Make<bt::Sequence>(bt::Make<Boom>()));
    EXPECT_EQ(g_log.back(), "cut");
    t.Frames(1);
    EXPECT_EQ(tree->status(), Status::Failure);
    EXPECT_TRUE(t.log.contains("boom"));
}

TEST(BehaviorTree, TickIntervalAndCompletion) {
    test::TestWorld t;
    auto* tree = t.Add<BehaviorTree>("Enemy");
    auto work = bt::Make<Work>();
    work->ticks = 1;
    tree->SetRoot(std::move(work));
    tree->tickInterval = 0.5f;
    g_log.clear();
    t.Frames(30);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "start"), 2) << "twice a second";
    tree->restartWhenComplete = false;
    // Half a second lets a run still due finish before the log is cleared.
    t.Frames(15);
    g_log.clear();
    t.Frames(60);
    EXPECT_TRUE(g_log.empty()) << "a finished tree stays finished";
}
