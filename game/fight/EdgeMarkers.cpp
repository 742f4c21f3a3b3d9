/*
 * Lays a marker at the screen edge for each live enemy the main camera does not show. The children
 * of this object serve as a pool: child 0 is the template, copies are added when the pool runs
 * short, and none is destroyed here. While the enemies are walked, shown is both the count so far
 * and the index of the next free child, so the last loop can switch off the rest, or all of them
 * when level, camera or rect is lacking.
 */
#include "game/fight/EdgeMarkers.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FightLevel.h"

HC_REGISTER(FightingSpace::EdgeMarkers, eng::Component)

namespace FightingSpace {

void EdgeMarkers::LateUpdate() {
    shown = 0;
    eng::Transform& box = transform();
    FightLevel* lv = FightLevel::Current(world());
    eng::Camera* cam = eng::Camera::main(world());
    auto* area = gameObject()->GetComponent<eng::ui::RectTransform>();
    if (lv && cam && area && box.childCount() > 0) {
        const glm::vec2 size = area->rect().size;
        FightFighter* fighter = lv->Fighter();
        eng::GameObject* body = fighter ? fighter->FighterObject() : nullptr;
        const glm::vec3 from = body ? body->transform().position() : glm::vec3(0.f);
        for (eng::GameObject* e : lv->LiveEnemies()) {
            const glm::vec3 at = e->transform().position() + glm::vec3(0, 1, 0); // the body's middle
            glm::vec3 v = cam->WorldToViewportPoint(at);
            const bool behind = v.z < 0;
            if (!behind && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) continue; // in view
            // Behind the camera the projection is mirrored, so x is flipped: 0.3 becomes 0.7.
            if (behind) v = {1 - v.x, 0.1f, v.z};                                  // mirrored, at the bottom band
            v.x = glm::clamp(v.x, 0.02f, 0.98f);
            v.y = glm::clamp(v.y, 0.1f, 0.8f);
            if (shown >= box.childCount()) world().Instantiate(*box.GetChild(0)->gameObject(), gameObject());
            eng::GameObject* m = box.GetChild(shown)->gameObject();
            ++shown;
            m->SetActive(true);
            if (auto* rt = m->GetComponent<eng::ui::RectTransform>()) {
                rt->SetAnchors({0, 0}, {0, 0});
                // Whole on the screen, its distance text too (as wide as 90 units).
                const glm::vec2 half = glm::max(rt->sizeDelta * 0.5f, glm::vec2(45.f, 0.f)) + glm::vec2(4.f);
                // A marker narrower than 90 gets half = 49, so on a 1920 wide area x = 0.02 gives
                // 38.4 and is raised to 49. The inner max keeps the upper bound from falling below
                // the lower one on a tiny area.
                const glm::vec2 pos = glm::clamp(glm::vec2(v.x, v.y) * size, half, glm::max(half, size - half));
                rt->SetAnchoredPosition(pos);
            }
            char text[32];
            std::snprintf(text, sizeof text, "%.1fm", glm::distance(from, e->transform().position()));
            if (auto* t = m->GetComponentInChildren<eng::ui::Text>(true)) t->SetText(text);
        }
    }
    for (int k = shown; k < box.childCount(); ++k) box.GetChild(k)->gameObject()->SetActive(false);
}

} // namespace FightingSpace
