/*
 * Runs small worlds in which a ball or box is pushed, frozen, driven, teleported, stripped of its
 * body or told not to collide. A test sets up the bodies, changes them through Rigidbody,
 * Transform or the static Physics calls, lets Frames or Seconds advance the simulation, and reads
 * the outcome back from the transform, the velocity or a raycast. A frame lasts 1/30 s unless
 * frameTime is set, while the simulation steps by 0.02 s, so one frame holds one or two steps. The
 * last two tests run no frames and check values that are stored at once.
 */
#include "PhysTest.h"

using namespace eng;
using phys::Ball;
using phys::Box;

TEST(Bodies, AddedBodyHasMassOneAndGravityAndComesToRestOnTheGround) {
    test::TestWorld t;
    Box(t, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* ball = Ball(t, "Ball", {0, 3, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 1.f);
    EXPECT_TRUE(rb->useGravity());
    t.Frames(3);
    EXPECT_LT(rb->velocity().y, -0.5f);
    EXPECT_LT(ball->transform().position().y, 3.f);
    t.Seconds(3);
    // The ground's top is at -0.5 + 0.5 = 0, so a resting ball has its centre one radius, 0.5,
    // above it.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 0.05f);
}

TEST(Bodies, GravityOffKeepsItStillAndVelocityMovesIt) {
    test::TestWorld t;
    auto* ball = Ball(t, "Ball", {0, 3, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    t.Frames(15);
    EXPECT_FLOAT_EQ(ball->transform().position().y, 3.f);
    rb->SetVelocity({2, 0, 0});
    t.Frames(15); // 0.5 s
    // 2 units/s for 0.5 s gives 1. One step adds 0.04, more than the tolerance, so a single step
    // missed or run twice would fail here.
    EXPECT_NEAR(ball->transform().position().x, 1.f, 0.02f);
    rb->SetUseGravity(true); // switching keeps the velocity
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-4);
}

TEST(Bodies, ForceModesAddTheirOwnAmountsOfVelocity) {
    struct Case {
        ForceMode mode;
        // Force is 10 / 2 * 0.02 = 0.1 and Acceleration leaves out the mass, 10 * 0.02 = 0.2. The
        // other two do not depend on the step length: Impulse is 10 / 2 = 5 and VelocityChange is
        // 10 as given.
        float expected; // for F = 10 on mass 2 over one 0.02 s step
    } cases[] = {{ForceMode::Force, 0.1f}, {ForceMode::Acceleration, 0.2f}, {ForceMode::Impulse, 5.f},
                 {ForceMode::VelocityChange, 10.f}};
    for (auto c : cases) {
        test::TestWorld t;
        // At the usual 1/30 s a frame may hold two steps, and the amounts for Force and
        // Acceleration, which grow with time, would no longer be those of one step.
        t->time().frameTime = 0.02f; // one step per frame
        auto* rb = Ball(t, "Ball", {0, 0, 0})->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(2);
        rb->AddForce({10, 0, 0}, c.mode);
        t.Frames(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3) << int(c.mode);
        t.Frames(1); // a one-shot force does not go on
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-3) << int(c.mode);
    }
}

TEST(Bodies, ImpulseAtAPointOffCentreSpinsTheBody) {
    test::TestWorld t;
    auto* rb = Ball(t, "Ball", {0, 0, 0})->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // The lever (1, 0, 0) crossed with the push (0, 0, 1) gives a turn about -y, while the centre
    // still gains the full 1 / mass = 1 along z.
    rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    t.Frames(1);
    EXPECT_NEAR(rb->velocity().z, 1.f, 1e-3);
    EXPECT_GT(glm::length(rb->angularVelocity()), 0.5f);
}

TEST(Bodies, FrozenAxesStayPutAndFreeingThemLetsThemMove) {
    test::TestWorld t;
    auto* ball = Ball(t, "Ball", {0, 5, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetConstraints(FreezePositionX | FreezePositionZ | FreezeRotation);
    // Without the freeze this would carry the ball 3 * 0.2 = 0.6 along x and z in the six frames
    // below.
    rb->SetVelocity({3, 0, 3});
    rb->AddTorque({0, 5, 5}, ForceMode::Impulse);
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    t.Frames(6);
    glm::vec3 p = ball->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.f);
    EXPECT_FLOAT_EQ(p.z, 0.f);
    // The upward impulse must still work, which shows that freezing two axes leaves the third one
    // free.
    EXPECT_GT(p.y, 5.5f);
    EXPECT_NEAR(ball->transform().eulerAngles().y, 0.f, 1e-3);
    rb->SetConstraints(FreezeNone);
    rb->SetVelocity({3, 0, 0});
    t.Frames(6);
    EXPECT_GT(ball->transform().position().x, 0.4f);
}

TEST(Bodies, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    test::TestWorld t;
    auto* pusher = Box(t, "Pusher", {-2, 0.5f, 0});
    pusher->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* ball = Ball(t, "Ball", {0, 0.5f, 0});
    // There is no ground here, so with gravity on the ball would drop out of the pusher's path.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    for (int i = 0; i < 30; ++i) {
        // Thirty moves of 0.1 take the pusher from x = -2 to 1, through the ball's starting place
        // at 0.
        pusher->transform().Translate({0.1f, 0, 0}, Space::World);
        t.Frames(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.f, 1e-4); // never moved by the simulation
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4);
    EXPECT_GT(ball->transform().position().x, 1.4f);
}

TEST(Bodies, MovingTheTransformTeleportsTheBody) {
    test::TestWorld t;
    auto* ball = Ball(t, "Ball", {0, 10, 0});
    t.Frames(5);
    ball->transform().SetPosition({5, 20, 0});
    t.Frames(1);
    EXPECT_NEAR(ball->transform().position().x, 5.f, 1e-3);
    // Had the simulation kept its own state over the new transform, the ball would be back near y
    // = 10. One frame of falling takes off far less than the 1 allowed.
    EXPECT_GT(ball->transform().position().y, 19.f);
}

TEST(Bodies, RemovedBodyStopsAndItsColliderStaysSolid) {
    test::TestWorld t;
    auto* ball = Ball(t, "Ball", {0, 10, 0});
    t.Frames(10);
    t->Destroy(ball->GetComponent<Rigidbody>());
    t.Frames(1);
    // The height is taken a frame after the removal, so a step still made in that frame does not
    // count as movement.
    float y = ball->transform().position().y;
    t.Frames(10);
    EXPECT_FLOAT_EQ(ball->transform().position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 50, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, ball);
    // The hit names the ball's object but no body, because the collider now stands in the world by
    // itself.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(Bodies, TimeScaleZeroFreezesTheSimulation) {
    test::TestWorld t;
    auto* ball = Ball(t, "Ball", {0, 10, 0});
    t.Frames(5);
    float y = ball->transform().position().y;
    t->SetTimeScale(0);
    t.Frames(10);
    EXPECT_FLOAT_EQ(ball->transform().position().y, y);
    t->SetTimeScale(1);
    t.Frames(1);
    // Going on at once shows that the pause only held the body and did not put it to rest for
    // good.
    EXPECT_LT(ball->transform().position().y, y);
}

TEST(Bodies, LayerMatrixAndIgnoredPairsLetBodiesPassThrough) {
    enum How { Collide, IgnoreLayers, IgnorePair, IgnoreThenRestore };
    // The order matters: IgnoreThenRestore comes after IgnoreLayers and expects a collision
    // between the same layers 3 and 4, so an ignored layer pair must not carry over into the next
    // world.
    for (How how : {Collide, IgnoreLayers, IgnorePair, IgnoreThenRestore}) {
        test::TestWorld t;
        auto* ground = Box(t, "Ground", {0, -0.5f, 0}, {20, 1, 20}, 4);
        auto* ball = Ball(t, "Ball", {0, 2, 0});
        ball->SetLayer(3);
        auto* gc = ground->GetComponent<Collider>();
        auto* bc = ball->GetComponent<Collider>();
        if (how == IgnoreLayers) Physics::IgnoreLayerCollision(3, 4);
        if (how == IgnorePair || how == IgnoreThenRestore) Physics::IgnoreCollision(gc, bc);
        if (how == IgnoreThenRestore) Physics::IgnoreCollision(gc, bc, false);
        t.Seconds(1.5);
        float y = ball->transform().position().y;
        // In 1.5 s a ball that meets nothing falls far below -2, so landing at 0.5 and passing
        // through cannot be mistaken for each other.
        if (how == Collide || how == IgnoreThenRestore) EXPECT_NEAR(y, 0.5f, 0.05f) << how;
        else EXPECT_LT(y, -2.f) << how;
    }
}

TEST(Bodies, SettingsFromContentSetGravityAndLayerPairs) {
    test::TestWorld t;
    const char* scene = R"({"objects": [
        {"name": "Settings", "components": [{"type": "eng.PhysicsSettings",
            "fields": {"gravity": [0, -20, 0], "ignoreLayers": [{"a": 3, "b": 4}]}}]}]})";
    t->LoadSceneFromJson("inline.json", scene, "Inline");
    EXPECT_FLOAT_EQ(Physics::Gravity().y, -20.f);
    // The scene gives the pair as 3, 4 and it is asked for as 4, 3, since an ignored pair holds
    // both ways round. Layer 3 against itself was not listed and still collides.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
}

TEST(Bodies, BoxAddedAtRunTimeFitsTheMeshBounds) {
    test::TestWorld t;
    // Returning true hands over centre c and size s. Returning false means there are no bounds,
    // and the collider keeps its unit size, as Other does.
    Physics::SetMeshBoundsProvider([](const GameObject& o, glm::vec3& c, glm::vec3& s) {
        if (o.name() != "Crate") return false;
        c = {0, 0.5f, 0};
        s = {2, 1, 3};
        return true;
    });
    auto* crate = t.Make("Crate");
    auto* box = crate->AddComponent<BoxCollider>();
    auto* other = t.Make("Other")->AddComponent<BoxCollider>();
    // The provider is shared by all worlds, so it is cleared before the test ends. The sizes are
    // read afterwards, which shows that they were stored in the colliders and not asked for again.
    Physics::SetMeshBoundsProvider(nullptr);
    EXPECT_EQ(box->size(), glm::vec3(2, 1, 3));
    EXPECT_EQ(box->center(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(other->size(), glm::vec3(1));
}
