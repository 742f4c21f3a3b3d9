#pragma once
// A simulated body. Its shape is made of the solid colliders on its own object (a body without any
// has a small sphere, or its object's character controller capsule). Added at run time it has mass 1
// and gravity on. Moving its transform by code teleports the body at the next step.
#include <memory>

#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"

class btRigidBody;

namespace eng {

enum class ForceMode {
    Force = 0,          // continuous: adds F × step / mass over the next step
    Acceleration = 1,   // continuous, ignores mass
    Impulse = 2,        // at once: adds F / mass
    VelocityChange = 3, // at once, ignores mass
};

// Freeze bits.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

class Rigidbody : public Component {
    HC_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool on);
    int constraints() const { return constraints_; }
    void SetConstraints(int freezeBits);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const; // radians per second
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& t, ForceMode mode = ForceMode::Force);
    // Sets the pose now (the transform too).
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The pose of the last two steps blended by how far the frame is into the next step (0..1), for
    // drawing moving bodies smoothly between fixed steps.
    glm::vec3 InterpolatedPosition() const;
    glm::quat InterpolatedRotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Rigidbody>& t) {
        t.field("mass", &Rigidbody::mass_).field("useGravity", &Rigidbody::useGravity_);
        t.field("isKinematic", &Rigidbody::isKinematic_).field("constraints", &Rigidbody::constraints_);
        t.field("drag", &Rigidbody::drag_).field("angularDrag", &Rigidbody::angularDrag_);
        t.field("velocity", &Rigidbody::authoredVelocity_);
        t.op("Sleep", &Rigidbody::Sleep).op("WakeUp", &Rigidbody::WakeUp);
    }

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    friend class PhysicsWorld;
    float mass_ = 1;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = FreezeNone;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    glm::vec3 authoredVelocity_{0.f}; // starting velocity from content; the dump shows the live one
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
