#pragma once
// A drivable car on its object's Rigidbody: wheels are rays with springs. Steer it with SetInput from
// player input or an AI driver; each wheel's simulated pose is copied to its visual every frame.
// Axes are the object's: right +x, up +y, forward +z.
#include <memory>
#include <vector>

#include "engine/core/Registry.h"

class btRaycastVehicle;
class btRigidBody;

namespace eng {

struct VehicleWheel {
    HC_RECORD(VehicleWheel)
    glm::vec3 position{0.f}; // axle point, local to the car
    float radius = 0.4f;
    bool steer = false;
    bool drive = false;
    Ref<GameObject> visual; // follows the wheel's pose
    static void Describe(TypeBuilder<VehicleWheel>& t) {
        t.field("position", &VehicleWheel::position).field("radius", &VehicleWheel::radius);
        t.field("steer", &VehicleWheel::steer).field("drive", &VehicleWheel::drive).field("visual", &VehicleWheel::visual);
    }
};

class Vehicle : public Component {
    HC_COMPONENT(Vehicle)
public:
    Vehicle();
    ~Vehicle() override;

    std::vector<VehicleWheel> wheels;
    float maxMotorForce = 2000.f;
    float maxSteerAngle = 30.f; // degrees
    float maxBrakeForce = 60.f;
    float suspensionRest = 0.3f;
    float suspensionStiffness = 30.f;
    float suspensionDamping = 4.f;
    float suspensionCompression = 4.4f;
    float friction = 2.f;
    float rollInfluence = 0.1f;

    // throttle -1..1 (negative drives backwards), steer -1 (left) .. 1 (right), brake 0..1.
    // Ends DriveAt.
    void SetInput(float throttle, float steer, float brake);
    // Holds a forward speed (units per second; negative backs up, 0 brakes to a stop) with this
    // steering, until SetInput: the car works its throttle and brake each step.
    void DriveAt(float targetSpeed, float steer);
    bool holdsSpeed() const { return holdSpeed_; }
    float targetSpeed() const { return targetSpeed_; }
    float throttle() const { return throttle_; }
    float steering() const { return steer_; }
    float brake() const { return brake_; }
    float speed() const; // forward speed, units per second
    bool WheelGrounded(int i) const;
    // World pose of wheel i as last simulated.
    bool WheelPose(int i, glm::vec3& pos, glm::quat& rot) const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

    static void Describe(TypeBuilder<Vehicle>& t) {
        t.field("wheels", &Vehicle::wheels).field("maxMotorForce", &Vehicle::maxMotorForce);
        t.field("maxSteerAngle", &Vehicle::maxSteerAngle).field("maxBrakeForce", &Vehicle::maxBrakeForce);
        t.field("suspensionRest", &Vehicle::suspensionRest).field("suspensionStiffness", &Vehicle::suspensionStiffness);
        t.field("suspensionDamping", &Vehicle::suspensionDamping);
        t.field("suspensionCompression", &Vehicle::suspensionCompression);
        t.field("friction", &Vehicle::friction).field("rollInfluence", &Vehicle::rollInfluence);
    }

private:
    struct Impl;
    bool ensure(); // (re)builds the car on the current body
    std::unique_ptr<Impl> impl_;
    float throttle_ = 0, steer_ = 0, brake_ = 0;
    bool holdSpeed_ = false;
    float targetSpeed_ = 0;
};

} // namespace eng
