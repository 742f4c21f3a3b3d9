#pragma once
// Collider components. Solid colliders on an object with a Rigidbody move with that body; every other
// collider follows its object's transform (read at each physics step). Sizes are in the object's local
// units and follow its scale.
#include <memory>

#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class PhysicsWorld;
struct PhysicsProxy;

class Collider : public Component {
    HC_COMPONENT(Collider)
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    // Takes effect at once, also inside contact callbacks: a running contact ends with its matching
    // exit event and goes on as the other kind if the two still touch.
    void SetTrigger(bool on);
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c);

    Rigidbody* attachedRigidbody() const;
    // World-space bounds of the collider's volume.
    void Bounds(glm::vec3& min, glm::vec3& max) const;
    // True when the world point lies inside the collider's volume.
    bool Contains(const glm::vec3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Collider>& t) {
        t.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
    }

    // ---- module internals ----
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // Local-space containment test in unscaled collider units (centre removed).
    virtual bool ContainsLocal(const glm::vec3& p, const glm::vec3& scale) const = 0;
    virtual bool isCharacter() const { return false; }
    struct Impl;
    Impl& impl() const { return *impl_; }

protected:
    void Changed(); // shape or flags changed: rebuilt before the next step or query
    bool isTrigger_ = false;
    glm::vec3 center_{0.f};

private:
    friend class PhysicsWorld;
    std::unique_ptr<Impl> impl_;
};

class BoxCollider : public Collider {
    HC_COMPONENT(BoxCollider)
public:
    // A box whose size is still the default when it wakes (one added at run time) fits the object's
    // mesh bounds (see Physics::SetMeshBoundsProvider).
    void Awake() override;
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& s);
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool ContainsLocal(const glm::vec3& p, const glm::vec3& scale) const override;
    static void Describe(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size_); }

protected:
    glm::vec3 size_{1.f};
};

class SphereCollider : public Collider {
    HC_COMPONENT(SphereCollider)
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool ContainsLocal(const glm::vec3& p, const glm::vec3& scale) const override;
    static void Describe(TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius_); }

private:
    float radius_ = 0.5f;
};

// direction: 0 along x, 1 along y, 2 along z (forward). height includes both end caps.
class CapsuleCollider : public Collider {
    HC_COMPONENT(CapsuleCollider)
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float r);
    void SetHeight(float h);
    void SetDirection(int axis);
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool ContainsLocal(const glm::vec3& p, const glm::vec3& scale) const override;
    static void Describe(TypeBuilder<CapsuleCollider>& t) {
        t.field("radius", &CapsuleCollider::radius_).field("height", &CapsuleCollider::height_);
        t.field("direction", &CapsuleCollider::direction_);
    }

protected:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

// A mesh stands in as its bounding box until meshes carry triangles.
class MeshCollider : public BoxCollider {
    HC_COMPONENT(MeshCollider)
public:
    static void Describe(TypeBuilder<MeshCollider>&) {}
};

// Helpers for all colliders of an object.
namespace Colliders {
void SetAllEnabled(GameObject* root, bool on, bool includeChildren = true);
}

} // namespace eng
