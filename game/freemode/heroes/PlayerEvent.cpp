/*
 * Relays what happens to the hero's body: damage goes to the global GameManager, touched
 * destructible buildings to the parent object.
 */
#include "game/freemode/heroes/PlayerEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/base/Log.h"
#include "game/core/GameManager.h"

HC_REGISTER(Modularity::PlayerEvent, eng::Component)

namespace Modularity {

void PlayerEvent::Describe(eng::TypeBuilder<PlayerEvent>& t) {
    t.field("mirror", &PlayerEvent::mirror).field("fitPuTongNumberCount", &PlayerEvent::fitPuTongNumberCount);
    t.field("fitTeShuNumberCount", &PlayerEvent::fitTeShuNumberCount).field("fitType", &PlayerEvent::fitType);
    t.field("_recoverFitTime", &PlayerEvent::_recoverFitTime).field("isTeShuFit", &PlayerEvent::isTeShuFit);
    t.op(Msg::BeAttack, &PlayerEvent::BeAttack);
}

void PlayerEvent::BeAttack(int amount) {
    // This is the GameManager from game/core, not the heroes' Gamemanager.
    GameManager::Instance()->GetBloodChange(amount);
    eng::Log::Debug("受到了攻击");
}

void PlayerEvent::OnTriggerEnter(eng::Collider& other) {
    // A hero without a parent has nobody to report to, so the contact is dropped before the parent
    // is dereferenced below.
    if (!other.gameObject()->CompareTag("BuildingCanDestory") || !transform().parent()) return;
    transform().parent()->gameObject()->SendMessage(Msg::TriggerEnter, other.gameObject());
}

} // namespace Modularity
