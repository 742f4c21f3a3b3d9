/*
 * Record gathers a rig's parts and leaves their colliders off until SetKinematicTriggers switches
 * everything through the stored refs, without searching the hierarchy again.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/core/GameObject.h"

namespace eng::Ragdoll {

Parts Record(GameObject* root) {
    Parts p;
    if (!root) return p;
    Rigidbody* own = root->GetComponent<Rigidbody>();
    for (Rigidbody* b : root->GetComponentsInChildren<Rigidbody>(true)) {
        // With no body on root, own is null and nothing is skipped.
        if (b == own) continue;
        p.bodies.emplace_back(b);
        for (Collider* c : b->gameObject()->GetComponents<Collider>()) {
            c->SetEnabled(false);
            p.colliders.emplace_back(c);
        }
    }
    return p;
}

void SetKinematicTriggers(const Parts& parts, bool on) {
    for (auto& b : parts.bodies)
        if (Rigidbody* r = b.get()) r->SetKinematic(on);
    for (auto& c : parts.colliders)
        if (Collider* k = c.get()) {
            k->SetTrigger(on);
            // Runs for either value of on, undoing the disabling in Record.
            k->SetEnabled(true);
        }
}

} // namespace eng::Ragdoll
