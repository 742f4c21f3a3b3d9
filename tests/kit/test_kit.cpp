/*
 * Tries the test kit on two small components: one adds up the blows it is sent and counts space
 * presses, the other strikes a target by message name. The first test drives a world by sends, key
 * presses and replay text, then reads the results from fields, preferences and the state dump. The
 * second checks which messages a probe keeps, with their order, sender and time.
 */
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "kit/MessageProbe.h"
#include "kit/TestWorld.h"

namespace {
// The probe matches on this name alone, so blows sent by plain string count too.
const eng::MessageOf<int> kBeAttack{"BeAttack"};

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
    static void Describe(eng::TypeBuilder<Counter>& t) { t.field("hits", &Counter::hits).op("BeAttack", &Counter::BeAttack); }
};
// Strikes its target once, on its first frame.
class Striker : public eng::Component {
    HC_COMPONENT(Striker)
public:
    eng::Ref<eng::GameObject> target;
    void Update() override {
        if (target.alive()) target->SendMessageByName("BeAttack", 3);
        // Without this, every later frame would strike again.
        target = nullptr;
    }
};
} // namespace
HC_REGISTER(Counter, eng::Component)
HC_REGISTER(Striker, eng::Component)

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
    // Space is held over several frames but adds one jump, as GetKeyDown is true only on the frame
    // the key goes down: 1 + 1 = 2.
    ASSERT_TRUE(t.Play("at 0 keydown space\nat 0.1 keyup space\nat 0.2 quit\n", err)) << err;
    EXPECT_EQ(c->jumps, 2);
    EXPECT_EQ(t.Dump()["objects"][0]["components"][0]["fields"]["hits"], 4);
}

TEST(TestKit, TheMessageProbeRecordsWhatAWatchedObjectReceivedWhenAndFromWhom) {
    eng::test::TestWorld t;
    eng::test::MessageProbe probe(t.world());
    auto* target = probe.Watch(t.Add<Counter>("Target")->gameObject());
    auto* bystander = t.Add<Counter>("Bystander")->gameObject();
    t.Send(target, "BeAttack", 4);
    t.Send(target, "Unheard"); // nobody takes it: recorded all the same
    t.Send(bystander, "BeAttack", 5);
    t.Frames(2);
    t.Add<Striker>("Striker")->target = target;
    t.Frames(2);
    EXPECT_EQ(probe.Texts(target), (std::vector<std::string>{"BeAttack 4", "Unheard", "BeAttack 3"}));
    EXPECT_TRUE(probe.Of(bystander).empty());
    EXPECT_EQ(probe.Count(target, kBeAttack), 2);
    // 4 + 3; "Unheard" has no int argument, but the name filter drops it before the sum.
    EXPECT_EQ(probe.Sum(target, kBeAttack), 7);
    EXPECT_EQ(target->GetComponent<Counter>()->hits, 7); // and the receiver got them as ever
    const auto blows = probe.Of(target, kBeAttack);
    EXPECT_EQ(blows[0].sender, "");
    EXPECT_EQ(blows[1].sender, "Striker");
    EXPECT_EQ(blows[1].senderObject.get(), t->Find("Striker"));
    EXPECT_DOUBLE_EQ(blows[0].time, 0);
    EXPECT_NEAR(blows[1].time, 3.0 / 30, 1e-6); // the striker's first frame
    probe.Clear();
    EXPECT_TRUE(probe.Of(target).empty());
}
