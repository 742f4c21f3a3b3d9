/*
 * Switches an enemy between animated and limp through its animator and colliders. InitRagdoll
 * fills the two limb lists, so it has to run before DisableRagdoll has anything to walk. Both
 * switches finish in one shared coroutine, which waits for the end of the frame.
 */
#include "game/freemode/siege/BaseEnemy.h"

#include "engine/core/World.h"

HC_REGISTER(BaseEnemy, eng::Component)

void BaseEnemy::Awake() {
    if (!e_navMesh.alive()) e_navMesh = gameObject()->GetComponent<SiegeAgent>();
    if (!e_Anim.alive()) e_Anim = gameObject()->GetComponent<eng::Animator>();
}

eng::Collider* BaseEnemy::Own() const { return gameObject()->GetComponent<eng::Collider>(); }

void BaseEnemy::InitRagdoll() {
    ragdollRigidbodys.clear();
    ragdollColliders.clear();
    for (eng::Rigidbody* body : gameObject()->GetComponentsInChildren<eng::Rigidbody>(true)) {
        // The search can return the root's own body too; it is left out because Own handles the
        // root's collider separately.
        if (body->gameObject() == gameObject()) continue;
        ragdollRigidbodys.emplace_back(body);
        if (auto* c = body->gameObject()->GetComponent<eng::Collider>()) {
            c->SetEnabled(false);
            ragdollColliders.emplace_back(c);
        }
    }
}

void BaseEnemy::EnableRagdoll() { StartCoroutine(AtFrameEnd(true)); }

void BaseEnemy::DisableRagdoll() {
    // A limb may be destroyed after it was recorded, so each reference is tested first.
    for (auto& body : ragdollRigidbodys)
        if (body.alive()) body->SetKinematic(true);
    for (auto& c : ragdollColliders)
        if (c.alive()) c->SetTrigger(true);
    if (eng::Collider* own = Own()) own->SetEnabled(true);
    StartCoroutine(AtFrameEnd(false));
}

eng::Task BaseEnemy::AtFrameEnd(bool ragdoll) {
    co_await eng::EndOfFrame();
    if (e_Anim.alive()) e_Anim->SetEnabled(!ragdoll);
    if (eng::Collider* own = Own()) own->SetEnabled(false);
}
