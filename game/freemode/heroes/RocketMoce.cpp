/*
 * Steers a rocket through the rigid body on its parent until it bursts or its life runs out.
 * Update pushes the body, homing while `flloow` is alive and straight on once it is gone;
 * OnTriggerEnter sorts out the contacts that count and hands over to Blast. Blast sets `burst_`,
 * which stops both, yet the rocket stays in the world, hidden and still, until the DesThis call
 * queued in Start destroys it.
 */
#include "game/freemode/heroes/RocketMoce.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/core/AudioManager.h"

HC_REGISTER(Modularity::RocketMoce, eng::Component)

namespace Modularity {

void RocketMoce::Describe(eng::TypeBuilder<RocketMoce>& t) {
    t.field("flloow", &RocketMoce::flloow).field("isPlayer", &RocketMoce::isPlayer).field("expor", &RocketMoce::expor);
    t.field("look", &RocketMoce::look).field("force", &RocketMoce::force);
    t.op("DesThis", &RocketMoce::DesThis);
}

// A head without a parent acts as its own body, so the rest of the code needs no separate case.
eng::Transform& RocketMoce::body() { return transform().parent() ? *transform().parent() : transform(); }

eng::Rigidbody* RocketMoce::bodyRb() { return body().gameObject()->GetComponent<eng::Rigidbody>(); }

void RocketMoce::Start() { Invoke("DesThis", kLife); }

void RocketMoce::DesThis() { world().Destroy(body().gameObject()); }

void RocketMoce::Update() {
    if (burst_) return;
    eng::Transform& b = body();
    eng::Rigidbody* rb = bodyRb();
    if (flloow.alive()) {
        const glm::vec3 aim = flloow->transform().position();
        if (glm::distance(aim, b.position()) < kNear) {
            flloow.reset(); // close enough: on it flies, straight
            return;
        }
        force += 2.f * world().time().deltaTime;
        // `force` doubles as a clock: it gains 2 a second, so its rounded value flips between odd
        // and even every half second. From 1, it rounds to 2 after 0.25 s and to 3 after 0.75 s,
        // so turns may start only in between, then again from 1.25 s.
        const bool mayTurn = std::lround(force) % 2 == 0;
        if (mayTurn && !turn_.active()) {
            // Speed along the old heading is dropped first, or the rocket would drift sideways
            // through the turn. The tween keeps the `aim` of this moment; a target that moves on
            // is picked up by the next turn.
            if (rb) rb->SetVelocity(glm::vec3(0.f));
            turn_ = eng::Tweens::LookAt(b, aim, kTurnTime).SetLink(gameObject());
        }
        if (rb) rb->AddForce(b.forward() * (force * kHomingPush));
    } else if (rb) {
        rb->AddForce(b.forward() * kStraightPush);
    }
}

void RocketMoce::OnTriggerEnter(eng::Collider& other) {
    if (burst_) return;
    eng::GameObject* o = other.gameObject();
    const bool enemy = o->CompareTag("Enemy") && isPlayer, hero = o->CompareTag("Player") && !isPlayer;
    const bool ground = o->CompareTag("Ground");
    if (!enemy && !hero && !ground) return;
    AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::飞弹爆炸, 1);
    Blast();
    if (enemy) {
        eng::Log::Debug("player ATTACK");
        if (expor) {
            eng::GameObject* fx = world().Instantiate(*expor, transform().position(), glm::quat(1, 0, 0, 0));
            eng::Tweens::Scale(fx->transform(), 3.f, 0.1f);
            fx->SetActive(true);
            world().Destroy(fx, 0.15f);
        }
    } else if (hero) {
        eng::Log::Debug("enemy ATTACK");
    }
}

void RocketMoce::Blast() {
    burst_ = true;
    flloow.reset();
    turn_.Kill();
    if (eng::Rigidbody* rb = bodyRb()) rb->SetVelocity(glm::vec3(0.f)), rb->SetKinematic(true);
    eng::Transform& me = transform();
    if (me.childCount() > 1) {
        eng::Transform& blast = *me.GetChild(1);
        blast.gameObject()->SetActive(true);
        blast.LookAt(blast.position() + glm::vec3(0, 1, 0));
        // The blast must leave the rocket before the renderers below are switched off, since that
        // loop covers the whole body and would hide it too. Child 0 keeps its index.
        blast.SetParent(nullptr, true);
        world().Destroy(blast.gameObject(), kBlastLife);
    }
    if (me.childCount() > 0) me.GetChild(0)->gameObject()->SetActive(false);
    // the rocket's own mesh goes
    for (auto* r : body().gameObject()->GetComponentsInChildren<eng::Renderer>(true)) r->SetEnabled(false);
    for (auto* c : gameObject()->GetComponents<eng::Collider>()) c->SetEnabled(false);
}

} // namespace Modularity
