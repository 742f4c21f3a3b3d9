/*
 * Keeps each object's local pose as the source of truth and derives the world pose from it on
 * demand. Setters turn world values into local ones through the parent, then mark the subtree
 * stale; getters rebuild the stale cache, parents first. The matrix and the rotation/scale pair
 * are cached apart, each with its own stale flag. Reparenting and sibling order edit the parent's
 * child list, and SetParent can restore the world pose afterwards.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/base/Affine.h"
#include "engine/core/base/Error.h"
#include "engine/core/base/Rotation.h"

namespace eng {
namespace {
// Divides per component, giving 0 where the divisor is within 1e-12 of zero: (6, 5, 4) by (2, 0,
// 4) gives (3, 0, 1).
glm::vec3 SafeDiv(const glm::vec3& v, const glm::vec3& s) {
    glm::vec3 r;
    for (int i = 0; i < 3; ++i) r[i] = (s[i] > 1e-12f || s[i] < -1e-12f) ? v[i] / s[i] : 0.f;
    return r;
}
} // namespace

glm::vec3 Transform::localEulerAngles() const { return Rot::ToEuler(localRot_); }
void Transform::SetLocalRotation(const glm::quat& q) {
    localRot_ = glm::normalize(q);
    markDirty();
}
void Transform::SetLocalEulerAngles(const glm::vec3& deg) {
    localRot_ = Rot::Euler(deg);
    markDirty();
}

// Stopping at a stale child relies on a fresh transform having only fresh ancestors, which refresh
// and refreshPose keep by updating the parent first. A child with just one flag set is still
// visited, because the other cache may be in use. The children's localDirty_ stays untouched:
// their local matrices do not depend on this one.
void Transform::markSubtreeDirty() {
    dirty_ = poseDirty_ = true;
    for (Transform* c : children_)
        if (!c->dirty_ || !c->poseDirty_) c->markSubtreeDirty(); // a stale child's subtree is stale already
}

namespace {
// One counter for all transforms, so rebuilds of different transforms get different numbers too,
// until it wraps.
unsigned g_matrixVersion = 0;
}

void Transform::refresh() const {
    // The local matrix straight from position, rotation and scale; composed with the parent's as affine
    // matrices (the bottom row is always 0 0 0 1).
    if (localDirty_) {
        // Scaling the columns of the rotation matrix applies scale first, then rotation; the
        // fourth column adds the position.
        glm::mat3 r = glm::mat3_cast(localRot_);
        local_[0] = glm::vec4(r[0] * localScale_.x, 0.f);
        local_[1] = glm::vec4(r[1] * localScale_.y, 0.f);
        local_[2] = glm::vec4(r[2] * localScale_.z, 0.f);
        local_[3] = glm::vec4(localPos_, 1.f);
        localDirty_ = false;
    }
    if (parent_) {
        // Climbs recursively to the nearest fresh ancestor; composing with a stale parent matrix
        // would cache a wrong result as fresh.
        if (parent_->dirty_) parent_->refresh();
        Affine::Compose(parent_->world_, local_, world_);
    } else {
        world_ = local_;
    }
    version_ = ++g_matrixVersion;
    dirty_ = false;
}

void Transform::refreshPose() const {
    if (parent_) {
        if (parent_->poseDirty_) parent_->refreshPose();
        worldRot_ = glm::normalize(parent_->worldRot_ * localRot_);
        // A per-axis product that ignores how the axes are turned. Under a parent scaled (2, 1,
        // 1), an unscaled child turned 90 degrees about y still reports (2, 1, 1), although the
        // matrix stretches its z axis.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldRot_ = localRot_;
        worldScale_ = localScale_;
    }
    poseDirty_ = false;
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPos_;
    return glm::vec3(localToWorldMatrix()[3]);
}
glm::quat Transform::rotation() const {
    if (!parent_) return localRot_;
    if (poseDirty_) refreshPose();
    return worldRot_;
}
glm::vec3 Transform::eulerAngles() const { return Rot::ToEuler(rotation()); }
glm::vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (poseDirty_) refreshPose();
    return worldScale_;
}
void Transform::SetPosition(const glm::vec3& p) {
    localPos_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    shapeStamp_ = ++s_shapeClock;
    markDirty();
}
void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent times local, so local is the inverse parent times q: world yaw 90
    // under a parent at yaw 30 gives local yaw 60.
    localRot_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    markDirty();
}
void Transform::SetEulerAngles(const glm::vec3& deg) { SetRotation(Rot::Euler(deg)); }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
void Transform::SetForward(const glm::vec3& dir) { SetRotation(Rot::LookRotation(dir)); }

void Transform::Translate(const glm::vec3& d, Space space) {
    // In Self space d is turned but not scaled: (0, 0, 1) moves an object facing +x by one world
    // unit along x, whatever its scale.
    SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}
void Transform::Rotate(const glm::vec3& eulerDeg, Space space) {
    glm::quat q = Rot::Euler(eulerDeg);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        localRot_ = glm::normalize(localRot_ * q);
        markDirty();
    } else {
        SetRotation(q * rotation());
    }
}
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::vec3 p = position();
    glm::quat r = rotation();
    Rot::RotateAround(p, r, point, axis, degrees);
    SetPosition(p);
    SetRotation(r);
}
void Transform::LookAt(const glm::vec3& point, const glm::vec3& worldUp) {
    glm::vec3 d = point - position();
    // Closer than 1e-6 there is no usable direction, so the rotation stays as it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(Rot::LookRotation(d, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    if (!parent_) return localPos_ + localRot_ * (localScale_ * p);
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
// Undoes one level at a time from the root down instead of inverting the matrix, which a zero
// scale would make singular. For a root at (1, 0, 0) with scale 2 and no rotation, (5, 0, 0)
// becomes (2, 0, 0).
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    glm::vec3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
    return SafeDiv(glm::inverse(localRot_) * (q - localPos_), localScale_);
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
// Unlike TransformDirection this applies scale; the 3x3 part leaves the translation out.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    if (!parent_) return localRot_ * (localScale_ * v);
    return glm::mat3(localToWorldMatrix()) * v;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent_ = nullptr;
    ++s_hierarchyVersion;
    markDirty();
}

// Detaching first keeps a transform in at most one child list. Cycles are not checked here;
// SetParent does that.
void Transform::attachTo(Transform* parent) {
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    ++s_hierarchyVersion;
    markDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the transform itself, so self-parenting is refused too. A cycle would
    // make root() and the upward walks run forever.
    if (newParent && newParent->IsChildOf(*this)) throw GameError("cannot parent " + owner_->path() + " under its own descendant");
    // The world pose has to be read before attachTo; afterwards it would be computed through the
    // new parent.
    glm::vec3 p = position();
    glm::quat r = rotation();
    glm::vec3 s = lossyScale();
    bool wasRoot = parent_ == nullptr;
    attachTo(newParent);
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        // World scale 6 under a parent of scale 3 becomes local 2. The field is written directly,
        // so the stamp and the marking are done by hand.
        localScale_ = newParent ? SafeDiv(s, newParent->lossyScale()) : s;
        shapeStamp_ = ++s_shapeClock;
        // A zero-scale parent leaves nothing to divide: keep the local scale as it was.
        if (newParent) {
            glm::vec3 ps = newParent->lossyScale();
            for (int i = 0; i < 3; ++i)
                if (ps[i] > -1e-12f && ps[i] < 1e-12f) localScale_[i] = s[i];
        }
        markDirty();
    }
    owner_->onReparented(wasRoot);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size()))
        throw GameError("child index " + std::to_string(index) + " out of range on " + owner_->path() + " (" +
                        std::to_string(children_.size()) + " children)");
    return children_[size_t(index)];
}

// Takes the first child matching each part and does not backtrack: with two children "a", where
// only the second has "b", "a/b" gives nullptr. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->owner_->name() == part && !c->owner_->isDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto roots = owner_->siblingsAtRoot();
        auto it = std::find(roots.begin(), roots.end(), owner_);
        return it == roots.end() ? 0 : int(it - roots.begin());
    }
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // Clamped after the removal, so the index counts the other siblings: moving A to 2 in A, B, C
    // gives B, C, A. SetAsLastSibling relies on this with its huge index.
    index = std::clamp(index, 0, int(c.size()));
    c.insert(c.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace eng
