#pragma once
// A second way of driving the brawler's enemies, by behaviour tree, that was never finished: the tree
// holder, action and condition bases that find it, a distance condition whose distance nothing sets,
// and chase and attack components that do nothing. No part of the game uses them.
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

// Success while distanceToPlayer exceeds checkDistance (nothing ever sets distanceToPlayer).
class DistancePlayer : public FSMConditions {
public:
    float distanceToPlayer = 0;
    float checkDistance = 0;
    eng::bt::Status OnUpdate() override {
        return distanceToPlayer > checkDistance ? eng::bt::Status::Success : eng::bt::Status::Failure;
    }
};

class ChaseAction : public eng::Component {
    HC_COMPONENT(ChaseAction)
public:
    static void Describe(eng::TypeBuilder<ChaseAction>&) {}
};
class AttackAction : public eng::Component {
    HC_COMPONENT(AttackAction)
public:
    static void Describe(eng::TypeBuilder<AttackAction>&) {}
};

} // namespace FIGHT3D
