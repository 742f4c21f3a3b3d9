/*
 * Lets a street object hurt what it touches while isFit is set, and puts it in its carried
 * rotation on InitPos. Trigger and collision contacts both end in Hit, which chooses by the tag of
 * the touched object: enemies and cars get a damage number, breakable buildings a plain Broken
 * message.
 */
#include "game/freemode/heroes/ArticalTag.h"

#include "engine/core/GameObject.h"
#include "game/core/Messages.h"
#include "game/ui/HitImpact.h"

HC_REGISTER(Modularity::ArticalTag, eng::Component)

namespace Modularity {

void ArticalTag::Describe(eng::TypeBuilder<ArticalTag>& t) {
    t.field("isGrabable", &ArticalTag::isGrabable).field("catchPosOff", &ArticalTag::catchPosOff);
    t.field("catchRotateOff", &ArticalTag::catchRotateOff).field("catchScaleOff", &ArticalTag::catchScaleOff);
    t.field("articalType", &ArticalTag::articalType).field("PosUIOff", &ArticalTag::PosUIOff);
    t.field("isNPC", &ArticalTag::isNPC).field("idamage", &ArticalTag::idamage).field("isFit", &ArticalTag::isFit);
    t.op("InitPos", &ArticalTag::InitPos);
}

void ArticalTag::InitPos() { StartCoroutine(Pose()); }

eng::Task ArticalTag::Pose() {
    // The rotation is set five times, 0.2 s apart, so a change made by something else in between
    // is overridden until the last pass.
    for (int k = 0; k < 5; ++k) {
        transform().SetLocalEulerAngles(catchRotateOff);
        co_await eng::Wait(0.2f);
    }
}

void ArticalTag::Hit(eng::GameObject* other) {
    if (!isFit || !other) return;
    // A car's door is the car's.
    if (other->CompareTag("Car") && other->name() == "Door" && other->transform().parent())
        other = other->transform().parent()->gameObject();
    // The tag is tested after the door step, so a hit on a door is judged by the tag of its
    // parent, and the message goes to that parent.
    if (other->CompareTag("Enemy")) {
        other->SendMessage(Msg::BeAttack, kEnemyDamage);
        HitImpact::Landed(*other, kEnemyDamage, BlowKind::Heavy, transform().position());
    }
    else if (other->CompareTag("Car")) other->SendMessage(Msg::BeAttack, kCarDamage);
    else if (other->CompareTag("BuildingCanBroken")) other->SendMessage(Msg::Broken);
}

} // namespace Modularity
