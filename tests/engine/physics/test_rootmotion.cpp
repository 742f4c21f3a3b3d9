/*
 * Checks that root motion from an animation moves an object by way of the physics component it
 * carries. Walk builds a floor, a wall and an animated hero, and its string argument picks a
 * character controller, a dynamic or kinematic body, or no physics. The tests then let simulated
 * seconds pass and compare the hero's position with the distance the clip should cover.
 */
#include "PhysTest.h"

#include "engine/anim/Animator.h"

using namespace eng;

namespace {
// A walker (root motion 2 units/s forward, +z) heading for a wall at z = 3.
struct Walk {
    test::TestWorld t{PHYS_FIXTURES};
    GameObject* hero = t.Make("Hero");
    Animator* anim = nullptr;
    // A string that matches no branch, such as "none", adds no physics component, so root motion
    // acts on the bare transform.
    explicit Walk(const std::string& physics) {
        phys::Box(t, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        phys::Box(t, "Wall", {0, 1, 3.5f}, {20, 2, 1});
        hero->transform().SetPosition({0, 1.02f, 0});
        if (physics == "controller") hero->AddComponent<CharacterController>();
        if (physics == "body" || physics == "kinematic") {
            hero->AddComponent<CapsuleCollider>();
            auto* rb = hero->AddComponent<Rigidbody>();
            rb->SetConstraints(FreezeRotation);
            rb->SetKinematic(physics == "kinematic");
        }
        anim = hero->AddComponent<Animator>();
        std::string err;
        anim->SetController(Resources::Load<AnimatorController>("Walker", err));
        EXPECT_TRUE(anim->controller) << err;
        anim->applyRootMotion = true;
    }
};
} // namespace

TEST(RootMotion, MovesThroughTheControllerOrBodySoWallsStopIt) {
    struct Case {
        const char* physics;
        bool stoppedByWall;
    } cases[] = {{"controller", true}, {"body", true}, {"kinematic", false}, {"none", false}};
    for (auto& c : cases) {
        Walk w(c.physics);
        w.t.Seconds(1);
        EXPECT_NEAR(w.hero->transform().position().z, 2.f, 0.25f) << c.physics << ": walks at the clip's speed";
        // Three seconds in all at 2 units/s is 6 units unhindered, past the wall's far side at z =
        // 4.
        w.t.Seconds(2);
        float z = w.hero->transform().position().z;
        if (c.stoppedByWall) EXPECT_LT(z, 2.6f) << c.physics << ": stops at the wall";
        else EXPECT_GT(z, 5.5f) << c.physics << ": the transform is moved as it is";
        EXPECT_GT(w.hero->transform().position().y, 0.8f) << c.physics << ": stays on the floor";
    }
}

TEST(RootMotion, OffLeavesTheObjectWhereItIs) {
    Walk w("controller");
    // The constructor turned root motion on, so it goes off before the first step.
    w.anim->applyRootMotion = false;
    w.t.Seconds(1);
    EXPECT_LT(std::abs(w.hero->transform().position().z), 0.01f);
    EXPECT_GT(w.anim->deltaPosition().z, 0.f) << "the motion is still reported";
}
