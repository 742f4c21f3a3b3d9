// Component lookups by type answer what dynamic_cast answers, from the first lookup of a class on: through
// a base class, an interface at an offset or behind a virtual base, an unregistered subclass, copies,
// components added and removed between lookups, a class looked at while one of its own is torn down, and
// lookups from several threads at once.
#include <gtest/gtest.h>

#include <thread>

#include "Probe.h"

using namespace eng;
using probe::Probe;
using probe::SubProbe;

namespace castcase {

struct Marked { // an interface with data, so that a wrongly adjusted pointer reads the wrong thing
    virtual ~Marked() = default;
    int mark = 7;
    virtual int Mark() const { return mark; }
};
struct Shared {
    virtual ~Shared() = default;
    int shared = 11;
};
struct ViaLeft : virtual Shared {
    int left = 1;
};
struct ViaRight : virtual Shared {
    int right = 2;
};

// The interface ahead of Component: the interface lies before the component in memory.
class MarkedFirst : public Marked, public Component {
    HC_COMPONENT(MarkedFirst)
};
// The interface after Component, and one reached through two paths to a virtual base.
class MarkedAfter : public Component, public ViaLeft, public ViaRight, public Marked {
    HC_COMPONENT(MarkedAfter)
};
// Not described: its type() is Probe's, yet it is a class of its own to dynamic_cast.
class LocalProbe : public Probe, public Marked {};
// Asks for itself while being torn down, when its class reads as the base under destruction.
class AsksOnTeardown : public Component {
public:
    ~AsksOnTeardown() override { seenWhileTornDown = ComponentCast<Marked>(this); }
    static inline Marked* seenWhileTornDown = reinterpret_cast<Marked*>(1);
};
class MarkedAsker : public AsksOnTeardown, public Marked {};

} // namespace castcase

HC_REGISTER(castcase::MarkedFirst, eng::Component)
HC_REGISTER(castcase::MarkedAfter, eng::Component)

namespace {

using namespace castcase;

// Every lookup type against one component: first lookup, again from the table, and the same on a second
// component of the same class elsewhere.
template <class T> void ExpectSameAsDynamicCast(Component* a, Component* b, const char* what) {
    SCOPED_TRACE(what);
    for (Component* c : {a, b, a}) {
        T* want = dynamic_cast<T*>(c);
        EXPECT_EQ(ComponentCast<T>(c), want);
        EXPECT_EQ(c->gameObject()->GetComponent<T>(), want);
    }
}

struct ComponentCasts : ::testing::Test {
    World world;
    // Two objects carrying one of each class, in different orders.
    template <class C> std::pair<Component*, Component*> Pair() {
        return {world.CreateObject("A")->AddComponent<C>(), world.CreateObject("B")->AddComponent<C>()};
    }
};

TEST_F(ComponentCasts, AnswerAsDynamicCastForEveryClassAndLookupType) {
    struct Case {
        const char* name;
        std::pair<Component*, Component*> components;
    };
    std::vector<Case> cases = {
        {"Probe", Pair<Probe>()},
        {"SubProbe (through a base class)", Pair<SubProbe>()},
        {"LocalProbe (unregistered subclass)", Pair<LocalProbe>()},
        {"MarkedFirst (interface ahead)", Pair<MarkedFirst>()},
        {"MarkedAfter (interfaces after, virtual base)", Pair<MarkedAfter>()},
    };
    for (auto& [name, c] : cases) {
        SCOPED_TRACE(name);
        ExpectSameAsDynamicCast<Probe>(c.first, c.second, "Probe");
        ExpectSameAsDynamicCast<SubProbe>(c.first, c.second, "SubProbe");
        ExpectSameAsDynamicCast<LocalProbe>(c.first, c.second, "LocalProbe");
        ExpectSameAsDynamicCast<Marked>(c.first, c.second, "Marked");
        ExpectSameAsDynamicCast<const Marked>(c.first, c.second, "const Marked");
        ExpectSameAsDynamicCast<Shared>(c.first, c.second, "Shared");
        ExpectSameAsDynamicCast<ViaRight>(c.first, c.second, "ViaRight");
        ExpectSameAsDynamicCast<Component>(c.first, c.second, "Component");
    }
    // The adjusted pointers reach the right data.
    auto [first, after] = std::pair{cases[3].components.first, cases[4].components.first};
    static_cast<MarkedFirst*>(first)->mark = 21;
    static_cast<MarkedAfter*>(after)->mark = 22;
    EXPECT_EQ(first->gameObject()->GetComponent<Marked>()->Mark(), 21);
    EXPECT_EQ(after->gameObject()->GetComponent<Marked>()->Mark(), 22);
    EXPECT_EQ(after->gameObject()->GetComponent<Shared>()->shared, 11);
    EXPECT_EQ(after->gameObject()->GetComponent<ViaRight>()->right, 2);
}

TEST_F(ComponentCasts, MixedObjectListsEachMatchInOrderAndFollowsAddAndRemove) {
    auto* o = world.CreateObject("Mixed");
    auto* p = o->AddComponent<Probe>();
    auto* mf = o->AddComponent<MarkedFirst>();
    auto* sub = o->AddComponent<SubProbe>();
    auto* ma = o->AddComponent<MarkedAfter>();
    world.Step();
    EXPECT_EQ(o->GetComponents<Marked>(), (std::vector<Marked*>{mf, ma}));
    EXPECT_EQ(o->GetComponents<Probe>(), (std::vector<Probe*>{p, sub}));
    EXPECT_EQ(o->GetComponent<SubProbe>(), sub);

    // Removed: gone once the removal is done; a component added in its place is found at once.
    world.Destroy(mf);
    world.Destroy(sub);
    world.Step();
    auto* local = o->AddComponent<LocalProbe>();
    EXPECT_EQ(o->GetComponents<Marked>(), (std::vector<Marked*>{ma, local}));
    EXPECT_EQ(o->GetComponents<Probe>(), (std::vector<Probe*>{p, local}));
    EXPECT_EQ(o->GetComponent<SubProbe>(), nullptr);

    // A copy's components answer for themselves.
    GameObject* copy = world.Instantiate(*o);
    Marked* copied = copy->GetComponent<Marked>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, static_cast<Marked*>(ma));
    EXPECT_EQ(copied, dynamic_cast<Marked*>(copy->GetComponent<MarkedAfter>()));
}

