#include "game/freemode/heroes/ExplodingProjectile.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/world/GroundPosMove.h"

HC_REGISTER(Modularity::ExplodingProjectile, ExplodingProjectileBase)

namespace Modularity {

namespace {
// The hero or one of his parts (his hands' reach, what he holds).
bool OfHero(const eng::GameObject& o) {
    for (const eng::Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject()->CompareTag("Player")) return true;
    return false;
}
} // namespace

void ExplodingProjectile::Struck(const glm::vec3& at, const glm::vec3& normal) {
    GroundPosMove::Alarm(world(), at);
    if (eng::GameObject* fx = Impact(at, normal)) world().Destroy(fx, kImpactLife);
    stopped_ = true;
    if (Missile) StopMissile();
    else if (!explodeOnTimer) world().Destroy(gameObject());
}

void ExplodingProjectile::FixedUpdate() {
    if (stopped_) return;
    Steer();
    for (const eng::RaycastHit& h : StepHits()) {
        eng::GameObject* o = h.gameObject;
        if (o->CompareTag("FX")) continue;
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
        transform().SetPosition(h.point);
        previousPosition = h.point;
        Struck(h.point, h.normal);
        return;
    }
}

void ExplodingProjectile::OnCollisionEnter(const eng::Collision& c) {
    if (stopped_ || !c.gameObject || c.gameObject->CompareTag("FX")) return;
    // The blow on an enemy is the sweep's (the step that brought the shot here went through it).
    if (!c.contacts.empty()) Struck(c.contacts.front().point, c.contacts.front().normal);
    else Struck(transform().position(), glm::vec3(0.f));
}

} // namespace Modularity
