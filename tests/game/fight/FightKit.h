#pragma once
// Shared by the tests of the two fight forms: what a player sees of the HUD's edge markers.
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// The markers drawn on the screen: the shown children of the HUD's marker box that lie within it (the box
// spans the screen).
inline int MarkersOnScreen(eng::World& w, eng::GameObject* box) {
    eng::ui::UiSystem::Of(w).Layout();
    const glm::vec2 size = eng::ui::RectOf(box).rect().size;
    int n = 0;
    for (eng::Transform* m : box->transform().children()) {
        if (!m->gameObject()->activeInHierarchy()) continue;
        const glm::vec2 at = eng::ui::RectOf(m->gameObject()).anchoredPosition();
        n += at.x >= 0 && at.x <= size.x && at.y >= 0 && at.y <= size.y;
    }
    return n;
}
