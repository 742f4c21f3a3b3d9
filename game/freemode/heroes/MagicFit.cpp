#include "game/freemode/heroes/MagicFit.h"

#include "engine/core/GameObject.h"
#include "game/core/Messages.h"

HC_REGISTER(Modularity::MagicFit, eng::Component)

namespace Modularity {

void MagicFit::OnTriggerStay(eng::Collider& other) {
    eng::GameObject* o = other.gameObject();
    if (!o->CompareTag("Enemy")) return;
    attack += 1;
    if (int(attack) % kEvery != 0) return;
    // only the siege family's soldiers and vehicles (their base "Enemy") are hurt by it
    const eng::TypeInfo* siege = eng::Registry::Find("Enemy");
    if (siege && o->GetComponent(*siege)) o->SendMessage(Msg::BeAttack.Optional(), kDamage);
}

} // namespace Modularity
