// The visibility pass culls a character's parts as one where it can; every flag and every callback must
// still be the one the renderer-by-renderer test gives, frame after frame, whatever moves, scales, mirrors,
// hides or changes hands.
#include <functional>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "engine/anim/Model.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/render/Camera.h"
#include "kit/TestWorld.h"

using namespace eng;

namespace culling {

struct CullWatch : Component, VisibilityListener, HierarchyVisibilityListener {
    HC_COMPONENT(CullWatch)
public:
    int shown = 0, hidden = 0, subtreeShown = 0, subtreeHidden = 0;
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
    void OnHierarchyBecameVisible() override { ++subtreeShown; }
    void OnHierarchyBecameInvisible() override { ++subtreeHidden; }
};

const char* kModel = R"({"parts": [
    {"bone": "Hips", "size": [0.36, 0.2, 0.24]},
    {"bone": "Chest", "size": [0.42, 0.5, 0.3]},
    {"bone": "Head", "primitive": "sphere", "size": [0.28, 0.3, 0.28], "offset": [0, 0.14, 0]},
    {"bone": "LeftUpperArm", "primitive": "capsule", "size": [0.12, 0.3, 0.12], "offset": [0, -0.15, 0], "rotation": [0, 0, 20]},
    {"bone": "LeftHand", "size": [0.1, 0.1, 0.1], "offset": [0, -0.05, 0]},
    {"bone": "RightLowerArm", "primitive": "cylinder", "size": [0.1, 0.28, 0.1], "offset": [0, -0.14, 0]},
    {"bone": "RightHand", "primitive": "cone", "size": [0.1, 0.6, 0.1], "offset": [0, -0.3, 0.1], "rotation": [30, 0, 0]},
    {"bone": "LeftLowerLeg", "primitive": "capsule", "size": [0.14, 0.42, 0.14], "offset": [0, -0.21, 0]},
    {"bone": "RightFoot", "size": [0.12, 0.08, 0.26], "offset": [0, -0.04, 0.08]}
]})";

} // namespace culling

HC_REGISTER(culling::CullWatch, eng::Component)

namespace {
using culling::CullWatch;
using culling::kModel;

struct Crowd {
    test::TestWorld t;
    std::mt19937 rng{1234};
    std::vector<GameObject*> heroes;
    std::vector<Camera*> cams;
    std::vector<Renderer*> all;

