/*
 * Builds a four-wheeled car on a flat road and drives it by direct input, by a target speed and by
 * player keys, judging it by its speed and position after some simulated seconds. DrivableCar sits
 * on the same object as Vehicle, and its enabled state decides who drives: the player while it is
 * on, the AI while it is off. Tests let the car settle on its wheels before measuring, since it
 * starts above its resting height. The last test covers Ragdoll, which works on a hierarchy of
 * bodies and needs no frames.
 */
#include "PhysTest.h"

#include "engine/control/DrivableCar.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Vehicle.h"

using namespace eng;
using phys::Box;

namespace {
// Wheels are added front pair first, left before right, so index 0 is front left and 3 is rear
// right. The front pair (z > 0) steers and the rear pair drives. The body starts at y = 1.2 and
// has to drop onto its wheels.
Vehicle* MakeCar(test::TestWorld& t) {
    auto* car = t.Make("Car");
    car->transform().SetPosition({0, 1.2f, 0});
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4});
    car->AddComponent<Rigidbody>()->SetMass(800);
    auto* v = car->AddComponent<Vehicle>();
    int i = 0;
    for (float z : {1.4f, -1.4f})
        for (float x : {-0.9f, 0.9f}) {
            VehicleWheel w;
            w.position = {x, -0.2f, z};
            w.steer = z > 0;
            w.drive = z < 0;
            auto* vis = t.Make("Wheel" + std::to_string(i++), car);
            w.visual = vis;
            v->wheels.push_back(w);
        }
    v->SetEnabled(false); // wheels are set: build the car on them
    v->SetEnabled(true);
    return v;
}
} // namespace

TEST(Vehicle, RestsOnItsWheelsDrivesForwardTurnsRightAndBrakes) {
    test::TestWorld t;
    Box(t, "Road", {0, -0.5f, 0}, {400, 1, 400});
    auto* car = MakeCar(t);
    t.Seconds(1.5);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(car->WheelGrounded(i)) << i;
    float restY = car->transform().position().y;
    // The chassis box is 0.6 high, so a car lying flat on its belly would have its centre at y =
    // 0.3. Resting above 0.4 shows that the wheels carry it.
    EXPECT_GT(restY, 0.4f);
    EXPECT_LT(restY, 1.2f);
    // The first wheel's visual follows the simulated wheel.
    glm::vec3 wp;
    glm::quat wr;
    ASSERT_TRUE(car->WheelPose(0, wp, wr));
    EXPECT_LT(glm::length(car->wheels[0].visual->transform().position() - wp), 1e-3f);

    // The arguments are throttle, steering and brake, as the three phases below use them one after
    // another.
    car->SetInput(1, 0, 0);
    t.Seconds(2);
    EXPECT_GT(car->speed(), 3.f);
    EXPECT_GT(car->transform().position().z, 3.f);
    EXPECT_NEAR(car->transform().position().x, 0.f, 0.2f);
    car->SetInput(1, 1, 0);
    t.Seconds(1.5);
    EXPECT_GT(car->transform().position().x, 0.5f); // right is +x
    car->SetInput(0, 0, 1);
    t.Seconds(3);
    EXPECT_LT(std::abs(car->speed()), 0.3f);
}

