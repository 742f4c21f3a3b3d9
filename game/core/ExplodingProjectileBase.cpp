/*
 * Gives shots their shared flight behaviour. Start looks up the body and collider and books the
 * shot's removal, and Update advances the timer and sets off the timed explosion. Steer, StepHits
 * and Impact are protected steps for the derived kinds. Steer relies on the timer Update advances,
 * and StepHits sweeps from the position it stored last time, which Start seeds, so a kind that
 * overrides Start or Update still needs these to run.
 */
#include "game/core/ExplodingProjectileBase.h"

#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

HC_REGISTER(ExplodingProjectileBase, eng::Component)

void ExplodingProjectileBase::Describe(eng::TypeBuilder<ExplodingProjectileBase>& t) {
    using P = ExplodingProjectileBase;
    t.field("impactTemplate", &P::impactTemplate).field("explosionTemplate", &P::explosionTemplate).field("thrust", &P::thrust);
    t.field("particleKillGroup", &P::particleKillGroup).field("LookRotation", &P::LookRotation).field("Missile", &P::Missile);
    t.field("missileTarget", &P::missileTarget).field("projectileSpeed", &P::projectileSpeed);
    t.field("projectileSpeedMultiplier", &P::projectileSpeedMultiplier).field("ignorePrevRotation", &P::ignorePrevRotation);
    t.field("explodeOnTimer", &P::explodeOnTimer).field("explosionTimer", &P::explosionTimer).field("timer", &P::timer);
    t.field("previousPosition", &P::previousPosition);
}

void ExplodingProjectileBase::Start() {
    thisRigidbody = gameObject()->GetComponent<eng::Rigidbody>();
    thisCollider = gameObject()->GetComponent<eng::Collider>();
    if (Missile) missileTarget = world().FindWithTag("Target");
    previousPosition = transform().position();
    world().Destroy(gameObject(), kLife);
}

void ExplodingProjectileBase::Update() {
    timer += world().time().deltaTime;
    if (explodeOnTimer && timer >= explosionTimer) { // once: the shot goes at the end of this frame
        if (explosionTemplate) world().Instantiate(*explosionTemplate, transform().position(), glm::quat(1, 0, 0, 0))->SetActive(true);
        world().Destroy(gameObject());
    }
}

void ExplodingProjectileBase::Steer() {
    eng::Transform& tr = transform();
    if (Missile && thisRigidbody.alive()) {
        // The speed compounds on each call: 100 with a multiplier of 0.1 gives 110, then 121. The
        // push therefore depends on how often Steer runs.
        projectileSpeed *= 1 + projectileSpeedMultiplier;
        // Without a living target the missile keeps its heading and is still pushed forward.
        if (missileTarget.alive()) tr.LookAt(missileTarget->transform().position());
        thisRigidbody->AddForce(tr.forward() * projectileSpeed);
    }
    if (LookRotation && timer >= 0.05f && thisRigidbody.alive()) {
        const glm::vec3 v = thisRigidbody->velocity();
        // A body almost at rest has no direction to normalize, so the last rotation stays.
        if (glm::length(v) > 1e-4f) tr.SetRotation(eng::Rot::LookRotation(glm::normalize(v)));
    }
}

std::vector<eng::RaycastHit> ExplodingProjectileBase::StepHits() {
    const glm::vec3 from = previousPosition, step = transform().position() - from;
    // Stored before the early return, so the next sweep starts where this one ended and no stretch
    // is swept twice.
    previousPosition = transform().position();
    const float len = glm::length(step);
    std::vector<eng::RaycastHit> out;
    // Guards the division by len below; a move from z 0 to z 3 casts along (0, 0, 1) for 3 units.
    if (len < 1e-5f) return out;
    // (a shot with its own collider would otherwise stop on it at once)
    for (const eng::RaycastHit& h : eng::Physics::RaycastAll(from, step / len, len))
        if (h.gameObject && h.gameObject != gameObject()) out.push_back(h);
    return out;
}

eng::GameObject* ExplodingProjectileBase::Impact(const glm::vec3& at, const glm::vec3& normal) {
    if (!impactTemplate) return nullptr;
    // A normal close to zero gives no direction to look along, so it falls back to the identity
    // rotation.
    const glm::quat rot = ignorePrevRotation || glm::length(normal) < 1e-4f ? glm::quat(1, 0, 0, 0) : eng::Rot::LookRotation(normal);
    eng::GameObject* fx = world().Instantiate(*impactTemplate, at, rot);
    fx->SetActive(true);
    return fx;
}

void ExplodingProjectileBase::StopMissile() {
    if (thisCollider.alive()) thisCollider->SetEnabled(false);
    if (particleKillGroup.alive()) particleKillGroup->SetActive(false);
    if (thisRigidbody.alive()) thisRigidbody->SetVelocity({0, 0, 0});
    world().Destroy(gameObject(), 5);
}