    float U(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    int I(int n) { return int(rng() % unsigned(n)); }

    Crowd() {
        std::string error;
        auto model = Model::Parse("crowd.json", kModel, "Crowd");
        for (int i = 0; i < 8; ++i) {
            GameObject* hero = t.Make("Hero" + std::to_string(i));
            DressCharacter(*hero, *model);
            // The skin on a child beside the rig; a bar over the head on its own branch; a listener on the
            // whole character and on one part.
            t.Make("Skin", hero)->AddComponent<SkinnedMeshRenderer>();
            GameObject* canvas = t.Make("Canvas", hero);
            canvas->transform().SetLocalPosition({0, 2.2f, 0});
            for (int k = 0; k < 2; ++k) {
                GameObject* bar = t.Make("Bar" + std::to_string(k), canvas);
                bar->transform().SetLocalScale({0.8f, 0.1f, 0.02f});
                bar->AddComponent<MeshRenderer>();
            }
            hero->AddComponent<CullWatch>();
            heroes.push_back(hero);
        }
        // Poles: straight chains with a small box at each joint, which reach as far as their bound says.
        for (int i = 0; i < 6; ++i) {
            GameObject* pole = t.Make("Pole" + std::to_string(i));
            GameObject* at = t.Make("Base", pole);
            for (int k = 0; k < 3; ++k) {
                at = t.Make("Joint" + std::to_string(k), at);
                at->transform().SetLocalPosition({0, 0.7f, 0});
                GameObject* tip = t.Make("Tip", at);
                tip->transform().SetLocalScale(glm::vec3(0.02f));
                tip->AddComponent<MeshRenderer>();
            }
            heroes.push_back(pole);
        }
        // A camera at the crowd, one beside it drawing only some layers, one behind it that starts off.
        for (int c = 0; c < 3; ++c) {
            GameObject* o = t.Make("Cam" + std::to_string(c));
            Camera* cam = o->AddComponent<Camera>();
            cam->fieldOfView = c == 1 ? 40.f : 60.f;
            cams.push_back(cam);
        }
        cams[0]->transform().SetPosition({0, 1, -12});
        cams[1]->transform().SetPosition({-8, 2, 0});
        cams[1]->transform().SetEulerAngles({0, 90, 0});
        cams[1]->cullingMask = (1 << 0) | (1 << 3);
        cams[2]->transform().SetPosition({0, 1, 14});
        cams[2]->transform().SetEulerAngles({0, 180, 0});
        cams[2]->SetEnabled(false);
        t.Frames(1);
        collect();
        for (Renderer* r : all)
            if (!r->gameObject()->GetComponent<CullWatch>() && I(3) == 0) r->gameObject()->AddComponent<CullWatch>();
    }

    void collect() {
        all.clear();
        for (GameObject* h : heroes)
            for (Renderer* r : h->GetComponentsInChildren<Renderer>(true)) all.push_back(r);
    }

    // What the renderer-by-renderer test says of r.
    bool Seen(Renderer* r) const {
        if (!r->isActiveAndEnabled()) return false;
        unsigned bit = 1u << unsigned(r->gameObject()->layer() & 31);
        for (Camera* c : cams) {
            if (!c->isActiveAndEnabled() || !(unsigned(c->cullingMask) & bit)) continue;
            Bounds b = r->worldBounds();
            if (c->frustum().Sees(b.min, b.max)) return true;
        }
        return false;
    }

    // One frame of everything that may happen to a crowd.
    void Stir(int frame) {
        for (GameObject* h : heroes) {
            Transform& t = h->transform();
            // Wander across the frustums' edges and behind the cameras.
            t.SetPosition(t.position() + glm::vec3(U(-1.5f, 1.5f), U(-0.5f, 0.5f), U(-1.5f, 1.5f)));
            if (glm::length(t.position()) > 20) t.SetPosition({U(-6, 6), 0, U(-6, 6)});
            t.SetEulerAngles({0, U(-180, 180), I(6) == 0 ? U(-40, 40) : 0});
            if (I(10) == 0) t.SetLocalScale({U(0.5f, 2), U(0.5f, 2), U(0.5f, 2)});
            if (I(12) == 0) t.SetLocalScale({-1, 1, 1}); // mirrored
            // Animation turns the bones (the poles stay straight most of the time).
            if (h->name().rfind("Pole", 0) == 0 && I(4) == 0)
                if (Transform* j = t.Find("Base/Joint0")) j->SetLocalEulerAngles({U(-90, 90), 0, U(-90, 90)});
            for (Transform* b : {t.Find("Hips"), t.Find("Hips/Spine/Chest"), t.Find("Hips/Spine/Chest/LeftUpperArm")})
                if (b) b->SetLocalEulerAngles({U(-90, 90), U(-90, 90), U(-90, 90)});
        }
        Renderer* r = all[size_t(I(int(all.size())))];
        switch (frame % 9) {
            case 0: r->SetEnabled(!r->enabled()); break;
            case 1: r->gameObject()->SetActive(!r->gameObject()->activeSelf()); break;
            case 2: r->gameObject()->SetLayer(I(2) ? 3 : 0); break;
            case 3: r->transform().SetLocalScale(r->transform().localScale() * U(0.5f, 3)); break;
            case 4: r->transform().SetLocalPosition(r->transform().localPosition() + glm::vec3(U(-1, 1), U(-1, 1), U(-1, 1))); break;
            case 5:
                if (auto* m = dynamic_cast<MeshRenderer*>(r)) m->mesh = m->mesh == "box" ? "plane" : "box";
                break;
            case 6: {
                // A part changes hands: out of its character, into another one's hand, or to no one.
                GameObject* to = heroes[size_t(I(int(heroes.size())))];
                Transform* hand = to->transform().Find("Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
                r->transform().SetParent(I(4) == 0 ? nullptr : hand, I(2) == 0);
                break;
            }
            case 7:
                if (frame % 5 == 0 && r->gameObject() != r->transform().root()->gameObject()) {
                    // Gone, with whatever it carried.
                    GameObject* gone = r->gameObject();
                    std::erase_if(all, [&](Renderer* x) { return x->transform().IsChildOf(gone->transform()); });
                    t.world().Destroy(gone);
                } else {
                    cams[2]->SetEnabled(!cams[2]->enabled());
                }
                break;
            case 8:
                cams[size_t(I(2))]->transform().SetEulerAngles({U(-20, 20), U(-30, 30) + (I(2) ? 0 : 90), 0});
                break;
        }
    }
};

TEST(GroupedCulling, FlagsAndCallbacksAreThoseOfTheRendererByRendererTest) {
    Crowd c;
    std::vector<Renderer*>& all = c.all;
    std::map<Renderer*, bool> was;
    std::map<Component*, std::pair<int, int>> heard; // expected OnBecameVisible / OnBecameInvisible per listener
    for (Renderer* r : all) {
        was[r] = r->isVisible();
        if (auto* l = r->gameObject()->GetComponent<CullWatch>()) heard[l] = {l->shown, l->hidden};
    }
    int seen = 0, unseen = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        c.Stir(frame);
        std::set<GameObject*> alive;
        for (Renderer* r : all) alive.insert(r->gameObject());
        std::erase_if(heard, [&](auto& e) { return !alive.count(e.first->gameObject()); });
        c.t.Frames(1);
        for (Renderer* r : all) {
            const bool want = c.Seen(r);
            ASSERT_EQ(r->isVisible(), want) << "frame " << frame << ": " << r->describe();
            (want ? seen : unseen)++;
            if (want != was[r])
                if (auto* l = r->gameObject()->GetComponent<CullWatch>(); l && l->isActiveAndEnabled())
                    (want ? heard[l].first : heard[l].second)++;
            was[r] = want;
        }
        for (auto& [l, n] : heard) {
            auto* counter = static_cast<CullWatch*>(l);
            ASSERT_EQ(counter->shown, n.first) << "frame " << frame << ": " << l->describe();
            ASSERT_EQ(counter->hidden, n.second) << "frame " << frame << ": " << l->describe();
        }
    }
    // Both answers were given often (the crowd crossed the edges rather than staying in or out of view).
    EXPECT_GT(seen, 2000);
    EXPECT_GT(unseen, 2000);
}

// The sphere's reach is kept while the local positions, scales and meshes below it stay as they are: each
// of them changing must be noticed, with no change of the hierarchy to force a fresh look.
TEST(GroupedCulling, NoticesTheShapeOfAGroupChanging) {
    struct Case {
        const char* what;
        float beside;                           // how far right of the view's edge the pole stands
        std::function<void(GameObject& pole)> change;
        std::vector<bool> before, after;        // the three tips
    };
    auto joint = [](GameObject& pole, int k) {
        std::string path = "Base";
        for (int i = 0; i <= k; ++i) path += "/Joint" + std::to_string(i);
        return pole.transform().Find(path);
    };
    const std::vector<Case> cases = {
        {"a joint moves out", -4.f, [&](GameObject& p) { joint(p, 1)->SetLocalPosition({0, 9, 0}); }, {true, true, true},
         {true, false, false}},
        {"a joint grows", 4.5f, [&](GameObject& p) { joint(p, 2)->SetLocalScale({20, 1, 1}); }, {false, false, false},
         {false, false, true}},
        {"a tip's mesh grows", 4.5f,
         [&](GameObject& p) { joint(p, 2)->Find("Tip")->gameObject()->GetComponent<MeshRenderer>()->mesh = "plane"; },
         {false, false, false}, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld t;
        Camera* cam = t.Make("Cam")->AddComponent<Camera>();
        GameObject* pole = t.Make("Pole");
        GameObject* at = t.Make("Base", pole);
        std::vector<MeshRenderer*> tips;
        for (int k = 0; k < 3; ++k) {
            at = t.Make("Joint" + std::to_string(k), at);
            at->transform().SetLocalPosition({0, 0.7f, 0});
            GameObject* tip = t.Make("Tip", at);
            tip->transform().SetLocalScale(glm::vec3(k == 2 ? 1.f : 0.02f));
            tips.push_back(tip->AddComponent<MeshRenderer>());
        }
        const float z = 10;
        pole->transform().SetPosition({cam->frustum().tanHalfWidth * z + c.beside, -2, z});
        t.Frames(2);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(tips[size_t(k)]->isVisible(), c.before[size_t(k)]) << "tip " << k;
        c.change(*pole);
        t.Frames(1);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(tips[size_t(k)]->isVisible(), c.after[size_t(k)]) << "tip " << k;
    }
}

} // namespace
