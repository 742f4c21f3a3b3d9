// Colliders and bodies switched on while their object is being destroyed (as a climber's letting go
// turns its capsule back on): once the object is gone, nothing of it is left in the physics world.
#include "PhysTest.h"

#include "engine/physics/Physics.h"

namespace phys {

// Turns the physics parts of an object on when this one is switched off or destroyed.
class PartsBackOn : public eng::Component {
    HC_COMPONENT(PartsBackOn)
public:
    eng::GameObject* target = nullptr;
    bool onDestroy = false; // else on disable
    void OnDisable() override {
        if (!onDestroy) TurnOn();
    }
    void OnDestroy() override {
        if (onDestroy) TurnOn();
    }

private:
    void TurnOn() {
        for (auto* c : target->GetComponents<eng::Collider>()) c->SetEnabled(true);
        if (auto* b = target->GetComponent<eng::Rigidbody>()) b->SetEnabled(true);
    }
};

} // namespace phys

HC_REGISTER(phys::PartsBackOn, eng::Component)

using namespace eng;

TEST(Lifecycle, PartsSwitchedOnWhileTheirObjectIsDestroyedLeaveNothingBehind) {
    enum Part { Box, Capsule, Body };
    struct Case {
        const char* name;
        Part part;
        bool child;     // the parts sit on a child of the destroyed object
        bool onDestroy; // switched on from OnDestroy rather than OnDisable
    } cases[] = {
        {"box, on disable", Box, false, false},
        {"character capsule, on disable", Capsule, false, false},
        {"body with its collider, on disable", Body, false, false},
        {"box of a child, on the parent's destroy", Box, true, true},
        {"body of a child, on the parent's destroy", Body, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            test::TestWorld t;
            auto* ground = phys::Box(t, "Ground", {0, -0.5f, 0}, {20, 1, 20});
            auto* hero = t.Make("Hero");
            hero->transform().SetPosition({0, 1, 0});
            GameObject* parts = c.child ? t.Make("Parts", hero) : hero;
            if (c.part == Box) parts->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
            if (c.part == Capsule) parts->AddComponent<CharacterController>();
            if (c.part == Body) {
                parts->AddComponent<SphereCollider>()->SetRadius(1);
                parts->AddComponent<Rigidbody>()->SetUseGravity(false);
            }
            auto* on = hero->AddComponent<phys::PartsBackOn>();
            on->target = parts;
            on->onDestroy = c.onDestroy;
            for (auto* p : parts->GetComponents<Collider>()) p->SetEnabled(false);
            if (auto* b = parts->GetComponent<Rigidbody>()) b->SetEnabled(false);
            t.Frames(2);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
            ASSERT_EQ(hit.gameObject, ground); // switched off: the ray reaches the ground

            t->Destroy(hero);
            t.Frames(2);
            ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
            EXPECT_EQ(hit.gameObject, ground);
            EXPECT_NEAR(hit.point.y, 0.f, 1e-3);
            // a falling ball meets only the ground
            auto* ball = phys::Ball(t, "Ball", {0, 3, 0});
            t.Seconds(2);
            EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
        } // and the world goes without touching what was destroyed
    }
}
