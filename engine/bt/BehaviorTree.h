#pragma once
// Behaviour trees: a tree component that ticks a tree of tasks every frame (or every tickInterval
// seconds of simulation time), and the task bases game tasks derive from.
//
//   class DistancePlayer : public eng::bt::Conditional {
//       eng::bt::Status OnUpdate() override { return near() ? Status::Success : Status::Failure; }
//   };
//   tree->SetRoot(eng::bt::Make<eng::bt::Sequence>(eng::bt::Make<DistancePlayer>(), eng::bt::Make<Attack>()));
//
// A task is woken once (OnAwake: tree() and gameObject() are set), OnStart runs each time it begins,
// OnUpdate each tick while it runs, OnEnd when it finishes with success or failure or is cut off.
// Task failures (exceptions) are contained: the task fails and the error is logged.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Registry.h"

namespace eng {

class BehaviorTree;

namespace bt {

enum class Status { Inactive, Running, Success, Failure };

class Task {
public:
    virtual ~Task() = default;
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual Status OnUpdate() { return Status::Success; }
    virtual void OnEnd() {}

    BehaviorTree* tree() const { return tree_; }
    GameObject* gameObject() const;
    Status status() const { return status_; }
    std::string name;

    // Runs one tick of the task (start, update, end); composites call it on their children.
    Status Tick();
    // Cuts a running task off (OnEnd runs).
    void Abort();
    virtual void Wake(BehaviorTree* tree);

private:
    BehaviorTree* tree_ = nullptr;
    Status status_ = Status::Inactive;
    bool awake_ = false;
};

class Action : public Task {};
class Conditional : public Task {};

// Always succeeds or always fails: placeholders and test stubs.
class Succeed : public Action {
public:
    Status OnUpdate() override { return Status::Success; }
};
class Fail : public Action {
public:
    Status OnUpdate() override { return Status::Failure; }
};

class Composite : public Task {
public:
    std::vector<std::unique_ptr<Task>> children;
    void Wake(BehaviorTree* tree) override;
    void OnStart() override { index_ = 0; }
    void OnEnd() override;

protected:
    size_t index_ = 0;
};
// Children in order until one fails.
class Sequence : public Composite {
public:
    Status OnUpdate() override;
};
// Children in order until one succeeds.
class Selector : public Composite {
public:
    Status OnUpdate() override;
};

class Decorator : public Task {
public:
    std::unique_ptr<Task> child;
    void Wake(BehaviorTree* tree) override;
    void OnEnd() override;
};
class Inverter : public Decorator {
public:
    Status OnUpdate() override;
};

template <class T, class... Children> std::unique_ptr<T> Make(Children&&... kids) {
    auto t = std::make_unique<T>();
    if constexpr (sizeof...(Children) > 0) {
        if constexpr (std::is_base_of_v<Composite, T>) (t->children.push_back(std::forward<Children>(kids)), ...);
        else if constexpr (std::is_base_of_v<Decorator, T>) ((t->child = std::move(kids)), ...);
    }
    return t;
}

} // namespace bt

class BehaviorTree : public Component {
    HC_COMPONENT(BehaviorTree)
public:
    std::string behaviorName;
    float tickInterval = 0;    // 0: every frame
    bool restartWhenComplete = true;
    bool pauseWhenDisabled = true;

    void SetRoot(std::unique_ptr<bt::Task> root);
    bt::Task* root() const { return root_.get(); }
    bt::Status status() const { return lastStatus_; }
    // One tick now, whatever the interval.
    bt::Status Tick();
    void Restart();

    void Update() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<BehaviorTree>& t) {
        t.field("behaviorName", &BehaviorTree::behaviorName)
            .field("tickInterval", &BehaviorTree::tickInterval)
            .field("restartWhenComplete", &BehaviorTree::restartWhenComplete)
            .field("pauseWhenDisabled", &BehaviorTree::pauseWhenDisabled);
    }

private:
    std::unique_ptr<bt::Task> root_;
    bt::Status lastStatus_ = bt::Status::Inactive;
    double sinceTick_ = 0;
    bool done_ = false;
};

} // namespace eng
