/*
 * Drives a small component through a test world by message, key press and timed script, then
 * checks its fields, the stored preference and the dumped state.
 */
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "kit/TestWorld.h"

namespace {
class Counter : public eng::Component {
    HC_COMPONENT(Counter)
public:
    int hits = 0;
    int jumps = 0;
    void Update() override {
        if (world().input().GetKeyDown("space")) ++jumps;
    }
    void BeAttack(int d) {
        hits += d;
        eng::Prefs::Current().SetInt("hits", hits);
    }
    // The test reaches these members by the strings given here, in Send and in the Dump lookup, so
    // renaming one means changing both.
    static void Describe(eng::TypeBuilder<Counter>& t) { t.field("hits", &Counter::hits).op("BeAttack", &Counter::BeAttack); }
};
} // namespace
HC_REGISTER(Counter, eng::Component)

TEST(TestKit, BuildsAWorldStepsSendsAndReadsState) {
    eng::test::TestWorld t;
    auto* c = t.Add<Counter>("Target");
    t.Frames(2);
    t.Send(c->gameObject(), "BeAttack", 4);
    t.Press("space");
    EXPECT_EQ(c->hits, 4);
    EXPECT_EQ(c->jumps, 1);
    EXPECT_EQ(t.prefs().GetString("hits"), "4"); // in memory, nothing on disk
    std::string err;
    ASSERT_TRUE(t.Play("at 0 keydown space\nat 0.1 keyup space\nat 0.2 quit\n", err)) << err;
    // Space stays down for 0.1 s but adds one jump, 1 to 2, since GetKeyDown reports the press,
    // not the hold.
    EXPECT_EQ(c->jumps, 2);
    EXPECT_EQ(t.Dump()["objects"][0]["components"][0]["fields"]["hits"], 4);
}
