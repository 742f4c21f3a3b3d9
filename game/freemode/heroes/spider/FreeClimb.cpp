/*
 * Moves a climber over a wall by interpolating between `startPos` and `targetPos`, with `helper`
 * as the goal pose. Init makes the helper and looks for a wall; the caller then feeds stick input
 * to Tick, which settles the climber first, finishes any half-step under way next, and only then
 * reads the stick. CanMove probes the wall and moves the helper ahead, Place moves the climber
 * after it, and the hook is told each new target. `t` is the progress shared by settling and
 * stepping, so each resets it before it starts.
 */
#include "game/freemode/heroes/spider/FreeClimb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Rotation.h"
#include "engine/core/base/Vec.h"
#include "engine/physics/CharacterController.h"

HC_REGISTER(Modularity::FreeClimb, eng::Component)

namespace Modularity {

void FreeClimb::Describe(eng::TypeBuilder<FreeClimb>& t) {
    t.field("anim", &FreeClimb::anim).field("isClimbing", &FreeClimb::isClimbing).field("inPosition", &FreeClimb::inPosition);
    t.field("isLerping", &FreeClimb::isLerping).field("t", &FreeClimb::t).field("startPos", &FreeClimb::startPos);
    t.field("targetPos", &FreeClimb::targetPos);
    t.field("possitionOffset", &FreeClimb::possitionOffset).field("offsetFromaWall", &FreeClimb::offsetFromaWall);
    t.field("speed_multiplier", &FreeClimb::speed_multiplier).field("rayTowardsMoveDir", &FreeClimb::rayTowardsMoveDir);
    t.field("climbSpeed", &FreeClimb::climbSpeed).field("rotateSpeed", &FreeClimb::rotateSpeed);
    t.field("rayForwardTowardsWall", &FreeClimb::rayForwardTowardsWall).field("horizontal", &FreeClimb::horizontal);
    t.field("vertical", &FreeClimb::vertical).field("helper", &FreeClimb::helper).field("delta", &FreeClimb::delta);
    t.field("baseIKsnapshot", &FreeClimb::baseIKsnapshot).field("a_hook", &FreeClimb::a_hook);
    t.field("isMid", &FreeClimb::isMid).field("ikTime", &FreeClimb::ikTime);
}

void FreeClimb::SetSpeed(float s) {
    if (anim.alive()) anim->speed = s;
}

void FreeClimb::Init() {
    if (!anim.alive()) anim = gameObject()->GetComponent<eng::Animator>();
    if (!a_hook.alive()) a_hook = gameObject()->GetComponent<FreeClimbAnimHook>();
    // Init runs on every enable, so the helper of the last climb is removed before a new one is
    // made.
    if (helper.alive()) world().Destroy(helper.get());
    helper = world().CreateObject("climb helper");
    helper->transform().SetPosition(transform().position());
    if (a_hook.alive()) a_hook->Init(*this, helper.get());
    isClimbing = false;
    isLerping = false;
    isMid = false;
    // Has to follow the creation of the helper, which InitForClimb moves without checking it.
    CheckForClimb();
    startPos = transform().position();
    if (anim.alive()) anim->SetBool("Jump", false);
}

void FreeClimb::OnDisable() {
    // A climber at rest has its animator stopped by Tick, and it would stay frozen after letting
    // go.
    SetSpeed(1);
    if (auto* body = gameObject()->GetComponent<eng::CharacterController>()) body->SetEnabled(true);
}

// Tick takes its time step from here, so it moves by the `delta` of the latest Update, not by one
// of its own.
void FreeClimb::Update() { delta = world().time().deltaTime; }

bool FreeClimb::CheckForClimb() {
    const glm::vec3 origin = transform().position() + glm::vec3(0, kSearchHeight, 0);
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, transform().forward(), hit, kSearchLength, kClimbMask)) return false;
    InitForClimb(hit);
    return true;
}

void FreeClimb::InitForClimb(const eng::RaycastHit& hit) {
    const glm::vec3 origin = transform().position() + glm::vec3(0, kSearchHeight, 0);
    helper->transform().SetPosition(PosWithOffset(origin, hit.point));
    // The normal points out of the wall, so its opposite makes the helper, and later the climber,
    // face the wall.
    helper->transform().SetRotation(eng::Rot::LookRotation(-hit.normal));
    isClimbing = true;
    startPos = transform().position();
    t = 0;
    inPosition = false;
    targetPos = hit.point + hit.normal * offsetFromaWall;
    if (anim.alive()) anim->SetFloat("ClimbDir", 0), anim->SetFloat("ClimbUp", 0);
}

// Gives the point `offsetFromaWall` away from `target` on the side of `origin`: with 0.3 and an
// origin 1 unit off, a point 0.3 from the wall. If both coincide there is no direction, and
// `target` itself is returned.
glm::vec3 FreeClimb::PosWithOffset(const glm::vec3& origin, const glm::vec3& target) const {
    const glm::vec3 d = origin - target;
    return target + (glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0.f)) * offsetFromaWall;
}

