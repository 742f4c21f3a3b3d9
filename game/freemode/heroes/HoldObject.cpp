/*
 * Tracks one grabbable object in reach and one in the hands, and broadcasts COUCH as reach
 * changes. Trigger contacts fill BeGrabable, Take moves it to HasGrabable, and Release empties the
 * hands.
 */
#include "game/freemode/heroes/HoldObject.h"

#include "engine/core/GameObject.h"
#include "game/core/EventCenter.h"
#include "game/freemode/heroes/ArticalTag.h"

HC_REGISTER(Modularity::HoldObject, eng::Component)

namespace Modularity {

void HoldObject::OnTriggerEnter(eng::Collider& other) {
    ArticalTag* tag = other.gameObject()->GetComponent<ArticalTag>();
    if (!tag || !tag->isGrabable) return;
    BeGrabable = other.gameObject();
    EventCenter::Broadcast(EventCentType::COUCH, true);
}

eng::GameObject* HoldObject::Take() {
    if (!BeGrabable.alive()) return nullptr;
    HasGrabable = BeGrabable;
    // Emptied so that Release reports only something else that has come into reach since.
    BeGrabable = nullptr;
    return HasGrabable.get();
}

eng::Ref<eng::GameObject> HoldObject::Release() {
    eng::Ref<eng::GameObject> held = HasGrabable;
    HasGrabable = nullptr;
    // What was taken left the volume without a trigger exit: whether anything is in reach is told anew.
    EventCenter::Broadcast(EventCentType::COUCH, BeGrabable.alive());
    return held;
}

void HoldObject::OnTriggerExit(eng::Collider& other) {
    // The exit of an object other than the remembered one must not clear the prompt.
    if (BeGrabable.get() != other.gameObject()) return;
    BeGrabable = nullptr;
    EventCenter::Broadcast(EventCentType::COUCH, false);
}

} // namespace Modularity
