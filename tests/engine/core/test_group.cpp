// A group of components stepped together: joined on enable, left on disable, stepped once a frame (or a
// physics step) by whichever member runs first.
#include <gtest/gtest.h>

#include "engine/core/Group.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace groupcase {
class Walker;
// The world hands out one Walkers for all its Walker components through Extension, so the counters
// total the whole group and not one member.
struct Walkers : eng::Group<Walker> {
    using Group::Group;
    int frameWalks = 0, stepWalks = 0;
    std::vector<size_t> sizes; // how many were walked each frame
};
class Walker : public eng::Component {
    HC_COMPONENT(Walker)
public:
    void OnEnable() override { world().Extension<Walkers>().Join(this); }
    void OnDisable() override {
        // Unlike Extension this may give null, and then there is no group to leave.
        if (auto* g = world().FindExtension<Walkers>()) g->Leave(this);
    }
    void Update() override {
        Walkers& g = world().Extension<Walkers>();
        // Each of the three members asks in each frame and only the first is told true; counting
        // every call would give 9 after three frames.
        if (g.FirstInFrame(world())) ++g.frameWalks, g.sizes.push_back(g.members.size());
    }
    void FixedUpdate() override {
        Walkers& g = world().Extension<Walkers>();
        if (g.FirstInStep(world())) ++g.stepWalks;
    }
};
} // namespace groupcase
HC_REGISTER(groupcase::Walker, eng::Component)

TEST(Group, ItsMembersAreSteppedOnceAFrameAndOnceAStepWhoeverAsksFirst) {
    eng::Register<groupcase::Walker>();
    eng::World world;
    std::vector<groupcase::Walker*> w;
    for (int i = 0; i < 3; ++i) w.push_back(world.CreateObject("W" + std::to_string(i))->AddComponent<groupcase::Walker>());
    auto& g = world.Extension<groupcase::Walkers>();
    EXPECT_EQ(g.members, (std::vector<groupcase::Walker*>{w[0], w[1], w[2]}));
    world.Step(3);
    EXPECT_EQ(g.frameWalks, 3) << "three frames, three walks, whatever the number of members";
    EXPECT_EQ(g.sizes, (std::vector<size_t>{3, 3, 3}));
    const int steps = g.stepWalks;
    EXPECT_GT(steps, 0);
    w[1]->gameObject()->SetActive(false); // leaves
    world.Step(1);
    EXPECT_EQ(g.sizes.back(), 2u);
    w[1]->gameObject()->SetActive(true); // joins again, once
    w[1]->gameObject()->SetActive(false);
    w[1]->gameObject()->SetActive(true);
    world.Step(30);
    EXPECT_EQ(g.sizes.back(), 3u);
    // 3 frames, then 1 with a member away, then 30: 34.
    EXPECT_EQ(g.frameWalks, 34);
    // Allows 41 to 60 steps over the last 31 frames. If each member counted its own call, the
    // total would be about three times as high and break the upper bound.
    EXPECT_GT(g.stepWalks, steps + 40) << "a second of physics steps, each stepped once";
    EXPECT_LE(g.stepWalks, steps + 60);
}