void FreeClimb::Place(float progress) {
    eng::Transform& me = transform();
    me.SetPosition(glm::mix(startPos, targetPos, std::clamp(progress, 0.f, 1.f)));
    // Turns by a share of what is left on each call, not by `progress`: at a `delta` of 0.02 and a
    // `rotateSpeed` of 5, a tenth of the remaining angle.
    if (helper.alive())
        me.SetRotation(eng::Rot::Slerp(me.rotation(), helper->transform().rotation(), std::clamp(delta * rotateSpeed, 0.f, 1.f)));
}

void FreeClimb::GetInPosition() {
    t += delta;
    if (t > 1) {
        t = 1;
        inPosition = true;
        if (a_hook.alive()) a_hook->CreatPositions(targetPos, glm::vec3(0.f), false);
    }
    // A target at the exact origin counts as no target, so the climber is not dragged there when
    // no wall was found.
    if (targetPos != glm::vec3(0.f)) Place(t);
}

void FreeClimb::Tick(float h, float v) {
    if (!helper.alive()) return;
    if (!inPosition) {
        GetInPosition();
        return;
    }
    if (isLerping) {
        // With a `climbSpeed` of 3 and an `ikTime` of 1, a half-step takes a third of a second;
        // stick input is ignored meanwhile.
        t += delta * climbSpeed;
        if (t > ikTime) {
            t = ikTime;
            isLerping = false;
        }
        Place(t);
        return;
    }
    horizontal = h;
    vertical = v;
    const eng::Transform& g = helper->transform();
    glm::vec3 direction = g.right() * h + g.up() * v;
    if (glm::length(direction) > 1e-6f) direction = glm::normalize(direction);
    if (std::fabs(v) < 0.2f && std::fabs(h) < 0.2f) {
        SetSpeed(0); // the climbing pose holds while the stick rests
        return;
    }
    SetSpeed(1);
    if (anim.alive()) anim->SetFloat("ClimbUp", v), anim->SetFloat("ClimbDir", h);
    // Only the first half-step probes the wall. For the second the helper already stands at the
    // goal, so any input beyond the dead zone, even an opposite one, finishes the step begun.
    if (!isMid && !CanMove(direction)) return;
    if (direction == glm::vec3(0.f)) return;
    t = 0;
    isMid = !isMid;
    isLerping = true;
    startPos = transform().position();
    const glm::vec3 guide = g.position();
    // With an offset of 0.5 and the guide 1 unit away, the first half-step covers 0.5; the second
    // starts there and goes all the way to the guide.
    const glm::vec3 target = isMid ? startPos + (guide - startPos) * possitionOffset : guide;
    targetPos = target;
    if (target != glm::vec3(0.f) && a_hook.alive()) a_hook->CreatPositions(target, direction, isMid);
}

// Has a side effect: on success the helper is moved to the new hold, on failure it stays where it
// was. Three probes are tried in order, each starting where the one before ended, and the first
// hit wins.
bool FreeClimb::CanMove(const glm::vec3& direction) {
    const float d = rayTowardsMoveDir, f = rayForwardTowardsWall;
    const glm::vec3 me = transform().position();
    eng::Transform& g = helper->transform();
    // Something climbable standing in the way blocks the step before the wall ahead is even
    // probed.
    if (eng::Physics::Raycast(me, direction, d, kClimbMask)) return false;
    const glm::vec3 p1 = me + direction * d;
    eng::RaycastHit hit;
    glm::vec3 origin = p1;
    bool found = eng::Physics::Raycast(p1, g.forward(), hit, f); // the wall goes on flat
    if (!found) {
        const glm::vec3 p2 = p1 + g.forward() * f;
        origin = p2;
        found = eng::Physics::Raycast(p2, -direction, hit, f); // it turns away: round the corner
        if (!found) {
            const glm::vec3 p3 = p2 - direction * f;
            origin = p3;
            // The last probe looks straight down and accepts only a surface that still faces the
            // climber to within kLedgeAngle, so a flat floor under a vertical wall, at 90 degrees,
            // is refused.
            found = eng::Physics::Raycast(p3, {0, -1, 0}, hit, f) && eng::Vec::Angle(hit.normal, -g.forward()) < kLedgeAngle;
            if (!found) {
                eng::Log::Debug("NOT WALL");
                return false;
            }
        }
    }
    // `origin` is the start of the probe that hit, so the offset is laid off on the open side of
    // the surface, even round a corner.
    g.SetPosition(PosWithOffset(origin, hit.point));
    g.SetRotation(eng::Rot::LookRotation(-hit.normal));
    return true;
}

} // namespace Modularity
