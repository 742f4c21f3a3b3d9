#pragma once
// Position, rotation and scale of a scene object and its place in the hierarchy.
// +y up, yaw 0 faces +z, right is +x; angles in degrees as (pitch, yaw, roll), read back in (−180, 180].
// The world pose (matrix, rotation, scale) is cached and rebuilt on first use after a change: changing a
// local pose or the parent marks the subtree below as stale (a stale object's descendants are all stale,
// so marking stops at the first one that already is).
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;
enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    GameObject* gameObject() const { return owner_; }

    // Local pose, relative to the parent.
    const glm::vec3& localPosition() const { return localPos_; }
    const glm::quat& localRotation() const { return localRot_; }
    const glm::vec3& localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(const glm::vec3& p) {
        localPos_ = p;
        shapeStamp_ = ++s_shapeClock;
        markDirty();
    }
    void SetLocalRotation(const glm::quat& q);
    void SetLocalEulerAngles(const glm::vec3& deg);
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        shapeStamp_ = ++s_shapeClock;
        markDirty();
    }

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& deg);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void SetForward(const glm::vec3& dir); // look along dir with world up

    void Translate(const glm::vec3& d, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDeg, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& point, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const; // zero scale maps to 0, never divides by zero
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;
    const glm::mat4& localToWorldMatrix() const {
        if (dirty_) refresh();
        return world_;
    }

    // A number that changes whenever the world matrix may have changed (for caches of things placed by it).
    unsigned matrixVersion() const {
        if (dirty_) refresh();
        return version_;
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose by default; with worldPositionStays false the local pose is kept as it is.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const; // throws GameError on a bad index
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by "a/b/c" path of names; hidden children included. nullptr when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const; // true for itself too
    // A number that changes whenever any object anywhere joins or leaves a parent (for caches of the
    // hierarchy's shape).
    static unsigned hierarchyVersion() { return s_hierarchyVersion; }
    // When the local position or scale last changed, on a clock common to all transforms (shapeClock() is
    // its latest reading). The local rotation is always a unit quaternion, so it stretches nothing.
    uint64_t shapeStamp() const { return shapeStamp_; }
    static uint64_t shapeClock() { return s_shapeClock; }

private:
    friend class GameObject;
    friend class World;
    void detachFromParent();
    void attachTo(Transform* parent); // joins parent's children (nullptr: none) without touching the local pose
    void markDirty() { // after any change of the local pose or of the parent
        localDirty_ = true;
        if (!dirty_ || !poseDirty_) markSubtreeDirty();
    }
    void markSubtreeDirty();
    void refresh() const;     // the matrix
    void refreshPose() const; // rotation and scale

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPos_{0.f};
    glm::quat localRot_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    // The cache of the world pose.
    mutable glm::mat4 world_{1.f};
    mutable glm::mat4 local_{1.f}; // the local pose as a matrix, rebuilt when it changed
    mutable bool localDirty_ = true;
    mutable glm::quat worldRot_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 worldScale_{1.f};
    mutable bool dirty_ = true;     // the matrix is stale
    mutable bool poseDirty_ = true; // the rotation and scale are stale
    mutable unsigned version_ = 0;  // changes whenever the matrix is rebuilt
    uint64_t shapeStamp_ = 0;
    static inline unsigned s_hierarchyVersion = 0;
    static inline uint64_t s_shapeClock = 0;
};

} // namespace eng
