#include "game/freemode/heroes/ExplodingProjectile.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"

HC_REGISTER(Modularity::ExplodingProjectile, eng::Component)

namespace Modularity {

namespace {
// The hero or one of his parts (his hands' reach, what he holds).
bool OfHero(const eng::GameObject& o) {
    for (const eng::Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject()->CompareTag("Player")) return true;
    return false;
}
} // namespace

void ExplodingProjectile::Describe(eng::TypeBuilder<ExplodingProjectile>& t) {
    using P = ExplodingProjectile;
    t.field("impactTemplate", &P::impactTemplate).field("explosionTemplate", &P::explosionTemplate).field("thrust", &P::thrust);
    t.field("particleKillGroup", &P::particleKillGroup).field("LookRotation", &P::LookRotation).field("Missile", &P::Missile);
    t.field("missileTarget", &P::missileTarget).field("projectileSpeed", &P::projectileSpeed);
    t.field("projectileSpeedMultiplier", &P::projectileSpeedMultiplier).field("ignorePrevRotation", &P::ignorePrevRotation);
    t.field("explodeOnTimer", &P::explodeOnTimer).field("explosionTimer", &P::explosionTimer).field("timer", &P::timer);
    t.field("previousPosition", &P::previousPosition).field("isPlayer", &P::isPlayer).field("fitPower", &P::fitPower);
    t.field("fitIndex", &P::fitIndex);
}

void ExplodingProjectile::Start() {
    thisRigidbody = gameObject()->GetComponent<eng::Rigidbody>();
    thisCollider = gameObject()->GetComponent<eng::Collider>();
    if (Missile) missileTarget = world().FindWithTag("Target");
    previousPosition = transform().position();
    world().Destroy(gameObject(), kLife);
}

void ExplodingProjectile::Update() {
    timer += world().time().deltaTime;
    if (explodeOnTimer && timer >= explosionTimer && !stopped_) {
        if (explosionTemplate) world().Instantiate(*explosionTemplate, transform().position(), glm::quat(1, 0, 0, 0))->SetActive(true);
        stopped_ = true;
        world().Destroy(gameObject());
    }
}

void ExplodingProjectile::Impact(const glm::vec3& at, const glm::vec3& normal) {
    if (!impactTemplate) return;
    const glm::quat rot = ignorePrevRotation || glm::length(normal) < 1e-4f ? glm::quat(1, 0, 0, 0) : eng::Rot::LookRotation(normal);
    eng::GameObject* fx = world().Instantiate(*impactTemplate, at, rot);
    fx->SetActive(true);
    world().Destroy(fx, kImpactLife);
}

void ExplodingProjectile::StopMissile() {
    if (thisCollider.alive()) thisCollider->SetEnabled(false);
    if (particleKillGroup.alive()) particleKillGroup->SetActive(false);
    if (thisRigidbody.alive()) thisRigidbody->SetVelocity({0, 0, 0});
    world().Destroy(gameObject(), 5);
}

void ExplodingProjectile::Struck() {
    stopped_ = true;
    if (Missile) StopMissile();
    else if (!explodeOnTimer) world().Destroy(gameObject());
}

void ExplodingProjectile::FixedUpdate() {
    if (stopped_) return;
    eng::Transform& tr = transform();
    if (Missile && thisRigidbody.alive()) {
        projectileSpeed *= 1 + projectileSpeedMultiplier;
        if (missileTarget.alive()) tr.LookAt(missileTarget->transform().position());
        thisRigidbody->AddForce(tr.forward() * projectileSpeed);
    }
    if (LookRotation && timer >= 0.05f && thisRigidbody.alive()) {
        const glm::vec3 v = thisRigidbody->velocity();
        if (glm::length(v) > 1e-4f) tr.SetRotation(eng::Rot::LookRotation(glm::normalize(v)));
    }
    const glm::vec3 now = tr.position(), step = now - previousPosition;
    previousPosition = now;
    const float len = glm::length(step);
    if (len < 1e-5f) return;
    for (const eng::RaycastHit& h : eng::Physics::RaycastAll(now - step, step / len, len)) {
        eng::GameObject* o = h.gameObject;
        if (!o || o == gameObject() || o->CompareTag("FX")) continue;
        if (fitIndex == -1 && o->CompareTag("Ground")) continue;
        if (o->CompareTag("Enemy")) {
            eng::Log::Debug("ASDA");
            o->SendMessage(Msg::BeAttack.Optional(), fitPower + 1);
                } else if (OfHero(*o)) {
            if (isPlayer) continue; // the hero's own shot leaves him and what he carries
            if (o->CompareTag("Player")) {
                GameManager::Instance()->GetBloodChange(1);
                return;
            }
        }
        tr.SetPosition(h.point);
        Impact(h.point, h.normal);
        Struck();
        return;
    }
}

void ExplodingProjectile::OnCollisionEnter(const eng::Collision& c) {
    if (stopped_ || !c.gameObject || c.gameObject->CompareTag("FX")) return;
    if (!c.contacts.empty()) Impact(c.contacts.front().point, c.contacts.front().normal);
    // The blow on an enemy is the sweep's (the step that brought the shot here went through it).
    Struck();
}

} // namespace Modularity
