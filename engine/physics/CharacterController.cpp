#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/base/Mathf.h"
#include "engine/physics/detail/PhysicsWorld.h"

HC_REGISTER(eng::CharacterController, eng::Collider)

namespace eng {

void CharacterController::OnEnable() {
    Collider::OnEnable();
    // A body on the same object takes the capsule as its shape.
    if (auto* rb = gameObject()->GetComponent<Rigidbody>(); rb && rb->impl().pw) rb->impl().pw->Changed(rb);
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const glm::vec3& scale) const {
    return MakeCapsule(radius, height, 1, scale);
}

bool CharacterController::ContainsLocal(const glm::vec3& p, const glm::vec3& scale) const {
    return CapsuleContains(p, radius, height, 1, scale);
}

int CharacterController::SimpleMove(const glm::vec3& speed) {
    return Move(glm::vec3(speed.x, 0, speed.z) * world().time().deltaTime);
}

int CharacterController::Move(const glm::vec3& d) {
    if (!isActiveAndEnabled() || !impl().registered || !impl().pw) return 0;
    PhysicsWorld& pw = *impl().pw;
    Transform& t = transform();
    glm::vec3 scale = t.lossyScale();
    // The capsule stays upright whatever the object's rotation.
    auto shape = MakeShape(scale);
    auto& capsule = static_cast<btConvexShape&>(*shape);
    glm::vec3 start = t.position();
    glm::vec3 offset = center_ * scale;
    glm::vec3 c = start + offset;
    const float cosLimit = std::cos(slopeLimit * Mathf::Deg2Rad);
    const float skin = std::max(0.001f, skinWidth);

    CastFilter f;
    f.ignoreRoot = impl().proxy.root;
    f.layer = gameObject()->layer();
    f.skipStartOverlap = false;
    f.onlyApproaching = true;

    int flags = 0;
    // Slides the capsule centre by delta; horizontal passes treat steep slopes as walls.
    auto slide = [&](glm::vec3 p, glm::vec3 delta, bool horizontal) {
        for (int i = 0; i < 5; ++i) {
            float len = glm::length(delta);
            if (len < 1e-6f) break;
            glm::vec3 dir = delta / len;
            auto hits = pw.Sweep(capsule, glm::quat(1, 0, 0, 0), p, dir, len + skin, f, true);
            if (hits.empty()) {
                p += delta;
                break;
            }
            const RaycastHit& h = hits[0];
            float travel = std::clamp(h.distance - skin, 0.f, len);
            p += dir * travel;
            glm::vec3 n = h.normal;
            bool walkable = n.y >= cosLimit;
            if (walkable) flags |= CollidedBelow;
            else if (n.y < -0.5f) flags |= CollidedAbove;
            else flags |= CollidedSides;
            if (!horizontal && walkable && dir.y < 0) break; // landed: no sliding down gentle slopes
            if (horizontal && !walkable && n.y > 0) {
                n.y = 0;
                float l = glm::length(n);
                n = l > 1e-5f ? n / l : -dir;
            }
            delta = dir * (len - travel);
            delta -= n * glm::dot(delta, n);
        }
        return p;
    };

    glm::vec3 horizontal(d.x, 0, d.z);
    float lift = 0;
    if (glm::length(horizontal) > 1e-6f && stepOffset > 0) {
        int before = flags;
        glm::vec3 up = slide(c, {0, stepOffset, 0}, false);
        flags = before; // bumping the head while stepping up is not a hit
        lift = up.y - c.y;
        c = up;
    }
    c = slide(c, horizontal, true);
    if (d.y > 0) {
        if (lift > 0) c = slide(c, {0, -lift, 0}, false);
        c = slide(c, {0, d.y, 0}, false);
    } else {
        c = slide(c, {0, d.y - lift, 0}, false);
    }

    glm::vec3 end = c - offset;
    t.SetPosition(end);
    pw.SyncCollider(this);
    flags_ = flags;
    grounded_ = (flags & CollidedBelow) != 0;
    float dt = world().time().deltaTime;
    velocity_ = dt > 0 ? (end - start) / dt : glm::vec3(0.f);
    return flags;
}

} // namespace eng
