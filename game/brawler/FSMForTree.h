#pragma once
// The tree holder of a second way of driving the brawler's enemies, by behaviour tree, that was never
// finished (no part of the game uses it), and the action and condition bases that find it.
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Registry.h"

namespace FIGHT3D {

class FSMForTree : public eng::Component {
    HC_COMPONENT(FSMForTree)
public:
    eng::Ref<eng::BehaviorTree> behaviorTree;
    void Awake() override;
    static void Describe(eng::TypeBuilder<FSMForTree>&) {}
};

// Tree tasks that take their object's FSMForTree when the tree wakes them.
class FSMActions : public eng::bt::Action {
public:
    FSMForTree* fsm = nullptr;
    void OnAwake() override;
};
class FSMConditions : public eng::bt::Conditional {
public:
    FSMForTree* fsm = nullptr;
    void OnAwake() override;
};

} // namespace FIGHT3D
