/*
 * Flies a web bullet from enabling to hiding. OnEnable starts two things side by side: the
 * ColStart coroutine, which steers and then pushes, and a delayed DestroyThis that ends a bullet
 * which hits nothing. Update and the contact handlers watch for the end of the flight and call
 * Burst, whose `burst_` flag also stops the coroutine's loops. Burst then replaces the pending
 * DestroyThis with a sooner or later one of its own.
 */
#include "game/freemode/heroes/spider/BullectSpider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

HC_REGISTER(BullectSpider, eng::Component)

void BullectSpider::Describe(eng::TypeBuilder<BullectSpider>& t) {
    t.field("meshRenderer", &BullectSpider::meshRenderer).field("rig", &BullectSpider::rig);
    t.field("target", &BullectSpider::target).field("targetPos", &BullectSpider::targetPos);
    t.op("DestroyThis", &BullectSpider::DestroyThis);
}

namespace {
eng::GameObject* Child(eng::Transform& t, int i) {
    return i < int(t.childCount()) ? t.GetChild(i)->gameObject() : nullptr;
}
void Show(eng::Transform& t, int i, bool on) {
    if (eng::GameObject* c = Child(t, i)) c->SetActive(on);
}
} // namespace

eng::Collider* BullectSpider::collider() const {
    for (eng::Collider* c : gameObject()->GetComponents<eng::Collider>()) return c;
    return nullptr;
}

void BullectSpider::Awake() {
    if (eng::GameObject* body = Child(transform(), 1)) meshRenderer = body->GetComponent<eng::Renderer>();
    rig = gameObject()->GetComponent<eng::Rigidbody>();
    if (eng::Collider* c = collider()) c->SetEnabled(false);
}

void BullectSpider::OnEnable() {
    burst_ = false;
    Show(transform(), 1, true);
    if (meshRenderer.alive()) meshRenderer->SetEnabled(true);
    Invoke("DestroyThis", kLife);
    StartCoroutine(ColStart());
}

glm::vec3 BullectSpider::Aim() const {
    // at the middle of a standing target, not its feet
    return target.alive() ? target->transform().position() + glm::vec3(0, 1, 0) : targetPos;
}

eng::Task BullectSpider::ColStart() {
    // For the first 0.2 s the collider is still off, so the bullet can get clear of whatever it
    // starts in; reach of the target is tested from the start all the same.
    co_await eng::Wait(0.2f);
    if (eng::Collider* c = collider(); c && !burst_) c->SetEnabled(true);
    // Five turns of 0.2 s begin 0.1 s apart, so each is overtaken halfway by one with a fresh aim,
    // and the bullet follows a moving target for half a second.
    for (int k = 0; k < 5 && !burst_; ++k) {
        eng::Tweens::LookAt(transform(), Aim(), 0.2f).SetLink(gameObject());
        co_await eng::Wait(0.1f);
    }
    // Ten pushes about 0.01 s apart, each after snapping to the target; after the last one the
    // bullet coasts.
    for (int k = 0; k < 10 && !burst_; ++k) {
        transform().LookAt(Aim());
        if (rig.alive()) rig->AddForce(transform().forward() * kPush);
        co_await eng::Wait(0.01f);
    }
}

void BullectSpider::Update() {
    if (burst_) return;
    if (glm::distance(transform().position(), Aim()) > kReach) return;
    Burst(kBurstAtTarget);
}

void BullectSpider::Burst(float hideAfter) {
    // Reach and contact can both report the same hit; the first one wins, and its `hideAfter`
    // stands.
    if (burst_) return;
    burst_ = true;
    Show(transform(), 0, true);
    Show(transform(), 2, false);
    if (rig.alive()) {
        rig->SetVelocity({0, 0, 0});
        world().Destroy(rig.get());
    }
    Show(transform(), 1, false);
    if (eng::Collider* c = collider()) c->SetEnabled(false);
    // Without this, a bullet bursting at 9.9 s would be hidden by the old 10 s timer after 0.1 s,
    // cutting its burst short.
    CancelInvoke("DestroyThis");
    Invoke("DestroyThis", hideAfter);
}

// Only deactivates the object; it is not destroyed.
void BullectSpider::DestroyThis() { gameObject()->SetActive(false); }

void BullectSpider::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject()->CompareTag("Enempty") || other.gameObject()->CompareTag("Ground")) Burst(kBurstOnContact);
}

void BullectSpider::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    if (eng::Collider* c = collider()) c->SetTrigger(false);
}

void BullectSpider::OnCollisionEnter(const eng::Collision& c) {
    if (c.gameObject && c.gameObject->CompareTag("Player"))
        if (eng::Collider* mine = collider()) mine->SetTrigger(true);
    // Runs for whatever was struck, the player included, unlike the trigger handler with its two
    // tags.
    Burst(kBurstOnContact);
}
