/*
 * Deals an area effect once, in Start: it gathers the colliders in reach, climbs from each to the
 * tagged object it belongs to, and sends that object the message its tag calls for.
 */
#include "game/freemode/heroes/EffectCtrl.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/Messages.h"
#include "game/ui/HitImpact.h"

HC_REGISTER(Modularity::EffectCtrl, eng::Component)

namespace Modularity {

void EffectCtrl::Start() {
    // Objects already handled. A car with five colliders in reach is found five times but takes
    // its 100 (twice the default 50) once. A climb that meets no known tag ends at the root, which
    // is sent nothing.
    std::vector<eng::GameObject*> done;
    for (eng::Collider* c : eng::Physics::OverlapSphere(transform().position(), radius)) {
        eng::GameObject* o = c->gameObject();
        // a collider on a car's part counts for the car
        while (o->transform().parent() && !o->CompareTag("Enemy") && !o->CompareTag("Car") && !o->CompareTag("Vehicle") &&
               !o->CompareTag("BuildingCanBroken"))
            o = o->transform().parent()->gameObject();
        if (std::find(done.begin(), done.end(), o) != done.end()) continue;
        done.push_back(o);
        if (o->CompareTag("Enemy") || o->CompareTag("Vehicle")) {
            o->SendMessage(Msg::BeAttack, idamage);
            HitImpact::Landed(*o, idamage, BlowKind::Blast, transform().position());
        }
        else if (o->CompareTag("Car")) o->SendMessage(Msg::BeAttack, idamage * 2);
        else if (o->CompareTag("BuildingCanBroken")) o->SendMessage(Msg::Broken);
    }
}

} // namespace Modularity
