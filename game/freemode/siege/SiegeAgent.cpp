/*
 * Walks agents straight toward their destinations, with no path finding, and keeps them on the
 * ground. Enabled agents join a group held by the world; the first Update in a frame moves the
 * whole group, and later ones do nothing. WalkAll casts the ground rays in one batch, works out a
 * step for each agent and then moves the bodies together.
 */
#include "game/freemode/siege/SiegeAgent.h"

#include <algorithm>
#include <vector>

#include "engine/core/Group.h"
#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

HC_REGISTER(SiegeAgent, eng::Component)

namespace {
// The agents of one world, walked together once a frame.
struct SiegeWalkers : eng::Group<SiegeAgent> {
    using Group::Group;
    // Kept with the group so that their storage is reused from frame to frame.
    std::vector<eng::Physics::RayQuery> rays;
    std::vector<eng::RaycastHit> hits;
    std::vector<char> hit;
};
} // namespace

void SiegeAgent::OnEnable() {
    world().Extension<SiegeWalkers>().Join(this);
}

void SiegeAgent::OnDisable() {
    // The lookup may return null, and leaving does not create a group just to leave it.
    if (SiegeWalkers* w = world().FindExtension<SiegeWalkers>()) w->Leave(this);
    fallSpeed_ = 0;
}

void SiegeAgent::Update() {
    if (world().Extension<SiegeWalkers>().FirstInFrame(world())) WalkAll(world());
}

void SiegeAgent::WalkAll(eng::World& world) {
    SiegeWalkers& w = world.Extension<SiegeWalkers>();
    std::vector<SiegeAgent*> agents;
    std::vector<eng::CharacterController*> bodies;
    for (SiegeAgent* a : w.members) {
        auto* cc = a->isActiveAndEnabled() ? a->gameObject()->GetComponent<eng::CharacterController>() : nullptr;
        // Agents without an active controller sit out this frame but stay in the group. Both lists
        // grow together, so one index means the same agent in each.
        if (!cc || !cc->isActiveAndEnabled()) continue;
        agents.push_back(a);
        bodies.push_back(cc);
    }
    if (agents.empty()) return;
    const float dt = world.time().deltaTime;
    w.rays.assign(agents.size(), {});
    for (size_t i = 0; i < agents.size(); ++i)
        w.rays[i] = {agents[i]->transform().position() + glm::vec3(0, 0.6f, 0), {0, -1, 0}, 1.f, 1u << kGroundLayer};
    eng::Physics::RaycastBatch(w.rays, w.hits, w.hit);
    std::vector<glm::vec3> moves(agents.size());
    for (size_t i = 0; i < agents.size(); ++i) {
        SiegeAgent& a = *agents[i];
        const glm::vec3 p = a.transform().position();
        glm::vec3 to = a.destination_ - p;
        // Height is dropped so that the distance and heading are level; the vertical step is
        // worked out below.
        to.y = 0;
        const float left = glm::length(to);
        glm::vec3 step(0.f);
        // The 0.1 margin ends the walk and also keeps the division by left away from zero.
        if (!a.isStopped && a.hasDestination_ && left > 0.1f) {
            const glm::vec3 dir = to / left;
            // The min prevents overshooting: with 0.2 left and a stride of 0.35, it moves 0.2.
            step = dir * std::min(a.speed * dt, left);
            a.transform().SetRotation(eng::Rot::RotateTowards(a.transform().rotation(), eng::Rot::LookRotation(dir), a.turnRate * dt));
        }
        if (w.hit[i]) {
            a.fallSpeed_ = 0;
            // Ground hit at 0.8 is 0.2 below, giving -0.21; at 0.5 it is above, giving just -0.01.
            // That small extra push keeps the body pressed to the ground.
            step.y = -std::max(0.f, w.hits[i].distance - 0.6f) - 0.01f;
        } else {
            // With no ground in reach the fall builds up, capped at 20. Stopped agents get here
            // too, so they still fall.
            a.fallSpeed_ = std::min(a.fallSpeed_ + 9.81f * dt, 20.f);
            step.y = -a.fallSpeed_ * dt;
        }
        moves[i] = step;
    }
    eng::CharacterController::MoveAll(bodies, moves);
}
