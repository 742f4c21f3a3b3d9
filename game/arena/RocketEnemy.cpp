/*
 * Steers a rocket body by physics forces and resolves what it strikes. The component sits on a
 * child, so movement goes through BodyOf while contacts, renderers and the collider are its own.
 * Update homes until the body is within 5 units of flloow, then drops the target and flies
 * straight on. A contact tagged Player or Ground ends the flight through StopRocket, and the
 * hidden body remains until the ten-second removal set in Start.
 */
#include "game/arena/RocketEnemy.h"

#include "engine/core/World.h"
#include "engine/core/base/Mathf.h"
#include "engine/core/base/Random.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/arena/LvCtrl.h"
#include "game/core/AudioManager.h"
#include "game/arena/ArenaMessages.h"
#include "game/ui/HitImpact.h"

HC_REGISTER(FightingSpace::RocketEnemy, eng::Component)

namespace FightingSpace {

namespace {
// The rocket body: the parent of the object carrying this component.
eng::GameObject* BodyOf(eng::Component& c) {
    eng::Transform* p = c.transform().parent();
    return p ? p->gameObject() : c.gameObject();
}
} // namespace

void RocketEnemy::Start() {
    world().Destroy(BodyOf(*this), 10);
    // The aim is offset sideways once per rocket, never in height: a floowDeviation of 2 gives x
    // and z offsets between -2 and 2, so rockets launched together spread out.
    _floowDeviation = {eng::Rand().Range(-floowDeviation, floowDeviation), 0, eng::Rand().Range(-floowDeviation, floowDeviation)};
}

void RocketEnemy::Update() {
    eng::GameObject* body = BodyOf(*this);
    auto* rb = body->GetComponent<eng::Rigidbody>();
    eng::Transform& bt = body->transform();
    if (!flloow.alive()) {
        if (rb) rb->AddForce(bt.forward() * 500.f);
        return;
    }
    const glm::vec3 target = flloow->transform().position();
    if (glm::distance(bt.position(), target) < 5) {
        // Once the target is dropped, the next Update takes the unguided branch above, so a
        // fighter who moves aside at the last moment can be missed.
        flloow.reset();
        return;
    }
    force += 2 * world().time().deltaTime;
    // force grows by 2 a second, so its rounded value is even for about half a second, then odd
    // for as long. From the default 1 it first rounds to 2 near 1.5, after 0.25 s.
    if (eng::Mathf::RoundToInt(force) % 2 == 0) look = false;
    // Clearing the velocity keeps the pushes from adding up over frames, so the speed follows the
    // current force and heading.
    if (rb) rb->SetVelocity({0, 0, 0});
    if (!look) {
        look = true;
        const glm::vec3 dir = target + _floowDeviation - bt.position();
        if (glm::length(dir) > 1e-4f) {
            const glm::quat from = bt.rotation(), to = eng::Rot::LookRotation(glm::normalize(dir));
            auto t = std::make_shared<float>(0.f);
            eng::Transform* btp = &bt;
            // Getter and setter share the progress through t. The tween is linked to the body
            // because the setter holds a raw pointer to that body's transform.
            eng::Tweens::Float(*this, [t] { return *t; }, [t, btp, from, to](float v) { *t = v; btp->SetRotation(eng::Rot::Slerp(from, to, v)); }, 1.f, 0.7f)
                .SetLink(body);
        }
    }
    if (rb) rb->AddForce(bt.forward() * 200.f * force);
}

void RocketEnemy::StopRocket() {
    flloow.reset();
    eng::GameObject* body = BodyOf(*this);
    if (auto* rb = body->GetComponent<eng::Rigidbody>()) rb->SetVelocity({0, 0, 0});
    // This object's child 0 is the flame, child 1 the blast left behind.
    eng::Transform& tr = transform();
    if (tr.childCount() > 1) {
        eng::Transform* blast = tr.GetChild(1);
        blast->gameObject()->SetActive(true);
        blast->LookAt(glm::vec3(0, 1, 0));
        // Detached so that the blast outlives the rocket body, which would otherwise take its
        // child with it.
        blast->SetParent(nullptr);
        world().Destroy(blast->gameObject(), 3); // left behind on its own: nothing else would clear it
    }
    if (tr.childCount() > 0) tr.GetChild(0)->gameObject()->SetActive(false);
    // With the collider off, the stopped rocket cannot strike a second time.
    if (auto* own = gameObject()->GetComponent<eng::Collider>()) own->SetEnabled(false);
}

void RocketEnemy::OnTriggerEnter(eng::Collider& other) {
    AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::飞弹爆炸, 1);
    eng::GameObject* o = other.gameObject();
    if (!o) return;
    auto hideMesh = [this] {
        for (auto* r : gameObject()->GetComponents<eng::Renderer>()) r->SetEnabled(false);
    };
    if (o->CompareTag("Player")) {
        // The position is read before StopRocket, so the explosion and the hit effect share the
        // point of contact.
        const glm::vec3 at = BodyOf(*this)->transform().position();
        StopRocket();
        hideMesh();
        if (expor) {
            eng::GameObject* boom = world().Instantiate(*expor, at, glm::quat(1, 0, 0, 0));
            eng::Tweens::Scale(boom->transform(), 3.f, 0.1f).SetLink(boom);
            boom->SetActive(true);
            // The boom reaches its full scale after 0.1 s and stays 0.05 s longer.
            world().Destroy(boom, 0.15f);
        }
        // The fighter itself, also when the collider touched is one of its parts.
        LvCtrl* lv = LvCtrl::Find();
        eng::GameObject* fighter = lv && lv->player.alive() ? lv->player.get() : o;
        fighter->SendMessage(Msg::BeHitBig);
        fighter->SendMessage(Msg::BeAttack, damage);
        HitImpact::Effects(*fighter, damage, BlowKind::Blast, at);
    } else if (o->CompareTag("Ground")) {
        StopRocket();
        hideMesh();
    }
}

} // namespace FightingSpace
