// Root motion through physics: an Animator that applies root motion moves its object through the
// object's character controller (so it slides along walls and raises triggers) or its dynamic body (as
// a velocity, so it collides and keeps falling); a kinematic body or no physics at all leaves the
// transform to the animator.
#include "engine/anim/Animator.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {
namespace {
void Turn(Transform& t, const glm::quat& turn) {
    if (turn != glm::quat(1, 0, 0, 0)) t.SetRotation(turn * t.rotation());
}

bool MoveByPhysics(GameObject& o, const glm::vec3& delta, const glm::quat& turn) {
    if (auto* cc = o.GetComponent<CharacterController>(); cc && cc->isActiveAndEnabled() && cc->impl().registered) {
        cc->Move(delta);
        Turn(o.transform(), turn);
        return true;
    }
    auto* rb = o.GetComponent<Rigidbody>();
    if (!rb || !rb->isActiveAndEnabled() || !rb->impl().registered || rb->isKinematic()) return false;
    float dt = o.world().time().deltaTime;
    if (dt > 0) {
        glm::vec3 v = delta / dt;
        if (rb->useGravity()) v.y = rb->velocity().y; // the clip walks, gravity still pulls
        rb->SetVelocity(v);
    }
    Turn(o.transform(), turn);
    return true;
}
} // namespace

void InstallRootMotionMover() { Animator::RootMotionMover() = &MoveByPhysics; }

} // namespace eng
