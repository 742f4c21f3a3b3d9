/*
 * Activating this object runs one whole cycle: OnEnable hides the parent building, disables its
 * BuildingCtrl and throws the pieces, and two timers later call DestoryBroken and InitBuilding by
 * name. The positions Awake reads once make the cycle repeatable. The 75 s timer has to keep
 * running after DestoryBroken has deactivated this object.
 */
#include "game/freemode/world/BuildingBroken.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/freemode/world/BuildingCtrl.h"

HC_REGISTER(BuildingBroken, eng::Component)

void BuildingBroken::Describe(eng::TypeBuilder<BuildingBroken>& t) {
    t.field("brokenListPos", &BuildingBroken::brokenListPos);
    t.op("DestoryBroken", &BuildingBroken::DestoryBroken).op("InitBuilding", &BuildingBroken::InitBuilding);
}

eng::GameObject* BuildingBroken::building() const {
    eng::Transform* p = transform().parent();
    return p ? p->gameObject() : nullptr;
}

void BuildingBroken::Awake() {
    brokenListPos.clear();
    // Stored by child index, so OnEnable pairs piece k with entry k and the children must keep
    // their order.
    for (int k = 0; k < transform().childCount(); ++k) brokenListPos.push_back(transform().GetChild(k)->position());
}

void BuildingBroken::OnEnable() {
    Invoke("DestoryBroken", kPiecesTime);
    Invoke("InitBuilding", kRebuildTime);
    ShowBuilding(false);
    eng::GameObject* b = building();
    if (b)
        if (auto* ctrl = b->GetComponent<BuildingCtrl>()) ctrl->SetEnabled(false);
    // They burst out from the middle, the higher the faster (so the building topples out over its
    // foot), each turning its own way.
    const glm::vec3 middle = b ? b->transform().position() : transform().position();
    float low = 1e9f, high = -1e9f;
    for (const glm::vec3& p : brokenListPos) low = std::min(low, p.y), high = std::max(high, p.y);
    for (int k = 0; k < transform().childCount() && k < int(brokenListPos.size()); ++k) {
        eng::Transform& piece = *transform().GetChild(k);
        piece.SetPosition(brokenListPos[k]);
        piece.SetLocalEulerAngles({0, 0, 0});
        if (auto* body = piece.gameObject()->GetComponent<eng::Rigidbody>()) {
            glm::vec3 out = brokenListPos[k] - middle;
            out.y = 0;
            out = glm::dot(out, out) > 1e-6f ? glm::normalize(out) : glm::vec3(0.f);
            // Runs from 0 at the lowest piece to 1 at the highest; pieces all at one height get 0,
            // which avoids dividing by zero.
            const float up = high > low ? (brokenListPos[k].y - low) / (high - low) : 0.f;
            // The lowest piece leaves at 4 * 0.2 = 0.8 outward, the highest at 4 * 1.5 = 6.
            body->SetVelocity(out * (kBurst * (0.2f + 1.3f * up)) + glm::vec3(0, kBurstUp, 0));
            // The horizontal part of the axis is up cross out, so a piece tips outward; k % 3 adds
            // a y part of -0.5, 0 or 0.5.
            body->SetAngularVelocity(glm::vec3(out.z, 0.5f * float(k % 3) - 0.5f, -out.x) * (1.5f * up));
        }
    }
}

void BuildingBroken::DestoryBroken() { gameObject()->SetActive(false); }

void BuildingBroken::InitBuilding() {
    ShowBuilding(true);
    eng::GameObject* b = building();
    if (!b) return;
    if (auto* ctrl = b->GetComponent<BuildingCtrl>()) {
        ctrl->SetEnabled(true);
        ctrl->InitPos();
    }
}

void BuildingBroken::ShowBuilding(bool on) {
    eng::GameObject* b = building();
    if (!b) return;
    for (auto* r : b->GetComponents<eng::Renderer>()) r->SetEnabled(on);
    for (int k = 0; k < b->transform().childCount(); ++k) {
        eng::GameObject* o = b->transform().GetChild(k)->gameObject();
        // Leaves this object out: hiding would switch off the pieces just shown, and showing would
        // activate them again and restart the cycle.
        if (o != gameObject()) o->SetActive(on);
    }
}
