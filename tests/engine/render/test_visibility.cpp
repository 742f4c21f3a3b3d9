/*
 * Checks when renderers count as seen and who is told about it. Visibility is worked out during a
 * frame from the enabled cameras, so the tests move or switch things, run Frames and then read
 * isVisible() or the recorded events. Listeners hear changes, not states: one on the renderer's
 * own object follows that renderer, and one on a root above follows its parts taken together. The
 * last test looks at the list of renderers itself as objects are destroyed and added.
 */
#include "RenderTest.h"

namespace eng::test {
namespace {

// Records both kinds of callback in separate lists, so a test can tell an event of the object's
// own renderer from one of the parts below it, and can check order and repeats as well.
struct Watcher : Component, VisibilityListener, HierarchyVisibilityListener {
    HC_COMPONENT(Watcher)
public:
    std::vector<std::string> events, subtree;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
    void OnHierarchyBecameVisible() override { subtree.push_back("visible"); }
    void OnHierarchyBecameInvisible() override { subtree.push_back("invisible"); }
};

TEST(Visibility, StartsInvisibleAndFollowsTheCameras) {
    TestWorld t;
    Camera* cam = MakeCamera(t);
    MeshRenderer* r = MakeMesh(t, "Box", "box", {0, 0, 0});
    auto* w = r->gameObject()->AddComponent<Watcher>();
    EXPECT_FALSE(r->isVisible());
    t.Frames(1);
    EXPECT_TRUE(r->isVisible());
    t.Frames(2);
    // Three frames in view have given a single event, since staying visible is not reported again.
    EXPECT_EQ(w->events, std::vector<std::string>{"visible"});

    cam->transform().SetEulerAngles({0, 180, 0}); // looks away
    t.Frames(1);
    EXPECT_FALSE(r->isVisible());
    // Any camera counts.
    t.Make("Side")->AddComponent<Camera>()->transform().SetPosition({0, 0, 10});
    t.Frames(1);
    EXPECT_FALSE(r->isVisible()); // looks along +z, away from the box
    cam->transform().SetEulerAngles({0, 0, 0});
    t.Frames(1);
    EXPECT_EQ(w->events, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST(Visibility, RendererOffOrLayerCulledIsInvisible) {
    TestWorld t;
    Camera* cam = MakeCamera(t);
    MeshRenderer* r = MakeMesh(t, "Box", "box", {0, 0, 0});
    t.Frames(1);
    ASSERT_TRUE(r->isVisible());
    r->SetEnabled(false);
    t.Frames(1);
    EXPECT_FALSE(r->isVisible());
    r->SetEnabled(true);
    r->gameObject()->SetLayer(5);
    // Every bit but the one for layer 5. The renderer is on again by now, so the mask alone keeps
    // it out of sight.
    cam->cullingMask = ~(1 << 5);
    t.Frames(1);
    EXPECT_FALSE(r->isVisible());
}

TEST(Visibility, FaultInACallbackIsContained) {
    struct Throws : Component, VisibilityListener {
        void OnBecameVisible() override { throw GameError("boom"); }
    };
    TestWorld t;
    MakeCamera(t);
    MeshRenderer* a = MakeMesh(t, "A", "box", {0, 0, 0});
    MeshRenderer* b = MakeMesh(t, "B", "box", {1, 0, 0});
    a->gameObject()->AddComponent<Throws>();
    // The callback on A throws during this frame. B must still be marked visible in the same pass,
    // and the message must reach the log instead of leaving Frames as an exception.
    t.Frames(1);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(t.log.contains("boom"));
}

TEST(Visibility, RootHearsItsPartsAsOne) {
    TestWorld t;
    Camera* cam = MakeCamera(t);
    GameObject* root = t.Make("Character");
    auto* w = root->AddComponent<Watcher>();
    GameObject* bone = t.Make("Hips", root);
    MeshRenderer* left = MakeMesh(t, "Left", "box", {-0.3f, 0, 0});
    MeshRenderer* right = MakeMesh(t, "Right", "box", {0.3f, 0, 0});
    left->transform().SetParent(&bone->transform());
    right->transform().SetParent(&bone->transform());
    t.Frames(2);
    EXPECT_EQ(w->subtree, std::vector<std::string>{"visible"}) << "two parts seen: one event";
    EXPECT_TRUE(w->hierarchyVisible());
    EXPECT_TRUE(w->events.empty()) << "the per-renderer callback stays with the part's own object";

    // The right part is still in view, so the root's state does not change and no event is added.
    left->SetEnabled(false); // one part still seen
    t.Frames(1);
    EXPECT_EQ(w->subtree.size(), 1u);
    cam->transform().SetEulerAngles({0, 180, 0});
    t.Frames(1);
    EXPECT_EQ(w->subtree, (std::vector<std::string>{"visible", "invisible"}));
    // Switched on while the camera still looks away, so both parts come into view in the same
    // frame and the root must hear it once.
    left->SetEnabled(true);
    cam->transform().SetEulerAngles({0, 0, 0});
    t.Frames(1);
    EXPECT_EQ(w->subtree, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

// Renderers that leave (in any order, in numbers that pack the list and in numbers that do not) leave
// the others in the order they joined; one that leaves after a packing takes itself out, not another.
TEST(Visibility, RenderersLeaveInAnyOrderAndTheRestKeepTheirOrder) {
    TestWorld t;
    MakeCamera(t);
    std::vector<Renderer*> all;
    for (int i = 0; i < 12; ++i) all.push_back(MakeMesh(t, "Box" + std::to_string(i), "box", {0, 0, 0}));
    // The list can hold null entries where a renderer has left and the list has not been packed
    // yet, so whoever walks it has to skip them, as this does.
    auto live = [&] {
        std::vector<Renderer*> out;
        for (Renderer* r : RenderWorld::Of(t.world()).renderers())
            if (r) out.push_back(r);
        return out;
    };
    std::vector<Renderer*> want = all;
    // The first, the last and one from the middle: 3 of 12 gone.
    for (int i : {0, 11, 5}) { // too few to pack
        t.world().Destroy(all[size_t(i)]->gameObject());
        std::erase(want, all[size_t(i)]);
    }
    t.Frames(1);
    EXPECT_EQ(live(), want);
    // Seven of the 12 are gone after this, leaving 6 to 10 in that order.
    for (int i : {1, 2, 3, 4}) { // packs the list
        t.world().Destroy(all[size_t(i)]->gameObject());
        std::erase(want, all[size_t(i)]);
    }
    t.Frames(1);
    EXPECT_EQ(live(), want);
    want.push_back(MakeMesh(t, "Late", "box", {0, 0, 0}));
    // Packing has moved this renderer from place 8 to place 2. If it left by its old place, it
    // would miss its own entry, so this shows that its stored place is kept up to date. What
    // remains is 6, 7, 9, 10 and the late one.
    t.world().Destroy(all[8]->gameObject());
    std::erase(want, all[8]);
    t.Frames(1);
    EXPECT_EQ(live(), want);
    for (Renderer* r : want) EXPECT_TRUE(r->isVisible()) << r->gameObject()->name();
}

} // namespace
} // namespace eng::test

// Stands outside the namespaces, so it uses full names. Watcher is in an unnamed namespace, which
// the qualified name can reach only from within the same source file.
HC_REGISTER(eng::test::Watcher, eng::Component)
