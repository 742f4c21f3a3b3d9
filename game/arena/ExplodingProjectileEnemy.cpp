#include "game/arena/ExplodingProjectileEnemy.h"

#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/FightLevel.h"
#include "game/arena/ArenaMessages.h"

HC_REGISTER(FightingSpace::Enemy::ExplodingProjectileEnemy, eng::Component)

namespace FightingSpace::Enemy {

void ExplodingProjectileEnemy::Describe(eng::TypeBuilder<ExplodingProjectileEnemy>& t) {
    using P = ExplodingProjectileEnemy;
    t.field("impactTemplate", &P::impactTemplate).field("explosionTemplate", &P::explosionTemplate).field("thrust", &P::thrust);
    t.field("particleKillGroup", &P::particleKillGroup).field("LookRotation", &P::LookRotation).field("Missile", &P::Missile);
    t.field("missileTarget", &P::missileTarget).field("projectileSpeed", &P::projectileSpeed);
    t.field("projectileSpeedMultiplier", &P::projectileSpeedMultiplier).field("ignorePrevRotation", &P::ignorePrevRotation);
    t.field("explodeOnTimer", &P::explodeOnTimer).field("explosionTimer", &P::explosionTimer).field("timer", &P::timer);
    t.field("previousPosition", &P::previousPosition).field("damage", &P::damage);
}

void ExplodingProjectileEnemy::Start() {
    thisRigidbody = gameObject()->GetComponent<eng::Rigidbody>();
    thisCollider = gameObject()->GetComponent<eng::Collider>();
    if (Missile) missileTarget = world().FindWithTag("Target");
    previousPosition = transform().position();
    world().Destroy(gameObject(), 2);
}

void ExplodingProjectileEnemy::Update() {
    timer += world().time().deltaTime;
    if (explodeOnTimer && timer >= explosionTimer) {
        if (explosionTemplate) world().Instantiate(*explosionTemplate, transform().position(), glm::quat(1, 0, 0, 0))->SetActive(true);
        world().Destroy(gameObject());
    }
}

void ExplodingProjectileEnemy::DamageFighter() {
    // Only a fight scene's level controller ("LvCtrl" in the arena, "LVCtrl" in the brawler) knows the
    // fighter; elsewhere the shot damages nobody.
    if (!world().Find("LvCtrl") && !world().Find("LVCtrl")) return;
    FightLevel* lv = FightLevel::Current(world());
    FightFighter* f = lv ? lv->Fighter() : nullptr;
    if (eng::GameObject* p = f ? f->FighterObject() : nullptr) {
        p->SendMessage(Msg::BeAttack, damage);
        p->SendMessage(Msg::OnBeHit, gameObject());
        p->SendMessage(Msg::BeHit);
    }
}

void ExplodingProjectileEnemy::Impact(const glm::vec3& at, const glm::vec3& normal) {
    if (!impactTemplate) return;
    glm::quat rot = ignorePrevRotation || glm::length(normal) < 1e-4f ? glm::quat(1, 0, 0, 0) : eng::Rot::LookRotation(normal);
    world().Instantiate(*impactTemplate, at, rot)->SetActive(true);
}

void ExplodingProjectileEnemy::StopMissile() {
    if (thisCollider.alive()) thisCollider->SetEnabled(false);
    if (particleKillGroup.alive()) particleKillGroup->SetActive(false);
    if (thisRigidbody.alive()) thisRigidbody->SetVelocity({0, 0, 0});
    world().Destroy(gameObject(), 5);
}

void ExplodingProjectileEnemy::FixedUpdate() {
    eng::Transform& tr = transform();
    if (Missile && thisRigidbody.alive()) {
        projectileSpeed *= 1 + projectileSpeedMultiplier;
        if (missileTarget.alive()) tr.LookAt(missileTarget->transform().position());
        thisRigidbody->AddForce(tr.forward() * projectileSpeed);
    }
    if (LookRotation && timer >= 0.05f && thisRigidbody.alive()) {
        glm::vec3 v = thisRigidbody->velocity();
        if (glm::length(v) > 1e-4f) tr.SetRotation(eng::Rot::LookRotation(glm::normalize(v)));
    }
    const glm::vec3 now = tr.position(), step = now - previousPosition;
    const float len = glm::length(step);
    // The first thing the step went through, other than the shot itself (a shot with its own collider
    // would otherwise stop on it at once).
    eng::RaycastHit hit;
    bool struck = false;
    if (len > 1e-5f)
        for (const eng::RaycastHit& h : eng::Physics::RaycastAll(previousPosition, step / len, len))
            if (h.gameObject && h.gameObject != gameObject()) {
                hit = h;
                struck = true;
                break;
            }
    if (struck && !hit.gameObject->CompareTag("FX")) {
        if (hit.gameObject->CompareTag("Player")) DamageFighter();
        tr.SetPosition(hit.point);
        Impact(hit.point, hit.normal);
        if (!Missile && !explodeOnTimer) world().Destroy(gameObject());
        else if (Missile) StopMissile();
    }
    previousPosition = tr.position();
}

void ExplodingProjectileEnemy::OnCollisionEnter(const eng::Collision& c) {
    if (!c.gameObject || c.gameObject->CompareTag("FX")) return;
    if (!c.contacts.empty()) Impact(c.contacts.front().point, c.contacts.front().normal);
    if (!Missile) world().Destroy(gameObject());
    else StopMissile();
    if (c.gameObject->CompareTag("Player")) DamageFighter();
}

} // namespace FightingSpace::Enemy
