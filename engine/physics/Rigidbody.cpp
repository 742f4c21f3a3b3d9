/*
 * Connects a component's settings to a Bullet body held in its Impl. Enabling adds the component
 * to its world's PhysicsWorld, and disabling or destroying takes it out. Setters store their value
 * in a member and then report the change to that world, if there is one. Velocity, force and sleep
 * calls act directly on the Bullet body, but only while it is registered; otherwise forces are
 * dropped and a linear velocity is held as pending.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/detail/PhysicsWorld.h"

HC_REGISTER(eng::Rigidbody, eng::Component)

namespace eng {

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>()) {}
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Of(world()).AddBody(this); }
void Rigidbody::OnDisable() {
    if (impl_->pw) {
        // Taken before RemoveBody, while the Bullet body can still be read, so velocity() keeps
        // answering with the last value once the body is gone.
        impl_->pendingVelocity = velocity();
        impl_->pw->RemoveBody(this);
    }
}
// Switched on again while its object was being destroyed (after its OnDisable): it leaves the world now.
void Rigidbody::OnDestroy() {
    if (impl_->pw) impl_->pw->RemoveBody(this);
}

namespace {
// Null unless registered, even when a Bullet body exists, so callers must test the result.
btRigidBody* Live(const Rigidbody& b) { return b.impl().registered ? b.impl().body.get() : nullptr; }
void Rebuild(Rigidbody& b) {
    if (b.impl().pw) b.impl().pw->Changed(&b);
}
} // namespace

void Rigidbody::SetMass(float m) {
    mass_ = m;
    Rebuild(*this);
}
// Setting the same value again returns early and costs no rebuild.
void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    Rebuild(*this);
}
void Rigidbody::SetKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    Rebuild(*this);
}
void Rigidbody::SetConstraints(int bits) {
    constraints_ = bits;
    Rebuild(*this);
}
void Rigidbody::SetDrag(float d) {
    drag_ = d;
    Rebuild(*this);
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = d;
    Rebuild(*this);
}

glm::vec3 Rigidbody::velocity() const {
    if (auto* b = Live(*this)) return ToGlm(b->getLinearVelocity());
    return impl_->pendingVelocity;
}
void Rigidbody::SetVelocity(const glm::vec3& v) {
    authoredVelocity_ = v;
    if (auto* b = Live(*this)) {
        if (isKinematic_) return;
        // Bullet stores a velocity as given, so the linear factor is applied here: with factor
        // (1,0,1), a request of (2,5,0) becomes (2,0,0).
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        b->activate(true);
    } else impl_->pendingVelocity = v;
}
glm::vec3 Rigidbody::angularVelocity() const {
    if (auto* b = Live(*this)) return ToGlm(b->getAngularVelocity());
    return glm::vec3(0.f);
}
void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (auto* b = Live(*this); b && !isKinematic_) {
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        b->activate(true);
    }
}

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    btRigidBody* b = Live(*this);
    if (!b || isKinematic_) return;
    btVector3 v = ToBt(f);
    // The floor keeps the mass-independent modes from scaling to nothing at zero mass. Multiplying
    // by mass cancels Bullet's division by it: at mass 2, a velocity change of 3 is sent as an
    // impulse of 6.
    float m = std::max(mass_, 1e-4f);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(v); break;
    case ForceMode::Acceleration: b->applyCentralForce(v * m); break;
    case ForceMode::Impulse: b->applyCentralImpulse(v); break;
    case ForceMode::VelocityChange: b->applyCentralImpulse(v * m); break;
    }
    // A sleeping body is not integrated, so it must be woken for the push to show.
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* b = Live(*this);
    if (!b || isKinematic_) return;
    btVector3 v = ToBt(f);
    // Bullet wants an offset from the centre of mass in world axes, not a point; a non-zero offset
    // also adds spin.
    btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    float m = std::max(mass_, 1e-4f);
    switch (mode) {
    case ForceMode::Force: b->applyForce(v, rel); break;
    case ForceMode::Acceleration: b->applyForce(v * m, rel); break;
    case ForceMode::Impulse: b->applyImpulse(v, rel); break;
    case ForceMode::VelocityChange: b->applyImpulse(v * m, rel); break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
    btRigidBody* b = Live(*this);
    if (!b || isKinematic_) return;
    btVector3 v = ToBt(t);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b->applyTorque(v);
    else b->applyTorqueImpulse(v);
    b->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(const glm::quat& q) { transform().SetRotation(q); }

void Rigidbody::Sleep() {
    if (auto* b = Live(*this); b && !isKinematic_) {
        // Changing the activation state leaves velocities alone, so they are cleared first, or the
        // body would resume its old motion on waking.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}
void Rigidbody::WakeUp() {
    if (auto* b = Live(*this)) b->activate(true);
}
bool Rigidbody::IsSleeping() const {
    auto* b = Live(*this);
    return b && !isKinematic_ && !b->isActive();
}

glm::vec3 Rigidbody::InterpolatedPosition() const {
    // Without a physics world there are no stepped poses to blend, so the transform answers
    // directly.
    if (!impl_->pw) return transform().position();
    auto& i = *impl_;
    return BlendPose(i.prevPos, i.prevRot, i.curPos, i.curRot, i.pw->InterpolationAlpha()).position;
}
glm::quat Rigidbody::InterpolatedRotation() const {
    if (!impl_->pw) return transform().rotation();
    auto& i = *impl_;
    return BlendPose(i.prevPos, i.prevRot, i.curPos, i.curRot, i.pw->InterpolationAlpha()).rotation;
}

} // namespace eng