TEST(DrivableCar, PlayerKeysDriveOnlyWhileEnabledAndTheAiDrivesOtherwise) {
    test::TestWorld t;
    Box(t, "Road", {0, -0.5f, 0}, {400, 1, 400});
    auto* car = MakeCar(t);
    auto* seat = car->gameObject()->AddComponent<DrivableCar>();
    seat->SetEnabled(false);
    auto* door = t.Make("Door", car->gameObject());
    door->transform().SetLocalPosition({-1.2f, 0, 0.5f});
    seat->door = door;
    EXPECT_EQ(&seat->doorTransform(), &door->transform());
    t.Seconds(1);
    auto& in = t->input();
    auto pos = [&] { return car->transform().position(); };

    in.SetKey("w", true); // nobody in the seat: keys do nothing
    glm::vec3 parked = pos();
    t.Seconds(1);
    EXPECT_LT(glm::length(pos() - parked), 0.1f);

    // W is still held down here, so staying near 5 also shows that the key adds no throttle while
    // the AI drives.
    EXPECT_TRUE(seat->SetTargetSpeed(5));
    t.Seconds(4);
    EXPECT_NEAR(car->speed(), 5.f, 0.8f) << "the AI holds its speed";

    // W was pressed long before this, and it has to take effect without a fresh press.
    seat->SetEnabled(true); // the hero gets in
    EXPECT_FALSE(seat->SetTargetSpeed(0)) << "the AI cannot take the wheel from the player";
    in.SetKey("d", true);
    float x0 = pos().x;
    t.Seconds(2);
    EXPECT_GT(car->speed(), 5.f) << "W keeps the throttle open";
    EXPECT_GT(pos().x, x0 + 0.5f) << "D steers right";
    in.SetKey("w", false);
    in.SetKey("d", false);
    in.SetKey("space", true);
    t.Seconds(3);
    EXPECT_LT(std::abs(car->speed()), 0.3f) << "space brakes";
    in.SetKey("space", false);

    in.SetKey("w", true);
    t.Seconds(1);
    EXPECT_GT(car->speed(), 1.f);
    // Neither the held key nor the AI's earlier target of 5 may keep the car going after the seat
    // is switched off.
    seat->SetEnabled(false); // the hero gets out with W still held: the car stops
    t.Seconds(4);
    EXPECT_LT(std::abs(car->speed()), 0.3f);
    in.SetKey("w", false);
}

// A car moved by code (its body kinematic, its wheels off) is driven by the player once he takes the wheel.
TEST(DrivableCar, ACarMovedByCodeRunsOnItsWheelsUnderThePlayer) {
    test::TestWorld t;
    Box(t, "Road", {0, -0.5f, 0}, {400, 1, 400});
    auto* car = MakeCar(t);
    auto* seat = car->gameObject()->AddComponent<DrivableCar>();
    seat->SetEnabled(false);
    auto* body = car->gameObject()->GetComponent<Rigidbody>();
    // Settling first makes the height kept in `moved` the resting height, which the last check
    // compares against.
    t.Seconds(1);
    body->SetKinematic(true);
    car->SetEnabled(false);
    car->transform().SetPosition(car->transform().position() + glm::vec3(0, 0, 10));
    t.Seconds(1);
    const glm::vec3 moved = car->transform().position();
    seat->SetEnabled(true);
    // No frame has run since the seat was enabled, so the body and the wheels must be switched
    // back within `SetEnabled` itself.
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(car->enabled());
    t->input().SetKey("w", true);
    t.Seconds(2);
    t->input().SetKey("w", false);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(car->WheelGrounded(i)) << i;
    EXPECT_GT(car->transform().position().z, moved.z + 3.f);
    EXPECT_NEAR(car->transform().position().y, moved.y, 0.3f); // on its wheels, not through the road
}

TEST(Ragdoll, RecordsChildBodiesAndSwitchesThemKinematicTriggers) {
    test::TestWorld t;
    auto* rig = t.Make("Gunman");
    rig->AddComponent<Rigidbody>();
    auto* arm = t.Make("Arm", rig);
    arm->AddComponent<BoxCollider>();
    arm->AddComponent<Rigidbody>();
    auto* leg = t.Make("Leg", rig);
    leg->AddComponent<CapsuleCollider>();
    leg->AddComponent<Rigidbody>();
    auto parts = Ragdoll::Record(rig);
    // The rig has a body too, but only those of Arm and Leg are counted: the root is left out.
    ASSERT_EQ(parts.bodies.size(), 2u);
    EXPECT_FALSE(arm->GetComponent<Collider>()->enabled());
    // Recording left the arm's collider disabled; this call must enable the colliders again as
    // well as make them triggers. All of it is expected at once, with no frame in between.
    Ragdoll::SetKinematicTriggers(parts, true);
    EXPECT_TRUE(arm->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(leg->GetComponent<Collider>()->isTrigger());
    EXPECT_TRUE(leg->GetComponent<Collider>()->enabled());
}
