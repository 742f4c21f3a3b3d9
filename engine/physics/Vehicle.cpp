/*
 * Drives a Bullet raycast vehicle built on the object's registered Rigidbody. SetInput and DriveAt
 * only store what is wanted; FixedUpdate calls ensure() to have a car on the current body, turns
 * the stored values into engine force, brake and steering per wheel, and runs the vehicle for one
 * step. Update then places the wheel visuals from the result. The car points to the chassis
 * without owning it, so ensure() drops or rebuilds it when the body goes or changes.
 */
#include "engine/physics/Vehicle.h"

#include <algorithm>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/core/base/Log.h"
#include "engine/core/base/Mathf.h"
#include "engine/physics/detail/PhysicsWorld.h"

HC_REGISTER_RECORD(eng::VehicleWheel)
HC_REGISTER(eng::Vehicle, eng::Component)

namespace eng {
namespace {
// Wheel rays through our casts: they skip the car itself and triggers.
struct Raycaster : btVehicleRaycaster {
    PhysicsWorld* pw = nullptr;
    GameObject* car = nullptr;
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& out) override {
        glm::vec3 a = ToGlm(from), b = ToGlm(to);
        CastFilter f;
        f.ignoreRoot = car;
        f.origin = a;
        auto hits = pw->Ray(a, b - a, glm::length(b - a), f, true);
        if (hits.empty()) return nullptr;
        out.m_hitPointInWorld = ToBt(hits[0].point);
        out.m_hitNormalInWorld = ToBt(hits[0].normal);
        // Bullet wants the hit as a fraction of the ray: 0.35 along a 0.7 ray gives 0.5. The floor
        // avoids dividing by zero.
        out.m_distFraction = hits[0].distance / std::max(1e-6f, glm::length(b - a));
        // Bullet only tests this pointer for null, and treats whatever was hit as fixed ground.
        return hits[0].collider;
    }
};
} // namespace

struct Vehicle::Impl {
    Raycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    // Declared after raycaster, which it points to, so it is destroyed first.
    std::unique_ptr<btRaycastVehicle> car;
    btRigidBody* chassis = nullptr;
    std::vector<bool> grounded; // as of the last step (posing a wheel clears Bullet's own flag)
};

Vehicle::Vehicle() : impl_(std::make_unique<Impl>()) {}
Vehicle::~Vehicle() = default;

void Vehicle::OnEnable() { ensure(); }
void Vehicle::OnDisable() {
    impl_->car.reset();
    impl_->chassis = nullptr;
}

bool Vehicle::ensure() {
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    btRigidBody* body = rb && rb->impl().registered ? rb->impl().body.get() : nullptr;
    if (!body) {
        if (impl_->car) Log::Warning(describe() + ": the car has no rigid body any more");
        impl_->car.reset();
        impl_->chassis = nullptr;
        return false;
    }
    // While the body stays the same, later edits to suspension, friction or wheel placement do not
    // reach the car.
    if (impl_->car && impl_->chassis == body) return true;
    // First time, or the body was rebuilt: a new car on it, keeping nothing but the settings.
    impl_->raycaster.pw = rb->impl().pw;
    impl_->raycaster.car = gameObject();
    auto& t = impl_->tuning;
    t.m_suspensionStiffness = suspensionStiffness;
    t.m_suspensionDamping = suspensionDamping;
    t.m_suspensionCompression = suspensionCompression;
    t.m_frictionSlip = friction;
    // In centimetres, twice the rest length: 0.3 gives 60, so 0.6 units of travel either way from
    // rest.
    t.m_maxSuspensionTravelCm = suspensionRest * 200;
    impl_->car = std::make_unique<btRaycastVehicle>(t, body, &impl_->raycaster);
    impl_->car->setCoordinateSystem(0, 1, 2);
    impl_->chassis = body;
    // Engine force does not wake a sleeping body, so the chassis is kept from falling asleep.
    body->setActivationState(DISABLE_DEACTIVATION);
    for (auto& w : wheels) {
        btWheelInfo& wi = impl_->car->addWheel(ToBt(w.position), btVector3(0, -1, 0), btVector3(-1, 0, 0), suspensionRest,
                                               w.radius, t, w.steer);
        // Not part of the tuning, so it is set on each wheel.
        wi.m_rollInfluence = rollInfluence;
    }
    return true;
}