TEST_F(ComponentCasts, LookupDuringTeardownDoesNotStickToTheClass) {
    // The first lookup of Marked on this class happens inside the base's destructor, where dynamic_cast
    // rightly finds no Marked; a live one must still be found afterwards.
    auto* dying = world.CreateObject("Dying");
    dying->AddComponent<MarkedAsker>();
    world.Destroy(dying);
    world.Step();
    EXPECT_EQ(AsksOnTeardown::seenWhileTornDown, nullptr);
    auto* live = world.CreateObject("Live")->AddComponent<MarkedAsker>();
    EXPECT_EQ(ComponentCast<Marked>(live), static_cast<Marked*>(live));
}

TEST_F(ComponentCasts, ManyThreadsLearningAtOnceAgreeWithDynamicCast) {
    std::vector<Component*> comps;
    for (int i = 0; i < 8; ++i) {
        comps.push_back(Pair<MarkedAfter>().first);
        comps.push_back(Pair<LocalProbe>().first);
        comps.push_back(Pair<SubProbe>().first);
    }
    std::vector<int> wrong(6, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round)
                for (Component* c : comps) {
                    wrong[t] += ComponentCast<Marked>(c) != dynamic_cast<Marked*>(c);
                    wrong[t] += ComponentCast<ViaLeft>(c) != dynamic_cast<ViaLeft*>(c);
                    wrong[t] += ComponentCast<Probe>(c) != dynamic_cast<Probe*>(c);
                }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong, std::vector<int>(6, 0));
}

TEST(ComponentCastsAlone, AComponentOnNoObjectFallsBackToDynamicCast) {
    MarkedAfter loose;
    EXPECT_EQ(ComponentCast<Marked>(&loose), static_cast<Marked*>(&loose));
    EXPECT_EQ(ComponentCast<Probe>(&loose), nullptr);
    EXPECT_EQ(ComponentCast<Marked>(static_cast<Component*>(nullptr)), nullptr);
}

} // namespace
