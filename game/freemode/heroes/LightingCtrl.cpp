/*
 * Sends diamage as BeAttack to objects tagged Enemy as they enter the trigger, until
 * CloseCollider, invoked by name from Start and therefore registered as an op, disables the box.
 */
#include "game/freemode/heroes/LightingCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/base/Log.h"
#include "game/core/Messages.h"

HC_REGISTER(Modularity::LightingCtrl, eng::Component)

namespace Modularity {

void LightingCtrl::CloseCollider() {
    if (auto* box = gameObject()->GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
}

void LightingCtrl::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject()->CompareTag("Enemy")) return;
    other.gameObject()->SendMessage(Msg::BeAttack.Optional(), diamage);
    eng::Log::Debug("1");
}

} // namespace Modularity
