/*
 * Moves an enemy shot each physics step and ends it on the first thing it meets, hurting the
 * scene's fighter when that thing is tagged Player. Two paths lead there: the sweep in FixedUpdate
 * and the physics contact in OnCollisionEnter. Both ignore FX objects and finish by destroying a
 * bullet or stopping a missile.
 */
#include "game/arena/ExplodingProjectileEnemy.h"

#include "engine/core/World.h"
#include "game/core/FightLevel.h"
#include "game/arena/ArenaMessages.h"

HC_REGISTER(FightingSpace::Enemy::ExplodingProjectileEnemy, ExplodingProjectileBase)

namespace FightingSpace::Enemy {

void ExplodingProjectileEnemy::DamageFighter() {
    // Only a fight scene's level controller ("LvCtrl" in the arena, "LVCtrl" in the brawler) knows the
    // fighter; elsewhere the shot damages nobody.
    if (!world().Find("LvCtrl") && !world().Find("LVCtrl")) return;
    FightLevel* lv = FightLevel::Current(world());
    FightFighter* f = lv ? lv->Fighter() : nullptr;
    if (eng::GameObject* p = f ? f->FighterObject() : nullptr) {
        // Damage goes first: a killing shot brings PlayerCtrl's HP to 0, so its BeHit then returns
        // and leaves the death animation alone.
        p->SendMessage(Msg::BeAttack, damage);
        p->SendMessage(Msg::OnBeHit, gameObject());
        p->SendMessage(Msg::BeHit);
    }
}

void ExplodingProjectileEnemy::FixedUpdate() {
    Steer();
    // The first thing the step went through.
    const auto hits = StepHits();
    if (hits.empty() || hits.front().gameObject->CompareTag("FX")) return;
    const eng::RaycastHit& hit = hits.front();
    if (hit.gameObject->CompareTag("Player")) DamageFighter();
    transform().SetPosition(hit.point);
    previousPosition = hit.point;
    Impact(hit.point, hit.normal);
    if (!Missile && !explodeOnTimer) world().Destroy(gameObject());
    else if (Missile) StopMissile();
}

void ExplodingProjectileEnemy::OnCollisionEnter(const eng::Collision& c) {
    if (!c.gameObject || c.gameObject->CompareTag("FX")) return;
    if (!c.contacts.empty()) Impact(c.contacts.front().point, c.contacts.front().normal);
    if (!Missile) world().Destroy(gameObject());
    else StopMissile();
    // DamageFighter still uses gameObject() here, so Destroy has to take effect after this call.
    if (c.gameObject->CompareTag("Player")) DamageFighter();
}

} // namespace FightingSpace::Enemy
