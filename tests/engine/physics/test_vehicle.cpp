#include "PhysTest.h"

#include "engine/physics/Ragdoll.h"
#include "engine/physics/Vehicle.h"

using namespace eng;
using phys::Box;

namespace {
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
    EXPECT_GT(restY, 0.4f);
    EXPECT_LT(restY, 1.2f);
    // The first wheel's visual follows the simulated wheel.
    glm::vec3 wp;
    glm::quat wr;
    ASSERT_TRUE(car->WheelPose(0, wp, wr));
    EXPECT_LT(glm::length(car->wheels[0].visual->transform().position() - wp), 1e-3f);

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
    ASSERT_EQ(parts.bodies.size(), 2u);
    EXPECT_FALSE(arm->GetComponent<Collider>()->enabled());
    Ragdoll::SetKinematicTriggers(parts, true);
    EXPECT_TRUE(arm->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(leg->GetComponent<Collider>()->isTrigger());
    EXPECT_TRUE(leg->GetComponent<Collider>()->enabled());
}
