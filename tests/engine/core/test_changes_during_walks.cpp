// Lists the engine walks (frame hooks, an object's components) changed by what they call, while they call.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Callbacks.h"

using namespace eng;
using probe::Journal;
using probe::JournalText;
using probe::Probe;

namespace walkcase {
// Adds components to its own object as it is told of a pause and as it is destroyed.
class Adder : public Component {
    HC_COMPONENT(Adder)
public:
    void OnApplicationPause(bool) override { addProbes("paused"); }
    void OnDestroy() override { addProbes("late"); }
    void addProbes(const std::string& id) {
        for (int i = 0; i < 16; ++i) gameObject()->AddComponent<Probe>()->id = id;
    }
};
} // namespace walkcase
HC_REGISTER(walkcase::Adder, eng::Component)

namespace {

// A callback that removes itself and one not reached yet, and adds enough to move the list in memory:
// the added ones run from the next walk on, the removed ones never again.
template <class... A> void ChangeDuringWalk(CallbackList<A...>& list, const std::function<void()>& walk) {
    int self = 0, later = 0, ran = 0, added = 0, laterRan = 0;
    self = list.Add([&](A...) {
        ++ran;
        list.Remove(self);
        list.Remove(later);
        for (int i = 0; i < 64; ++i) list.Add([&](A...) { ++added; });
    });
    later = list.Add([&](A...) { ++laterRan; });
    const int before = list.size();
    walk();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(laterRan, 0);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(list.size(), before - 2 + 64);
    walk();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(added, 64);
    list.Clear(); // the callbacks hold this frame's locals
}

TEST(ChangesDuringWalks, EveryFrameHookListTakesAdditionsAndRemovalsFromItsOwnHooks) {
    World w;
    FrameHooks& h = w.hooks();
    auto frame = [&] { w.Step(); };
    auto destroyOne = [&] {
        w.Destroy(w.CreateObject("Gone"));
        w.Step();
    };
    {
        SCOPED_TRACE("beforeFrame");
        ChangeDuringWalk(h.beforeFrame, frame);
    }
    {
        SCOPED_TRACE("physicsStep");
        w.time().fixedDeltaTime = w.time().frameTime; // one step a frame
        ChangeDuringWalk(h.physicsStep, frame);
    }
    {
        SCOPED_TRACE("afterUpdate");
        ChangeDuringWalk(h.afterUpdate, frame);
    }
    {
        SCOPED_TRACE("afterLateUpdate");
        ChangeDuringWalk(h.afterLateUpdate, frame);
    }
    {
        SCOPED_TRACE("objectDestroyed");
        ChangeDuringWalk(h.objectDestroyed, destroyOne);
    }
}

TEST(ChangesDuringWalks, AHookAddedFirstDuringAWalkLeadsFromTheNextAndNestedWalksSettleAtTheOuterEnd) {
    CallbackList<> list;
    std::string seen;
    bool nested = false;
    list.Add([&] {
        seen += "a";
        if (!nested) {
            nested = true;
            list(); // a walk inside the walk: sees the same list
            list.AddFirst([&] { seen += "f"; });
        }
    });
    list.Add([&] { seen += "b"; });
    list();
    EXPECT_EQ(seen, "aabb");
    seen.clear();
    list();
    EXPECT_EQ(seen, "fab");
}

TEST(ChangesDuringWalks, ACallbackMayDestroyTheListItIsOnEvenInANestedWalk) {
    auto* list = new CallbackList<>;
    int after = 0;
    bool nested = false;
    list->Add([&] {
        if (!nested) {
            nested = true;
            (*list)(); // the inner walk destroys the list: both walks end there
            return;
        }
        delete list;
    });
    list->Add([&] { ++after; });
    (*list)();
    EXPECT_EQ(after, 0);
}

TEST(ChangesDuringWalks, ComponentsAddedWhileTheirObjectIsPausedOrDestroyedAreSafeAndGoWithIt) {
    World w;
    auto* o = w.CreateObject("A");
    o->AddComponent<walkcase::Adder>();
    w.Step();
    w.SendApplicationPause(true); // the added ones are not told of this pause
    EXPECT_EQ(JournalText().find(".pause"), std::string::npos);
    EXPECT_EQ(o->GetComponents<Probe>().size(), 16u);
    Journal().clear();
    w.Destroy(o);
    w.Step();
    EXPECT_FALSE(w.Find("A"));
    // The sixteen from the pause are told they go; those made in the destruction were never shown.
    int destroyed = 0;
    for (auto& s : Journal()) destroyed += s == "paused.destroy";
    EXPECT_EQ(destroyed, 16);
    EXPECT_EQ(JournalText().find("late.awake"), std::string::npos);
}

} // namespace
