/*
 * Offers a weapon to the nearby fighter and, once isGet is set, turns its contacts into damage.
 * The offer is the fighter's getGo pointing at this object, together with the visible pick-up
 * button. Update makes and times out the offer, Withdraw takes it back, and trigger and collision
 * contacts both end in Hit.
 */
#include "game/arena/WeaponF3D.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/physics/Collider.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"
#include "game/core/Messages.h"
#include "game/ui/HitImpact.h"

HC_REGISTER(WeaponF3D, eng::Component)

namespace {
void ShowPickUp(eng::World& w, bool on) {
    if (eng::GameObject* canvas = w.Find("Maincanvas"))
        if (eng::Transform* b = canvas->transform().Find("MainPanel/PickUpBtn")) b->gameObject()->SetActive(on);
}
FightingSpace::PlayerCtrl* Fighter() {
    auto* lv = FightingSpace::LvCtrl::Find();
    return lv && lv->player.alive() ? lv->player->GetComponent<FightingSpace::PlayerCtrl>() : nullptr;
}
} // namespace

void WeaponF3D::Update() {
    if (isGet) return;
    FightingSpace::PlayerCtrl* p = Fighter();
    if (!p) return;
    if (glm::distance(p->transform().position(), transform().position()) <= 1.f) {
        p->getGo = gameObject();
        ShowPickUp(world(), true);
        timeLose = 0;
        return;
    }
    timeLose += world().time().deltaTime;
    // timeLose counts only time spent out of reach. The getGo test leaves the offer alone when
    // another weapon has replaced this one.
    if (timeLose >= 0.5f && p->getGo.get() == gameObject()) Withdraw();
}

void WeaponF3D::Withdraw() {
    FightingSpace::PlayerCtrl* p = Fighter();
    if (p && p->getGo.get() == gameObject()) {
        p->getGo.reset();
        ShowPickUp(world(), false);
    }
}

void WeaponF3D::OnDisable() {
    // A weapon switched off while still on offer must not leave getGo and the button behind; a
    // taken one is no longer on offer.
    if (!isGet) Withdraw();
}

void WeaponF3D::Hit(eng::GameObject* other) {
    if (!isGet || !other) return;
    // Thrown from the fighter's hand, the weapon starts inside the fighter's own box: it hurts others only.
    if (other->CompareTag("Player")) return;
    eng::Log::Debug("THROW" + other->name());
    other->SendMessage(Msg::BeAttack.Optional(), 300); // whatever it touched
    // The damage message goes to other objects too, but the impact effects are kept for enemies.
    if (other->CompareTag("Enemy")) HitImpact::Effects(*other, 300, BlowKind::Heavy, transform().position());
}

void WeaponF3D::OnTriggerEnter(eng::Collider& other) { Hit(other.gameObject()); }
void WeaponF3D::OnCollisionEnter(const eng::Collision& c) { Hit(c.gameObject); }
