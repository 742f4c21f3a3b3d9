/*
 * Turns collider components into Bullet shapes and tests whether points lie inside them. Enabling
 * a collider adds it to its world's PhysicsWorld and disabling takes it out; the setters store a
 * value and call Changed, which does nothing while impl_->pw is null. MakeShape builds the
 * object's scale into the shape, while ContainsLocal takes a point in unscaled units, so each
 * shape's pair has to agree on how scale is applied.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/PhysicsWorld.h"

HC_REGISTER(eng::Collider, eng::Component)
HC_REGISTER(eng::BoxCollider, eng::Collider)
HC_REGISTER(eng::SphereCollider, eng::Collider)
HC_REGISTER(eng::CapsuleCollider, eng::Collider)
HC_REGISTER(eng::MeshCollider, eng::BoxCollider)

namespace eng {
namespace {
glm::vec3 Abs(const glm::vec3& v) { return glm::abs(v); }
// Scale across a capsule's axis, the larger of the other two: for axis 1 and scale (2, 5, 3) it
// compares indexes 2 and 0 and gives 3.
float MaxOther(const glm::vec3& s, int axis) {
    return std::max(std::abs(s[(axis + 1) % 3]), std::abs(s[(axis + 2) % 3]));
}
} // namespace

Collider::Collider() : impl_(std::make_unique<Impl>()) {
    static uint64_t made = 0; // colliders are made on the game's thread
    impl_->order = ++made;
}
Collider::~Collider() {
    // The derived part is already destroyed here, so nothing reached from Forget may call
    // MakeShape or ContainsLocal on this collider.
    if (impl_->pw) impl_->pw->Forget(this);
}

void Collider::OnEnable() { PhysicsWorld::Of(world()).AddCollider(this); }
void Collider::OnDisable() {
    if (impl_->pw) impl_->pw->RemoveCollider(this, true);
}
// Switched on again while its object was being destroyed (after its OnDisable): it leaves the world now.
void Collider::OnDestroy() { OnDisable(); }

void Collider::Changed() {
    if (impl_->pw) impl_->pw->Changed(this);
}

void Collider::SetTrigger(bool on) {
    // Setting the same value again must not reach Changed, or a running contact could be ended and
    // begun anew.
    if (on == isTrigger_) return;
    isTrigger_ = on;
    Changed();
}

void Collider::SetCenter(const glm::vec3& c) {
    center_ = c;
    Changed();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (impl_->body) return impl_->body;
    if (impl_->registered && impl_->object) return impl_->proxy.root->GetComponent<Rigidbody>();
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::Contains(const glm::vec3& worldPoint) const {
    const Transform& t = transform();
    glm::vec3 s = t.lossyScale();
    glm::vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
    glm::vec3 as = Abs(s);
    // An axis scaled to nearly nothing would divide by zero; its offset counts as 0 instead.
    for (int i = 0; i < 3; ++i) local[i] = as[i] > 1e-6f ? local[i] / as[i] : 0.f;
    return ContainsLocal(local - center_, s);
}

void Collider::Bounds(glm::vec3& mn, glm::vec3& mx) const {
    btVector3 a, b;
    glm::vec3 s = transform().lossyScale();
    auto shape = MakeShape(s);
    const Transform& t = transform();
    glm::quat r = t.rotation();
    shape->getAabb(ToBt(t.position() + r * (center_ * s), r), a, b);
    mn = ToGlm(a);
    mx = ToGlm(b);
}

// ---- box ----

void BoxCollider::Awake() {
    // Default size and centre are taken to mean unset, so a box authored with exactly these values
    // is fitted to the mesh too.
    if (size_ != glm::vec3(1.f) || center_ != glm::vec3(0.f)) return;
    glm::vec3 c, s;
    if (Physics::MeshBounds(*gameObject(), c, s)) {
        size_ = s;
        center_ = c;
    }
}

void BoxCollider::SetSize(const glm::vec3& s) {
    size_ = s;
    Changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    glm::vec3 h = glm::max(Abs(size_ * scale) * 0.5f, glm::vec3(1e-3f));
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // The margin must stay below the half extents, since Bullet takes it out of the box's core.
    // Size (1, 0.1, 1) at scale 1 has h.y 0.05 and so gets 0.025 instead of 0.04.
    box->setMargin(std::min({0.04f, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f}));
    return box;
}

bool BoxCollider::ContainsLocal(const glm::vec3& p, const glm::vec3&) const {
    glm::vec3 h = Abs(size_) * 0.5f;
    return std::abs(p.x) <= h.x && std::abs(p.y) <= h.y && std::abs(p.z) <= h.z;
}

// ---- sphere ----

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    Changed();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    glm::vec3 a = Abs(scale);
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 1)
    // becomes 1.
    return std::make_unique<btSphereShape>(std::max(1e-3f, std::abs(radius_) * std::max({a.x, a.y, a.z})));
}

bool SphereCollider::ContainsLocal(const glm::vec3& p, const glm::vec3& scale) const {
    // p is in unscaled units; measure in world units against the scaled radius.
    glm::vec3 a = Abs(scale);
    float r = std::abs(radius_) * std::max({a.x, a.y, a.z});
    return glm::length(p * a) <= r;
}

// ---- capsule ----

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    Changed();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    Changed();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    Changed();
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis, const glm::vec3& scale) {
    float r = std::max(1e-3f, std::abs(radius) * MaxOther(scale, axis));
    float h = std::abs(height * scale[axis]);
    // Bullet wants the length between the cap centres. Radius 0.5 and height 2 leave 1; height 0.6
    // would leave -0.4 and is held at 0, which is a sphere.
    float cyl = std::max(0.f, h - 2 * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
    return std::make_unique<btCapsuleShape>(r, cyl);
}

bool CapsuleContains(const glm::vec3& p, float radius, float height, int axis, const glm::vec3& scale) {
    glm::vec3 w = p * Abs(scale);
    float r = std::abs(radius) * MaxOther(scale, axis);
    float half = std::max(0.f, std::abs(height * scale[axis]) * 0.5f - r);
    glm::vec3 q(0.f); // nearest point of the axis segment
    // With radius 0.5 and height 2, half is 0.5: a point at y 0.9 clamps to 0.5 and is 0.4 away,
    // so it is inside.
    q[axis] = std::clamp(w[axis], -half, half);
    return glm::length(w - q) <= r;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    return MakeCapsule(radius_, height_, direction_, scale);
}

bool CapsuleCollider::ContainsLocal(const glm::vec3& p, const glm::vec3& scale) const {
    return CapsuleContains(p, radius_, height_, direction_, scale);
}

void Colliders::SetAllEnabled(GameObject* root, bool on, bool includeChildren) {
    if (!root) return;
    std::vector<Collider*> cs = includeChildren ? root->GetComponentsInChildren<Collider>(true) : root->GetComponents<Collider>();
    for (Collider* c : cs) c->SetEnabled(on);
}

} // namespace eng
