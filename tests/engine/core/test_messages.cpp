/*
 * Checks messages sent by declaration, by name and after a delay, from the argument types the
 * compiler accepts to the overload that runs. Static assertions settle which sends and
 * registrations compile. The Messages fixture then sends to a Probe, which writes what it receives
 * to the Journal, while LogCapture picks up warnings and failures. Delayed calls are driven by
 * stepping the world, 1/30 s a frame. The last two tests cover receivers registered by name, which
 * are compared with the declarations and refused by a GameError if the parameter does not match.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Probe.h"
#include "engine/core/base/Log.h"

using namespace eng;
using probe::Journal;
using probe::JournalText;
using probe::Probe;

namespace msgtest {
// The template arguments list the argument types a message may carry: kStruck needs an int, while
// void in kHit's list lets it go with none or with an int.
const MessageOf<int> kStruck{"Struck"};
const MessageOf<void, int> kHit{"Hit"};
const MessageOf<std::string> kSay{"Say"};
const MessageOf<GameObject*> kTouch{"Touch"};
const MessageOf<void, int> kNobodyTakesIt{"NobodyTakesIt"};
const MessageOf<void> kMayGoUnheard{"MayGoUnheard", MessageReceiver::Optional};
// The same name declared twice with other argument types: nothing may register under it.
const MessageOf<int> kTwice{"Twice"};
// Declaring the clash is accepted; the refusal comes when a receiver registers under "Twice", in
// the table of registrations below.
const MessageOf<float> kTwiceAgain{"Twice"};

// Registers its receiver with the declared message, as game components do.
class Listener : public Component {
    HC_COMPONENT(Listener)
public:
    int struck = 0;
    void OnStruck(int d) { struck += d; }
    void OnFloat(float) {}
    void OnNothing() {}
    void OnObject(Ref<GameObject>) {}
    void OnAny(const Value&) {}
    // Only OnStruck is registered here. The other handlers serve as candidates for the Registers
    // checks and for the hand-built TypeBuilder further down.
    static void Describe(TypeBuilder<Listener>& t) { t.op(kStruck, &Listener::OnStruck); }
};

// A receiver registered by a plain name (as a clip event or a button binding is) that a declared message
// also has, with a parameter the declaration does not allow.
class Healer : public Component {
    HC_COMPONENT(Healer)
public:
    void Struck(float) {}
    // Compiles because a plain name carries no types to check against; the mismatch with kStruck's
    // int shows only when the type is described, and is thrown then.
    static void Describe(TypeBuilder<Healer>& t) { t.op("Struck", &Healer::Struck); }
};

// SendMessage takes a declared message only: a string (a misspelling waiting to happen) does not compile.
template <class O> concept SendsByString = requires(O* o) { o->SendMessage("Struck"); };
static_assert(!SendsByString<GameObject>);
static_assert(!std::is_convertible_v<const char*, MessageOf<int>>);

// Only an argument of a declared type compiles, with no numeric conversion.
template <const auto& M, class... A> concept Sends = requires(GameObject* o, A... a) { o->SendMessage(M, a...); };
static_assert(Sends<kStruck, int>);
// float and bool convert to int implicitly in C++, so an ordinary int parameter would have taken
// both.
static_assert(!Sends<kStruck, float> && !Sends<kStruck, bool> && !Sends<kStruck, const char*>);
static_assert(!Sends<kStruck>); // the damage is not optional
static_assert(Sends<kHit> && Sends<kHit, int> && !Sends<kHit, float>);
static_assert(!Sends<kMayGoUnheard, int>);
static_assert(Sends<kSay, const char*> && Sends<kSay, std::string> && !Sends<kSay, int>);
static_assert(Sends<kTouch, GameObject*> && Sends<kTouch, Ref<GameObject>> && !Sends<kTouch, int>);
static_assert(std::is_same_v<decltype(kStruck.Optional()), MessageOf<int>>); // still typed

// A receiver registers with a declared message only when its parameter is one of the declared types.
template <const auto& M, auto F> concept Registers = requires(TypeBuilder<Listener>& t) { t.op(M, F); };
static_assert(Registers<kStruck, &Listener::OnStruck>);
static_assert(!Registers<kStruck, &Listener::OnFloat>);
static_assert(!Registers<kStruck, &Listener::OnNothing>); // would drop the damage
static_assert(!Registers<kMayGoUnheard, &Listener::OnStruck>);
static_assert(Registers<kHit, &Listener::OnNothing> && Registers<kHit, &Listener::OnStruck>);
static_assert(Registers<kTouch, &Listener::OnObject> && !Registers<kTouch, &Listener::OnStruck>);
static_assert(Registers<kStruck, &Listener::OnAny>); // a Value takes whatever comes
} // namespace msgtest
HC_REGISTER(msgtest::Listener, eng::Component)
HC_REGISTER(msgtest::Healer, eng::Component)

class Messages : public ::testing::Test {
protected:
    // The Journal outlives a single test, so it is emptied first; the second clear drops whatever
    // creating the object and its Probe wrote.
    void SetUp() override {
        Journal().clear();
        obj = world.CreateObject("Soldier");
        p = obj->AddComponent<Probe>();
        Journal().clear();
    }
    World world;
    GameObject* obj = nullptr;
    Probe* p = nullptr;
};

TEST_F(Messages, OverloadIsChosenByArgument) {
    struct Case {
        Value arg;
        const char* op;
        const char* expect;
    };
    GameObject* other = world.CreateObject("Rock");
    // The speed is journalled as ten times the argument: 3 shows as 30, and 2.5 as 25, which
    // proves that the fraction was not cut off.
    const Case cases[] = {
        {Value(), "Hit", "p.Hit()"},
        {Value(7), "Hit", "p.Hit(7)"},
        {Value(true), "Flag", "p.Flag(true)"},
        {Value(3), "Speed", "p.Speed(30)"},        // an int widens to a float parameter
        {Value(2.5f), "Speed", "p.Speed(25)"},
        {Value(other), "Touch", "p.Touch(Rock)"},
        {Value("step 2"), "Say", "p.Say(step 2)"},
        {Value(5), "Ping", "p.Ping"},              // no parameter: the argument is ignored
        {Value(Value::List{false, 1}), "Ping", "p.Ping"},
    };
    for (const auto& c : cases) {
        Journal().clear();
        obj->SendMessageByName(c.op, c.arg);
        EXPECT_EQ(JournalText(), c.expect) << c.op << " with " << c.arg.describe();
    }
}

// What a content check asks before anything is sent: which overload a name and argument reach, if any.
TEST_F(Messages, TheTypeTellsWhichOverloadANameAndArgumentReach) {
    struct Case {
        const char* op;
        Value arg;
        bool fits;
        ArgKind param;
    };
    const Case cases[] = {
        {"Hit", Value(), true, ArgKind::None},
        {"Hit", Value(7), true, ArgKind::Int},
        {"Hit", Value("x"), true, ArgKind::None}, // the form without a parameter ignores it
        {"Speed", Value(3), true, ArgKind::Float}, // widened
        {"Flag", Value(4), false, ArgKind::None},  // an int is no bool
        {"Flag", Value(), false, ArgKind::None},
        {"RigBeAttack", Value(), false, ArgKind::None},
    };
    const TypeInfo& t = Probe::StaticType();
    for (const auto& c : cases) {
        const OpInfo* op = t.BestOp(c.op, c.arg);
        // An argument that fits nothing gives a null op; param in those rows is only a filler and
        // is not compared.
        ASSERT_EQ(op != nullptr, c.fits) << c.op << " with " << c.arg.describe();
        if (op) EXPECT_EQ(op->param, c.param) << c.op << " with " << c.arg.describe();
    }
    // And a send follows the same choice.
    obj->SendMessageByName("Hit", Value("x"));
    EXPECT_EQ(JournalText(), "p.Hit()");
}

TEST_F(Messages, EveryComponentWithTheOperationReceivesItEvenWhenDisabled) {
    auto* second = obj->AddComponent<Probe>();
    second->id = "q";
    second->SetEnabled(false);
    Journal().clear();
    obj->SendMessageByName("Hit", 3);
    EXPECT_EQ(JournalText(), "p.Hit(3),q.Hit(3)");
}

TEST_F(Messages, MismatchesAreWarningsAndMissingReceiversAreSilent) {
    obj->AddComponent<probe::IntOnly>();
    Journal().clear();
    LogCapture log;
    obj->SendMessageByName("Hit"); // Probe takes it; IntOnly has no form without an argument
    EXPECT_EQ(JournalText(), "p.Hit()");
    // Fit is judged for each component: the Probe beside it took the same message, and only
    // IntOnly is reported.
    EXPECT_EQ(log.count("fits no overload of probe.IntOnly.Hit"), 1);
    log.clear();
    obj->SendMessageByName("Flag", 4);     // int does not convert to bool
    obj->SendMessageByName("RigBeAttack"); // nobody has it: silently fine
    // One warning for two sends: it belongs to Flag, and the name nobody has adds none.
    EXPECT_EQ(log.count("[warning]"), 1);
    EXPECT_TRUE(log.contains("Flag"));
}

TEST_F(Messages, AFailingReceiverIsContainedAndTheSenderGoesOn) {
    LogCapture log;
    // The exception thrown in the receiver ends inside the send and turns into a log line, so the
    // next statement is reached and the Hit delivered.
    obj->SendMessageByName("Fail");
    obj->SendMessageByName("Hit", 1);
    EXPECT_EQ(JournalText(), "p.Hit(1)");
    EXPECT_TRUE(log.contains("message Fail failed on /Soldier (probe.Probe): Fail called"));
}

TEST_F(Messages, DelayedCallsRunOnSimulationTimeWhileHiddenAndStopWithDestruction) {
    world.Step();
    p->Invoke("Ping", 0.5f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    obj->SetActive(false); // hidden: delayed calls keep running
    // 14 frames are 0.467 s, short of the 0.5 s delay; the 15th reaches it.
    world.Step(14);
    EXPECT_EQ(JournalText().find("p.Ping"), std::string::npos);
    world.Step();
    EXPECT_NE(JournalText().find("p.Ping"), std::string::npos);
    EXPECT_FALSE(p->IsInvoking("Ping"));

    Journal().clear();
    p->Invoke("Ping", 1.f);
    // With a time scale of 0, sixty frames add no simulation time, so the call stays pending
    // instead of falling due after 30.
    world.SetTimeScale(0);
    world.Step(60); // frozen
    EXPECT_TRUE(p->IsInvoking("Ping"));
    world.SetTimeScale(1);
    world.Destroy(obj);
    // 40 frames are 1.33 s, beyond the 1 s delay, so the call would have come if destroying the
    // object had not dropped it.
    world.Step(40);
    EXPECT_EQ(JournalText().find("p.Ping"), std::string::npos);
}

TEST_F(Messages, CancelByNameAndReschedule) {
    world.Step();
    p->Invoke("Ping", 0.2f);
    p->Invoke("Hit", 0.2f);
    // Cancels only the Ping pending at this moment: Hit keeps its 0.2 s, and the Ping added next
    // has its own 2 s.
    p->CancelInvoke("Ping");
    p->Invoke("Ping", 2.f);
    world.Step(10);
    // 10 frames are 0.33 s: Hit has come, Ping has not. p.start is from the first step, as the
    // Journal was not cleared after it.
    EXPECT_EQ(JournalText(), "p.start,p.Hit()");
    // 61 frames in all are 2.03 s, just past the new Ping's 2 s.
    world.Step(51);
    EXPECT_EQ(Journal().back(), "p.Ping");
}

TEST_F(Messages, RepeatingCallsAndUnknownNames) {
    world.Step();
    Journal().clear();
    p->InvokeRepeating("Ping", 0.1f, 0.1f);
    // 31 frames are 1.03 s, which covers the calls due at 0.1, 0.2 and so on to 1.0, ten in all,
    // and stops short of the one at 1.1.
    world.Step(31);
    int pings = 0;
    for (auto& s : Journal()) pings += s == "p.Ping";
    EXPECT_EQ(pings, 10);
    p->CancelInvoke();
    LogCapture log;
    p->Invoke("Nope", 0);
    world.Step(2);
    EXPECT_TRUE(log.contains("delayed call \"Nope\""));
}

TEST_F(Messages, DeclaredMessagesReachTheirReceiversAndADebugBuildWarnsOncePerNameWhenNobodyTakesOne) {
    using namespace msgtest;
    auto* l = obj->AddComponent<Listener>();
    LogCapture log;
    obj->SendMessage(kStruck, 4);
    obj->SendMessage(kHit, 2);
    obj->SendMessage(kSay, "step 2");
    obj->SendMessage(kTouch, Ref<GameObject>(obj));
    EXPECT_EQ(l->struck, 4);
    EXPECT_EQ(JournalText(), "p.Hit(2),p.Say(step 2),p.Touch(Soldier)");
    GameObject* rock = world.CreateObject("Rock");
    // Three unheard sends on two objects share one name and give one warning, which names Rock,
    // the first of them.
    rock->SendMessage(kNobodyTakesIt);
    rock->SendMessage(kNobodyTakesIt, 3);
    obj->SendMessage(kNobodyTakesIt);
    rock->SendMessage(kMayGoUnheard);
    rock->SendMessage(kStruck.Optional(), 1);
    EXPECT_EQ(rock->SendMessageByName("Struck"), 0); // by name (content): no warning either
#ifdef NDEBUG
    EXPECT_EQ(log.count("found no receiver"), 0);
#else
    EXPECT_EQ(log.count("found no receiver"), 1);
    EXPECT_TRUE(log.contains("message \"NobodyTakesIt\" found no receiver on /Rock"));
#endif
}

TEST(MessageDeclarations, AReceiverRegisteredByNameMustTakeOneOfTheDeclaredArgumentTypes) {
    using namespace msgtest;
    struct Case {
        const char* what;
        std::function<void(TypeBuilder<Listener>&)> registers;
        const char* refusal; // nullptr: accepted
    };
    const Case cases[] = {
        {"as declared", [](auto& t) { t.op("Struck", &Listener::OnStruck); }, nullptr},
        {"one of two", [](auto& t) { t.op("Hit", &Listener::OnNothing); }, nullptr},
        {"any argument", [](auto& t) { t.op("Struck", &Listener::OnAny); }, nullptr},
        {"not a declared name", [](auto& t) { t.op("Struck2", &Listener::OnFloat); }, nullptr},
        {"other type", [](auto& t) { t.op("Struck", &Listener::OnFloat); },
         "cannot register msgtest.Listener.Struck taking float: message \"Struck\" is declared with int"},
        {"drops the argument", [](auto& t) { t.op("Struck", &Listener::OnNothing); },
         "cannot register msgtest.Listener.Struck taking no argument: message \"Struck\" is declared with int"},
        {"none of two", [](auto& t) { t.op("Hit", &Listener::OnFloat); },
         "message \"Hit\" is declared with no argument or int"},
        {"declared twice", [](auto& t) { t.op("Twice", &Listener::OnStruck); },
         "cannot register msgtest.Listener.Twice: message \"Twice\" is declared with int and again with float"},
    };
    for (const auto& c : cases) {
        // A fresh TypeInfo for each case keeps the ops of one from being counted in the next; its
        // name is set by hand because the refusal text quotes it.
        TypeInfo info;
        info.name = "msgtest.Listener";
        TypeBuilder<Listener> t(info);
        std::string error;
        try {
            c.registers(t);
        } catch (const GameError& e) {
            error = e.what();
        }
        if (c.refusal) {
            // Searched for as a part, since the "none of two" row gives only the end of the text.
            // The empty ops list shows that a refusal leaves nothing half registered.
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.what << ": " << error;
            EXPECT_TRUE(info.ops.empty()) << c.what;
        } else {
            EXPECT_EQ(error, "") << c.what;
            EXPECT_EQ(info.ops.size(), 1u) << c.what;
        }
    }
}

TEST(MessageDeclarations, AComponentWithAMisfitReceiverIsRefusedWhenItsTypeIsDescribed) {
    try {
        msgtest::Healer::StaticType();
        FAIL() << "registered";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "cannot register msgtest.Healer.Struck taking float: message \"Struck\" is declared with int");
    }
}
