#pragma once
// The player's seat in a Vehicle. While enabled, the player steers: keys (W/A/S/D, space to brake, or
// the keys of the scene's stick binding named `binding`) and the strongest game-controller stick of the
// input mapping. While disabled, the traffic code drives through SetTargetSpeed / SetSteering (ignored
// while the player drives); a car the player leaves brakes to a stop until told otherwise.
// `door` is where the hero gets in and out. A car moved by code (its body kinematic, its Vehicle off) is
// simulated again when the player takes the wheel.
#include <string>

#include "engine/core/Registry.h"

namespace eng {

class Vehicle;

class DrivableCar : public Component {
    HC_COMPONENT(DrivableCar)
public:
    Ref<GameObject> door;
    std::string binding = "drive"; // a stick binding of the input map whose keys steer the car
    std::string brakeKey = "space";        // without a binding named brakeBinding in the input map
    std::string brakeBinding = "brake";

    bool playerDriving() const { return isActiveAndEnabled(); }
    // The door object's transform, or the car's own when it has none.
    Transform& doorTransform() const;

    // ---- AI driver (while disabled) ----
    // Forward speed in units per second (negative backs up); false while the player drives.
    bool SetTargetSpeed(float unitsPerSecond);
    // -1 (left) .. 1 (right); false while the player drives.
    bool SetSteering(float steer);
    float targetSpeed() const { return aiSpeed_; }
    float steering() const { return aiSteer_; }

    // What the player's input asks for now: x steering, y throttle (both -1..1), brake 0..1.
    glm::vec3 PlayerInput() const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<DrivableCar>& t) {
        t.field("door", &DrivableCar::door).field("binding", &DrivableCar::binding);
        t.field("brakeKey", &DrivableCar::brakeKey);
        t.op("SetTargetSpeed", &DrivableCar::SetTargetSpeed).op("SetSteering", &DrivableCar::SetSteering);
    }

private:
    Vehicle* car() const;
    void driveAi();
    float aiSpeed_ = 0, aiSteer_ = 0;
};

} // namespace eng
