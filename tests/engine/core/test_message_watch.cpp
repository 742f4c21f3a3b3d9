#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/MessageWatch.h"

using namespace eng;
using probe::Journal;
using probe::Note;
using probe::Probe;

namespace watchtest {
const MessageOf<void, int> kHit{"Hit"}; // as test_messages.cpp declares it: one binary, one declaration a name

// Passes "Hit" on to its target: from its frame routine, from a message it receives, from a sequence.
class Relay : public Component {
    HC_COMPONENT(Relay)
public:
    Ref<GameObject> to;
    bool onNextUpdate = false;
    void Update() override {
        if (!onNextUpdate) return;
        onNextUpdate = false;
        to->SendMessageByName("Hit", 1);
    }
    void Pass(int n) { to->SendMessageByName("Hit", n); }
    void PassLater() { StartCoroutine(Later()); }
    void Fail() {
        to->SendMessageByName("Hit", 9);
        throw GameError("relay broke");
    }
    static void Describe(TypeBuilder<Relay>& t) {
        t.op("Pass", &Relay::Pass).op("PassLater", &Relay::PassLater).op("Fail", &Relay::Fail);
    }

private:
    Task Later() {
        co_await NextFrame();
        to->SendMessageByName("Hit", 3);
    }
};

// What a watch saw, as text: "<target>.<name>(<argument>) from <sender type>".
struct Seen {
    std::vector<std::string> lines;
    MessageWatch watch;
    explicit Seen(World& w)
        : watch(w, [this](const SentMessage& m) {
              Note("watch");
              lines.push_back(m.target.name() + "." + std::string(m.name) + "(" + m.arg.describe() + ") from " +
                              (m.sender ? m.sender->type().name : std::string("outside")));
          }) {}
};
} // namespace watchtest
HC_REGISTER(watchtest::Relay, eng::Component)

using watchtest::Relay;
using watchtest::Seen;

TEST(MessageWatch, SeesEveryMessageToItsWorldBeforeTheReceiversAndNothingOnceEnded) {
    World world;
    GameObject* soldier = world.CreateObject("Soldier");
    soldier->AddComponent<Probe>();
    GameObject* rock = world.CreateObject("Rock"); // nobody takes its messages
    Journal().clear();
    {
        Seen seen(world);
        soldier->SendMessage(watchtest::kHit, 4);
        soldier->SendMessageByName("Say", "hello"); // by name, as a button binding sends it
        rock->SendMessageByName("Hit");
        EXPECT_EQ(Journal(), (std::vector<std::string>{"watch", "p.Hit(4)", "watch", "p.Say(hello)", "watch"}));
        EXPECT_EQ(seen.lines, (std::vector<std::string>{"Soldier.Hit(int 4) from outside",
                                                        "Soldier.Say(string \"hello\") from outside",
                                                        "Rock.Hit(no argument) from outside"}));
        {
            World other; // another world's messages are not this watch's
            other.CreateObject("Stranger")->SendMessageByName("Hit", 1);
        }
        EXPECT_EQ(seen.lines.size(), 3u);
    }
    Journal().clear();
    soldier->SendMessageByName("Hit", 2); // the watch has ended: delivered as ever, seen by nobody
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.Hit(2)"}));
}

TEST(MessageWatch, TheSenderIsTheComponentWhoseRoutineSentIt) {
    World world;
    GameObject* soldier = world.CreateObject("Soldier");
    soldier->AddComponent<Probe>();
    auto* relay = world.CreateObject("Relay")->AddComponent<Relay>();
    relay->to = soldier;
    world.Step();
    Seen seen(world);
    const std::string from = " from " + Relay::StaticType().name;
    auto last = [&] { return seen.lines.empty() ? std::string() : seen.lines.back(); };

    relay->onNextUpdate = true; // its frame routine
    world.Step();
    EXPECT_EQ(last(), "Soldier.Hit(int 1)" + from);
    relay->gameObject()->SendMessageByName("Pass", 2); // a message it receives: the outer one came from outside
    ASSERT_EQ(seen.lines.size(), 3u);
    EXPECT_EQ(seen.lines[1], "Relay.Pass(int 2) from outside");
    EXPECT_EQ(seen.lines[2], "Soldier.Hit(int 2)" + from);
    relay->gameObject()->SendMessageByName("PassLater");
    world.Step(); // its sequence, a frame on
    EXPECT_EQ(last(), "Soldier.Hit(int 3)" + from);
    relay->gameObject()->SendMessageByName("Fail"); // a routine that fails still leaves nobody running after it
    EXPECT_EQ(last(), "Soldier.Hit(int 9)" + from);
    EXPECT_EQ(World::Running(), nullptr);
    soldier->SendMessageByName("Hit", 5);
    EXPECT_EQ(last(), "Soldier.Hit(int 5) from outside");
}
