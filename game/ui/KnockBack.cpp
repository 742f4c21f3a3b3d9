#include "game/ui/KnockBack.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"

HC_REGISTER(KnockBack, eng::Component)

void KnockBack::Update() {
    if (done >= 1 || seconds <= 0) {
        world().Destroy(this);
        return;
    }
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;
    // Eased out: most of the push at once, the rest sliding.
    auto eased = [](float s) { return 1 - (1 - s) * (1 - s); };
    const float next = std::min(1.f, done + dt / seconds);
    float length = distance * (eased(next) - eased(done));
    done = next;
    eng::Transform& tr = transform();
    if (walls && length > 0) {
        // At knee height, so the floor is never taken for a wall.
        const glm::vec3 from = tr.position() + glm::vec3(0, 0.5f, 0);
        eng::RaycastHit hit;
        if (eng::Physics::SphereCast(from, bodyRadius, direction, hit, length, walls)) {
            length = std::max(0.f, hit.distance);
            done = 1; // against the wall: the push ends there
        }
    }
    const glm::vec3 step = direction * length;
    if (auto* agent = gameObject()->GetComponent<eng::NavMeshAgent>(); agent && agent->isActiveAndEnabled() && agent->isOnNavMesh())
        agent->Warp(tr.position() + step);
    else
        tr.SetPosition(tr.position() + step);
}
