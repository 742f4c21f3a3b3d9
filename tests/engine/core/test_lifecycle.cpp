/*
 * Steps a World by hand and checks which component callbacks run, in what order and in which
 * frame. Probe components write their callbacks to a shared journal, and the tests compare its
 * text or read the probes' counters. Awake and enable run as soon as an object is shown, start
 * waits for the next Step, and destruction is finished at the end of a frame. The Lookups tests
 * build their own World and check searches by name, tag, type and position in the tree.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/base/Log.h"

using namespace eng;
using probe::Journal;
using probe::JournalText;
using probe::Probe;

class Lifecycle : public ::testing::Test {
protected:
    // googletest builds a new fixture, and with it a new World, for every test, but the journal
    // lives outside it and would carry entries over.
    void SetUp() override { Journal().clear(); }
    World world;
};

TEST_F(Lifecycle, FirstAppearanceRunsCreationShowThenFirstActivation) {
    auto* o = world.CreateObject("A");
    auto* p = o->AddComponent<Probe>();
    EXPECT_EQ(JournalText(), "p.awake,p.enable"); // creation runs inside AddComponent
    // The first frame runs Start and then, still in the same frame, one Update and one LateUpdate.
    world.Step();
    EXPECT_EQ(JournalText(), "p.awake,p.enable,p.start");
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(p->lateUpdates, 1);
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButWaitsForEnableToStart) {
    auto* o = world.CreateObject("A");
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>();
    p->SetEnabled(false);
    world.Step();
    EXPECT_EQ(JournalText(), ""); // hidden object: not even created yet
    // Showing the object creates the component even though it is disabled; only enable and start
    // are held back until SetEnabled(true).
    o->SetActive(true);
    EXPECT_EQ(JournalText(), "p.awake");
    world.Step(2);
    EXPECT_EQ(p->updates, 0);
    p->SetEnabled(true);
    world.Step();
    EXPECT_EQ(JournalText(), "p.awake,p.enable,p.start");
    EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, HidingAParentHidesTheSubtree) {
    auto* parent = world.CreateObject("P");
    auto* child = world.CreateObject("C", parent);
    auto* p = child->AddComponent<Probe>();
    world.Step();
    Journal().clear();
    parent->SetActive(false);
    // The child's own flag stays set while its parent is hidden, which is what lets it reappear
    // when the parent is shown again.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(JournalText(), "p.disable");
    int before = p->updates;
    world.Step(3);
    EXPECT_EQ(p->updates, before);
    parent->SetActive(true);
    EXPECT_EQ(JournalText(), "p.disable,p.enable"); // each show runs OnEnable again, Start only once
    world.Step();
    EXPECT_EQ(p->updates, before + 1);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadDestroyed) {
    auto* parent = world.CreateObject("P");
    auto* child = world.CreateObject("C", parent);
    auto* p = child->AddComponent<Probe>();
    world.Step();
    Journal().clear();
    Ref<GameObject> hp(parent), hc(child);
    Ref<Probe> rp(p);
    // Only the parent is named here, yet the child and its component must go with it.
    world.Destroy(parent);
    EXPECT_TRUE(hc.alive()); // still there until the frame ends
    world.Step();
    EXPECT_FALSE(hp.alive());
    EXPECT_FALSE(hc.alive());
    EXPECT_FALSE(rp);
    EXPECT_EQ(JournalText(), "p.disable,p.destroy");
    // Going through a handle to a destroyed component throws instead of touching an object that is
    // gone.
    EXPECT_THROW(rp->Ping(), GameError);
    EXPECT_EQ(world.Find("C"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyRunsOnSimulationTime) {
    auto* o = world.CreateObject("A");
    Ref<GameObject> h(o);
    world.Destroy(o, 0.5f);
    // 30 steps make one second, so 14 steps reach about 0.467 s and the 15th reaches the 0.5 s
    // delay.
    world.Step(14);
    EXPECT_TRUE(h.alive());
    world.Step();
    EXPECT_FALSE(h.alive());
}

TEST_F(Lifecycle, FixedStepsFollowSimulationTimeAndStopAtTimeScaleZero) {
    auto* p = world.CreateObject("A")->AddComponent<Probe>();
    world.Step(30); // one second: 50 steps of 0.02 s
    // The tolerance of one allows for rounding in the summed frame times, which can put the last
    // fixed step just before or just after the one-second mark.
    EXPECT_NEAR(p->fixedUpdates, 50, 1);
    int fixed = p->fixedUpdates, updates = p->updates;
    world.SetTimeScale(0);
    world.Step(10);
    EXPECT_EQ(p->fixedUpdates, fixed);
    EXPECT_EQ(p->updates, updates + 10); // per-frame calls go on while paused
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.f);
}

TEST_F(Lifecycle, AFailingUpdateIsLoggedWithThePathAndTheFrameGoesOn) {
    auto* a = world.CreateObject("Bad")->AddComponent<Probe>();
    auto* b = world.CreateObject("Good")->AddComponent<Probe>();
    a->throwInUpdate = true;
    // The capture has to exist before the frames run, or the failure would be logged without it.
    LogCapture log;
    world.Step(2);
    EXPECT_EQ(b->updates, 2);
    // A component that threw is not switched off: its Update is called again in the second frame.
    EXPECT_EQ(a->updates, 2);
    EXPECT_TRUE(log.contains("Update failed on /Bad (probe.Probe): boom"));
}

TEST_F(Lifecycle, AppPauseAndQuitReachComponentsOfShownObjects) {
    world.CreateObject("A")->AddComponent<Probe>();
    auto* hidden = world.CreateObject("H");
    hidden->AddComponent<Probe>()->id = "h";
    hidden->SetActive(false);
    // Both probes were created while their objects were shown, so this drops their awake and
    // enable entries. The hidden one writes with the id h, and its absence below shows that it was
    // passed over.
    Journal().clear();
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    EXPECT_EQ(JournalText(), "p.pause,p.resume,p.quit");
}

TEST_F(Lifecycle, RemovingAComponentRunsDisableAndDestroy) {
    auto* o = world.CreateObject("A");
    auto* p = o->AddComponent<Probe>();
    world.Step();
    Journal().clear();
    world.Destroy(p);
    // Removal waits for the end of the frame, so the component can still be found until Step has
    // run.
    EXPECT_EQ(o->GetComponent<Probe>(), p);
    world.Step();
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(JournalText(), "p.disable,p.destroy");
}

TEST(Lookups, GlobalFindSeesShownObjectsOnlyChildPathSeesHidden) {
    World world;
    auto* canvas = world.CreateObject("Maincanvas");
    auto* panel = world.CreateObject("Panel", canvas);
    auto* popup = world.CreateObject("Pop up (1)", panel);
    popup->SetTag("Enemy");
    popup->SetActive(false);
    auto* e1 = world.CreateObject("E1");
    e1->SetTag("Enemy");
    EXPECT_EQ(world.Find("Pop up (1)"), nullptr);
    // A path is followed from the transform it is called on and passes through hidden objects,
    // unlike the global search above.
    EXPECT_EQ(canvas->transform().Find("Panel/Pop up (1)"), &popup->transform());
    EXPECT_EQ(world.Find("Maincanvas/Panel"), panel);
    EXPECT_EQ(world.FindGameObjectsWithTag("Enemy"), std::vector<GameObject*>{e1});
    EXPECT_EQ(world.FindWithTag("Enemy"), e1);
    // A missing path gives null, while a child index out of range throws.
    EXPECT_EQ(canvas->transform().Find("Panel/Nope"), nullptr);
    EXPECT_THROW(panel->transform().GetChild(3), GameError);
    EXPECT_EQ(popup->path(), "/Maincanvas/Panel/Pop up (1)");
}

TEST(Lookups, ComponentsByTypeBaseTypeAndInChildren) {
    World world;
    auto* root = world.CreateObject("R");
    auto* child = world.CreateObject("C", root);
    auto* hidden = world.CreateObject("H", root);
    hidden->SetActive(false);
    auto* sub = child->AddComponent<probe::SubProbe>();
    hidden->AddComponent<Probe>();
    // The root has no component of its own, so the search must go down to the child and accept
    // SubProbe as a Probe.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), sub); // by base type
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    // Passing true includes components on hidden objects, which are left out by default.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<probe::SubProbe>(), sub);
    // The search upwards starts at the object itself, so the child finds its own component.
    EXPECT_EQ(child->GetComponentInParent<Probe>(), sub);
}

TEST(Lookups, LayerRecursionAndSiblingIndex) {
    World world;
    auto* r = world.CreateObject("R");
    auto* a = world.CreateObject("A", r);
    auto* b = world.CreateObject("B", r);
    auto* bb = world.CreateObject("BB", b);
    r->SetLayerRecursively(10);
    EXPECT_EQ(bb->layer(), 10);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    // Sibling indices start at 0; moving B to the front pushes A from 0 to 1.
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(r->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    EXPECT_THROW(r->SetLayer(32), GameError);
}
