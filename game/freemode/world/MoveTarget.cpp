/*
 * Each frame turns the pointer toward this marker and measures the distance between them; arrival
 * hides the guide objects, shows the mission object and disables the component.
 */
#include "game/freemode/world/MoveTarget.h"

#include <cmath>

#include "engine/core/World.h"

HC_REGISTER(MoveTarget, eng::Component)

void MoveTarget::Update() {
    if (!tartget.alive()) return;
    eng::Transform& pointer = tartget->transform();
    const glm::vec3 way = transform().position() - pointer.position();
    // Straight above or below there is no heading, so the old one stays.
    if (way.x != 0 || way.z != 0) pointer.SetEulerAngles({0, glm::degrees(std::atan2(way.x, way.z)), 0});
    tartget->SetActive(true);
    if (glm::length(way) > kArrive) return;
    for (int k = 0; k < 2 && k < transform().childCount(); ++k) transform().GetChild(k)->gameObject()->SetActive(false);
    tartget->SetActive(false);
    if (mession.alive()) mession->SetActive(true);
    SetEnabled(false);
}

void MoveTarget::OnDisable() {
    if (tartget.alive()) tartget->SetActive(false);
}
