#include "game/ui/KnockBack.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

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
    const glm::vec3 step = direction * (distance * (eased(next) - eased(done)));
    done = next;
    eng::Transform& tr = transform();
    if (auto* agent = gameObject()->GetComponent<eng::NavMeshAgent>(); agent && agent->isActiveAndEnabled() && agent->isOnNavMesh())
        agent->Warp(tr.position() + step);
    else
        tr.SetPosition(tr.position() + step);
}
