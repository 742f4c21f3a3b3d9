/*
 * Works on two clocks that share one point and one weight per limb. CreatPositions, called for a
 * climbing step, picks the limbs that move, finds their places on the wall and raises all the
 * weights. OnAnimatorIK, called by the animator, reads those points and weights, eases a stored
 * position per limb toward them and hands the result to the animator. Init has to come first,
 * since it supplies the guide object, the rest pose and the climb component that both sides depend
 * on.
 */
#include "game/freemode/heroes/spider/FreeClimbAnimHook.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/freemode/heroes/spider/FreeClimb.h"

HC_REGISTER_RECORD(Modularity::IKSnapshot)
HC_REGISTER_RECORD(Modularity::IKGoals)
HC_REGISTER(Modularity::FreeClimbAnimHook, eng::Component)

namespace Modularity {

using eng::IKGoal;

// `ikStates` and `climb_` are not listed here: the first is built up as goals are asked for, the
// second comes from Init alone.
void FreeClimbAnimHook::Describe(eng::TypeBuilder<FreeClimbAnimHook>& t) {
    t.field("anim", &FreeClimbAnimHook::anim).field("ikBase", &FreeClimbAnimHook::ikBase);
    t.field("current", &FreeClimbAnimHook::current).field("next", &FreeClimbAnimHook::next).field("goals", &FreeClimbAnimHook::goals);
    t.field("w_rh", &FreeClimbAnimHook::w_rh).field("w_rf", &FreeClimbAnimHook::w_rf);
    t.field("w_lh", &FreeClimbAnimHook::w_lh).field("w_lf", &FreeClimbAnimHook::w_lf);
    t.field("rh", &FreeClimbAnimHook::rh).field("lh", &FreeClimbAnimHook::lh);
    t.field("rf", &FreeClimbAnimHook::rf).field("lf", &FreeClimbAnimHook::lf).field("h", &FreeClimbAnimHook::h);
    t.field("isMirror", &FreeClimbAnimHook::isMirror).field("isLeft", &FreeClimbAnimHook::isLeft);
    t.field("prevMovDir", &FreeClimbAnimHook::prevMovDir).field("delta", &FreeClimbAnimHook::delta);
    t.field("lerpSpeed", &FreeClimbAnimHook::lerpSpeed).field("wallOffset", &FreeClimbAnimHook::wallOffset);
}

void FreeClimbAnimHook::Init(FreeClimb& climb, eng::GameObject* helper) {
    climb_ = &climb;
    anim = climb.anim;
    ikBase = climb.baseIKsnapshot;
    h = helper;
    // Zero weights leave the limbs to the clips until the first CreatPositions has given them
    // points; without this they would be pulled to stale ones.
    w_rh = w_rf = w_lh = w_lf = 0;
}

glm::vec3& FreeClimbAnimHook::Target(IKGoal g) {
    switch (g) {
    case IKGoal::LeftFoot: return lf;
    case IKGoal::RightFoot: return rf;
    case IKGoal::LeftHand: return lh;
    default: return rh;
    }
}

float& FreeClimbAnimHook::Weight(IKGoal g) {
    switch (g) {
    case IKGoal::LeftFoot: return w_lf;
    case IKGoal::RightFoot: return w_rf;
    case IKGoal::LeftHand: return w_lh;
    default: return w_rh;
    }
}

// Turns and moves the point with the guide but applies no scale: (0.3, 1, 0) ends up 0.3 to the
// guide's right and 1 along its up axis.
glm::vec3 FreeClimbAnimHook::LocalToWorld(const glm::vec3& p) const {
    const eng::Transform& g = h->transform();
    return g.position() + p.x * g.right() + p.z * g.forward() + p.y * g.up();
}

glm::vec3 FreeClimbAnimHook::GetPosActual(const glm::vec3& p) const {
    const glm::vec3 fwd = h->transform().forward();
    eng::RaycastHit hit;
    // Starting 0.2 before the point still finds a wall whose face lies slightly in front of it;
    // the ray then reaches 1.3 past it. The offset follows the surface normal, so it holds on
    // slanted walls too. A miss gives the point back unchanged.
    if (eng::Physics::Raycast(p - fwd * kSearchBack, fwd, hit, kSearchLength)) return hit.point + hit.normal * wallOffset;
    return p;
}

IKSnapshot FreeClimbAnimHook::CreatSnapshot() {
    IKSnapshot s;
    s.rh = GetPosActual(LocalToWorld(ikBase.rh));
    s.lh = GetPosActual(LocalToWorld(ikBase.lh));
    s.lf = GetPosActual(LocalToWorld(ikBase.lf));
    s.rf = GetPosActual(LocalToWorld(ikBase.rf));
    return s;
}

// Any sideways part decides by side alone; a purely vertical step is decided by `isMirror`.
// Straight up (x 0, y 1) with `isMirror` false gives false to the left limbs and true to the right
// ones; with it true the two swap.
void FreeClimbAnimHook::UpdateGoals(const glm::vec3& direction) {
    // the step's way across the wall, in the guide's own axes
    const float x = glm::dot(direction, h->transform().right()), y = glm::dot(direction, h->transform().up());
    isLeft = x <= 0;
    if (x != 0) {
        goals.lh = goals.lf = isLeft;
        goals.rh = goals.rf = !isLeft;
        return;
    }
    const bool flag = isMirror ? y >= 0 : y < 0;
    goals.lh = goals.lf = flag;
    goals.rh = goals.rf = !flag;
}

void FreeClimbAnimHook::CreatPositions(const glm::vec3&, const glm::vec3& direction, bool isMid) {
    if (!h.alive()) return;
    delta = world().time().deltaTime;
    // Flipped before UpdateGoals runs, because a vertical step reads the new value there.
    if (isMid && glm::dot(direction, h->transform().up()) != 0) isMirror = !isMirror;
    if (isMid) {
        // The mid call reuses the direction stored by the last call that was not mid, so its goals
        // do not depend on its own `direction`.
        UpdateGoals(prevMovDir);
    } else {
        UpdateGoals(direction);
        prevMovDir = direction;
    }
    current = CreatSnapshot();
    if (direction == glm::vec3(0.f)) { // settling onto the wall, no step yet: every limb goes on it
        for (auto [g, p] : {std::pair{IKGoal::LeftFoot, current.lf}, std::pair{IKGoal::RightFoot, current.rf},
                            std::pair{IKGoal::LeftHand, current.lh}, std::pair{IKGoal::RightHand, current.rh}})
            UpdateIKPosition(g, GetPosActual(p));
    } else {
        SetIKPosition(isMid, goals.lf, current.lf, IKGoal::LeftFoot);
        SetIKPosition(isMid, goals.rf, current.rf, IKGoal::RightFoot);
        SetIKPosition(isMid, goals.lh, current.lh, IKGoal::LeftHand);
        SetIKPosition(isMid, goals.rh, current.rh, IKGoal::RightHand);
    }
    // All four get full weight, also those that did not move: they hold on to the point they had.
    w_rh = w_rf = w_lh = w_lf = 1;
}

void FreeClimbAnimHook::SetIKPosition(bool isMid, bool isTrue, const glm::vec3& position, IKGoal goal) {
    // the first half moves the limbs of the step's goals, the second the others
    if (isMid == isTrue) UpdateIKPosition(goal, GetPosActual(position));
}

void FreeClimbAnimHook::UpdateIKPosition(IKGoal goal, const glm::vec3& position) { Target(goal) = position; }
void FreeClimbAnimHook::UpdateIKWeight(IKGoal goal, float weight) { Weight(goal) = weight; }

// The reference points into the vector, and adding a state for a new goal may move the storage, so
// use it before asking for another goal.
FreeClimbAnimHook::IKStates& FreeClimbAnimHook::GetIKStates(IKGoal goal) {
    for (auto& s : ikStates)
        if (s.goal == goal) return s;
    ikStates.push_back(IKStates{goal});
    return ikStates.back();
}

eng::Transform* FreeClimbAnimHook::GoalToBodyBones(IKGoal goal) {
    if (!anim.alive()) return nullptr;
    switch (goal) {
    case IKGoal::LeftFoot: return anim->GetBoneTransform(eng::HumanBone::LeftFoot);
    case IKGoal::RightFoot: return anim->GetBoneTransform(eng::HumanBone::RightFoot);
    case IKGoal::LeftHand: return anim->GetBoneTransform(eng::HumanBone::LeftHand);
    default: return anim->GetBoneTransform(eng::HumanBone::RightHand);
    }
}

// Needs a live `anim`, which OnAnimatorIK checks before calling.
void FreeClimbAnimHook::SetIKPos(IKGoal goal, const glm::vec3& target, float weight) {
    IKStates& s = GetIKStates(goal);
    if (weight == 0) s.isSet = false;
    if (!s.isSet) {
        // Easing starts at the bone's present place, so a limb does not jump from an old hold when
        // IK takes over.
        if (eng::Transform* bone = GoalToBodyBones(goal)) s.position = bone->position();
        s.isSet = true;
    }
    // Covers a share of the remaining gap: with `lerpSpeed` 1 and a frame of 0.02 s that is 2
    // percent. The clamp keeps a long frame from overshooting the target.
    s.position = glm::mix(s.position, target, std::clamp(world().time().deltaTime * lerpSpeed, 0.f, 1.f));
    s.positionWeight = weight;
    anim->SetIKPositionWeight(goal, weight);
    anim->SetIKPosition(goal, s.position);
}

void FreeClimbAnimHook::OnAnimatorIK(int) {
    if (!anim.alive()) anim = gameObject()->GetComponent<eng::Animator>();
    if (!anim.alive()) return;
    const IKGoal order[] = {IKGoal::LeftFoot, IKGoal::LeftHand, IKGoal::RightFoot, IKGoal::RightHand};
    if (!climb_.alive() || !climb_->isActiveAndEnabled()) { // not climbing: the clips have the limbs
        for (IKGoal g : order) {
            anim->SetIKPositionWeight(g, 0);
            // Makes the next climb start from the bones again instead of the last wall's
            // positions.
            GetIKStates(g).isSet = false;
        }
        return;
    }
    for (IKGoal g : order) SetIKPos(g, Target(g), Weight(g));
}

} // namespace Modularity
