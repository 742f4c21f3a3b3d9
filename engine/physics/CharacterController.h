#pragma once
// A capsule moved by code: Move(displacement) slides along what it hits, climbs steps up to stepOffset
// and slopes up to slopeLimit, and reports whether it stands on ground. It is a collider (switch it off
// with SetEnabled) that raises trigger contacts with the triggers it passes through. It may share its
// object with a dynamic Rigidbody (the body then moves it vertically; Move moves it horizontally).
#include "engine/physics/Collider.h"

namespace eng {

enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
    HC_COMPONENT(CharacterController)
public:
    float radius = 0.5f;
    float height = 2.f;
    float slopeLimit = 45.f; // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;

    // Moves by d now; returns the CollisionFlags bits of this move.
    int Move(const glm::vec3& d);
    // Move with gravity-free speed in units per second over the frame time.
    int SimpleMove(const glm::vec3& speed);
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    glm::vec3 velocity() const { return velocity_; }

    void OnEnable() override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool ContainsLocal(const glm::vec3& p, const glm::vec3& scale) const override;
    bool isCharacter() const override { return true; }

    static void Describe(TypeBuilder<CharacterController>& t) {
        t.field("radius", &CharacterController::radius).field("height", &CharacterController::height);
        t.field("slopeLimit", &CharacterController::slopeLimit).field("stepOffset", &CharacterController::stepOffset);
        t.field("skinWidth", &CharacterController::skinWidth);
    }

private:
    bool grounded_ = false;
    int flags_ = 0;
    glm::vec3 velocity_{0.f};
};

} // namespace eng