void Vehicle::SetInput(float throttle, float steer, float brake) {
    holdSpeed_ = false;
    throttle_ = Mathf::Clamp(throttle, -1.f, 1.f);
    steer_ = Mathf::Clamp(steer, -1.f, 1.f);
    brake_ = Mathf::Clamp01(brake);
}

void Vehicle::DriveAt(float targetSpeed, float steer) {
    holdSpeed_ = true;
    targetSpeed_ = targetSpeed;
    steer_ = Mathf::Clamp(steer, -1.f, 1.f);
}

void Vehicle::FixedUpdate() {
    if (!ensure()) return;
    if (holdSpeed_) {
        // Throttle toward the target speed; brake when going the wrong way or clearly too fast.
        float v = speed(), err = targetSpeed_ - v;
        // With target 10, speed 8 gives full throttle and 9 gives half. At 10.6 the car is over,
        // so throttle is 0 and brake 0.3. Rolling at -2 with target 5 brakes fully.
        bool over = std::abs(v) > std::abs(targetSpeed_) + 0.3f || v * targetSpeed_ < 0;
        throttle_ = over ? 0.f : Mathf::Clamp(err * 0.5f, -1.f, 1.f);
        brake_ = over ? Mathf::Clamp01(std::abs(err) * 0.5f) : 0.f;
        if (targetSpeed_ == 0 && std::abs(v) < 0.3f) brake_ = 1;
    }
    btRaycastVehicle& car = *impl_->car;
    int drives = 0;
    for (auto& w : wheels) drives += w.drive ? 1 : 0;
    // The car keeps the wheels it was built with, so the list may differ in length by now.
    for (int i = 0; i < int(wheels.size()) && i < car.getNumWheels(); ++i) {
        const auto& w = wheels[i];
        // Driven wheels share the motor force: 2000 over two is 1000 each at full throttle. Brake
        // force is not shared.
        car.applyEngineForce(w.drive && drives ? throttle_ * maxMotorForce / drives : 0.f, i);
        car.setBrake(brake_ * maxBrakeForce, i);
        car.setSteeringValue(w.steer ? steer_ * maxSteerAngle * Mathf::Deg2Rad : 0.f, i);
    }
    car.updateVehicle(world().time().fixedDeltaTime);
    impl_->grounded.resize(car.getNumWheels());
    for (int i = 0; i < car.getNumWheels(); ++i) impl_->grounded[i] = car.getWheelInfo(i).m_raycastInfo.m_isInContact;
}

void Vehicle::Update() {
    if (!impl_->car) return;
    for (int i = 0; i < int(wheels.size()) && i < impl_->car->getNumWheels(); ++i) {
        GameObject* v = wheels[i].visual.get();
        if (!v) continue;
        glm::vec3 p;
        glm::quat r;
        if (WheelPose(i, p, r)) v->transform().SetPositionAndRotation(p, r);
    }
}

// Bullet computes this in updateVehicle, so it dates from the last step and is 0 on a new car; 36
// km/h reads as 10.
float Vehicle::speed() const { return impl_->car ? impl_->car->getCurrentSpeedKmHour() / 3.6f : 0.f; }

bool Vehicle::WheelGrounded(int i) const {
    return impl_->car && i >= 0 && i < int(impl_->grounded.size()) && impl_->grounded[i];
}

bool Vehicle::WheelPose(int i, glm::vec3& pos, glm::quat& rot) const {
    if (!impl_->car || i < 0 || i >= impl_->car->getNumWheels()) return false;
    impl_->car->updateWheelTransform(i, true);
    const btTransform& t = impl_->car->getWheelInfo(i).m_worldTransform;
    pos = ToGlm(t.getOrigin());
    rot = glm::normalize(ToGlm(t.getRotation()));
    return true;
}

} // namespace eng
