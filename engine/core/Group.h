#pragma once
// Components of one kind in a world that are stepped together: each joins the world's group when it is
// enabled and leaves it when disabled, and the first of them to run in a frame (or a physics step) steps
// them all, so what they cast and move goes to the batched paths in one call.
//
//   struct Walkers : eng::Group<Walker> { using Group::Group; /* scratch buffers */ };
//   void Walker::OnEnable() { world().Extension<Walkers>().Join(this); }
//   void Walker::OnDisable() { if (auto* g = world().FindExtension<Walkers>()) g->Leave(this); }
//   void Walker::Update() { if (world().Extension<Walkers>().FirstInFrame(world())) WalkAll(world()); }
#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace eng {

template <class T>
struct Group {
    explicit Group(World&) {}

    std::vector<T*> members; // in the order they joined
    void Join(T* c) {
        if (std::find(members.begin(), members.end(), c) == members.end()) members.push_back(c);
    }
    void Leave(T* c) { std::erase(members, c); }
    // True for the first asker of each frame, false for the rest of it.
    bool FirstInFrame(const World& w) {
        if (frame_ == w.time().frameCount) return false;
        frame_ = w.time().frameCount;
        return true;
    }
    // True for the first asker of each physics step.
    bool FirstInStep(const World& w) {
        if (step_ == w.time().fixedTime) return false;
        step_ = w.time().fixedTime;
        return true;
    }

private:
    long frame_ = -1;
    double step_ = -1;
};

} // namespace eng
