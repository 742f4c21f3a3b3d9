#include "engine/control/DrivableCar.h"

#include "engine/core/base/Mathf.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Vehicle.h"

HC_REGISTER(eng::DrivableCar, eng::Component)

namespace eng {

// Looked up on each call and may be null; callers check.
Vehicle* DrivableCar::car() const { return gameObject()->GetComponent<Vehicle>(); }

Transform& DrivableCar::doorTransform() const {
    GameObject* d = door.get();
    return d ? d->transform() : transform();
}

bool DrivableCar::SetTargetSpeed(float unitsPerSecond) {
    // A refused call leaves the stored speed unchanged.
    if (playerDriving()) return false;
    aiSpeed_ = unitsPerSecond;
    driveAi();
    return true;
}

bool DrivableCar::SetSteering(float steer) {
    if (playerDriving()) return false;
    aiSteer_ = Mathf::Clamp(steer, -1.f, 1.f);
    driveAi();
    return true;
}

void DrivableCar::driveAi() {
    if (Vehicle* v = car()) v->DriveAt(aiSpeed_, aiSteer_);
}

glm::vec3 DrivableCar::PlayerInput() const {
    const Input& in = world().input();
    std::string up = "w", left = "a", down = "s", right = "d", pad = "left";
    auto* mapping = world().FindExtension<input::InputSystem>();
    if (mapping)
        for (const auto& b : mapping->bindings())
            if (b.kind == input::Binding::Stick && b.name == binding) {
                // The search does not stop at a match, so the last stick binding with this name
                // wins.
                up = b.up, left = b.left, down = b.down, right = b.right;
                if (!b.pad.empty()) pad = b.pad;
            }
    // Opposite keys cancel out: left and right together give 0.
    glm::vec2 v(float(in.GetKey(right)) - float(in.GetKey(left)), float(in.GetKey(up)) - float(in.GetKey(down)));
    if (mapping) {
        glm::vec2 p = mapping->padStick(pad == "right");
        // The longer vector wins whole, and a tie goes to the keys: W gives length 1 and beats a
        // stick at (0.5, 0.5), length 0.71.
        if (glm::length(p) > glm::length(v)) v = p;
    }
    // The brake: the map's button binding of that name (rebindable) where there is one, else the key.
    bool brake = mapping && mapping->HasBinding(brakeBinding) ? mapping->Held(brakeBinding) : in.GetKey(brakeKey);
    return {Mathf::Clamp(v.x, -1.f, 1.f), Mathf::Clamp(v.y, -1.f, 1.f), brake ? 1.f : 0.f};
}

void DrivableCar::OnEnable() {
    // A car that was moved by code (a kinematic body, its wheels off) is simulated again under the player.
    if (auto* body = gameObject()->GetComponent<Rigidbody>(); body && body->isKinematic()) {
        body->SetKinematic(false);
        body->SetVelocity(glm::vec3(0.f));
    }
    if (Vehicle* v = car()) {
        if (!v->enabled()) v->SetEnabled(true);
        v->SetInput(0, 0, 0);
    }
}

void DrivableCar::OnDisable() {
    // Nobody at the wheel: stop until the traffic code says otherwise.
    aiSpeed_ = 0;
    // The steering is cleared too, as driveAi sends both values.
    aiSteer_ = 0;
    driveAi();
}

void DrivableCar::FixedUpdate() {
    Vehicle* v = car();
    if (!v) return;
    glm::vec3 p = PlayerInput();
    // SetInput takes throttle before steering, hence y before x.
    v->SetInput(p.y, p.x, p.z);
}

} // namespace eng
