/*
 * Drives a tree of tasks from the component's Update. SetRoot wakes the whole tree, and each due
 * Update ticks the root, whose composites and decorators tick their children in turn. A task's own
 * status decides whether a tick begins it or continues it, so a Running branch resumes where it
 * stopped. Abort travels down the same way, through the OnEnd of each running parent.
 */
#include "engine/bt/BehaviorTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"

HC_REGISTER(eng::BehaviorTree, eng::Component)

namespace eng {
namespace bt {

GameObject* Task::gameObject() const { return tree_ ? tree_->gameObject() : nullptr; }

void Task::Wake(BehaviorTree* tree) {
    // The tree pointer is refreshed on every call; only OnAwake is limited to the first.
    tree_ = tree;
    if (awake_) return;
    awake_ = true;
    OnAwake();
}

Status Task::Tick() {
    try {
        if (status_ != Status::Running) {
            status_ = Status::Running;
            OnStart();
        }
        Status s = OnUpdate();
        // Inactive means "not begun", so it is no valid result and counts as failure.
        if (s == Status::Inactive) s = Status::Failure;
        if (s != Status::Running) {
            // Stored before OnEnd, so OnEnd sees the final status and an Abort from within it does
            // nothing.
            status_ = s;
            OnEnd();
        }
        return s;
    } catch (const std::exception& e) {
        Log::Error("task " + (name.empty() ? std::string("?") : name) + " failed on " +
                   (tree_ ? tree_->describe() : std::string("?")) + ": " + e.what());
        status_ = Status::Failure;
        return Status::Failure;
    }
}

void Task::Abort() {
    if (status_ != Status::Running) return;
    // Cleared before OnEnd, so a nested Abort returns at once; the next Tick begins with OnStart.
    status_ = Status::Inactive;
    try {
        OnEnd();
    } catch (const std::exception& e) {
        Log::Error("task " + name + " failed while being cut off: " + e.what());
    }
}

void Composite::Wake(BehaviorTree* tree) {
    Task::Wake(tree);
    for (auto& c : children) c->Wake(tree);
}
void Composite::OnEnd() {
    // Abort skips children that are not running, so this also suits a composite that finished by
    // itself.
    for (auto& c : children) c->Abort();
}

namespace {
// Runs children from index until one gives `stop`; Running holds the place for the next tick.
Status RunChildren(std::vector<std::unique_ptr<Task>>& kids, size_t& index, Status stop, Status otherwise) {
    while (index < kids.size()) {
        Status s = kids[index]->Tick();
        if (s == Status::Running) return s;
        if (s == stop) return stop;
        ++index;
    }
    return otherwise;
}
} // namespace

Status Sequence::OnUpdate() { return RunChildren(children, index_, Status::Failure, Status::Success); }
Status Selector::OnUpdate() { return RunChildren(children, index_, Status::Success, Status::Failure); }

void Decorator::Wake(BehaviorTree* tree) {
    Task::Wake(tree);
    if (child) child->Wake(tree);
}
void Decorator::OnEnd() {
    if (child) child->Abort();
}
Status Inverter::OnUpdate() {
    if (!child) return Status::Failure;
    Status s = child->Tick();
    // Running passes through unchanged.
    return s == Status::Success ? Status::Failure : s == Status::Failure ? Status::Success : s;
}

} // namespace bt

void BehaviorTree::SetRoot(std::unique_ptr<bt::Task> root) {
    // The old root is cut off while it still exists, so its running tasks get their OnEnd.
    if (root_) root_->Abort();
    root_ = std::move(root);
    if (root_) root_->Wake(this);
    lastStatus_ = bt::Status::Inactive;
    done_ = false;
}

bt::Status BehaviorTree::Tick() {
    if (!root_) return bt::Status::Inactive;
    lastStatus_ = root_->Tick();
    // Without restartWhenComplete, a finished tree stays idle in Update until Restart or SetRoot.
    done_ = lastStatus_ != bt::Status::Running && !restartWhenComplete;
    return lastStatus_;
}

void BehaviorTree::Restart() {
    if (root_) root_->Abort();
    done_ = false;
    sinceTick_ = 0;
}

void BehaviorTree::Update() {
    if (!root_ || done_) return;
    sinceTick_ += world().time().deltaTime;
    // The slack absorbs rounding: five steps of 0.02f add up to slightly less than 0.1f.
    if (tickInterval > 0 && sinceTick_ + 1e-6 < tickInterval) return;
    // Time beyond the interval is dropped: at 0.1 with 0.03 frames, ticks come every 0.12 seconds.
    sinceTick_ = 0;
    Tick();
}

void BehaviorTree::OnDisable() {
    // When pausing, running tasks keep their status and carry on after the next enable.
    if (!pauseWhenDisabled && root_) root_->Abort();
}

} // namespace eng
