/*
 * Works out a canvas's scale, enters enabled canvases with the UI system and takes disabled ones
 * out, and decides whether the groups over an element let it be used.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
    if (scaleMode == ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.f;
    // Sizes of zero or less have no usable logarithm, so they give 1.
    if (screen.x <= 0 || screen.y <= 0) return 1.f;
    // Blending logarithms gives a weighted geometric mean of the two ratios: 1920x720 against
    // 1280x720 has ratios 1.5 and 1, and match 0.5 gives about 1.22, where a plain average would
    // be 1.25.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = match < 0 ? 0 : (match > 1 ? 1 : match);
    return std::exp2(lw + (lh - lw) * m);
}

void Canvas::Awake() {
    RectOf(gameObject());
    UiSystem::Of(world()); // the UI attaches to the frame with its first canvas
}

void Canvas::OnEnable() { UiSystem::Of(world()).AddCanvas(this); }
void Canvas::OnDisable() { UiSystem::Of(world()).RemoveCanvas(this); }

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("match", &Canvas::match)
        .field("sortOrder", &Canvas::sortOrder);
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .op("SetAlpha", &CanvasGroup::SetAlpha);
}

void RectMask::Awake() { RectOf(gameObject()); }

// Starts at o itself and climbs to the root; one enabled group that is not interactable is enough
// to refuse.
bool GroupsAllowInteraction(const GameObject* o) {
    for (const Transform* t = &o->transform(); t; t = t->parent())
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

} // namespace eng::ui

HC_REGISTER(eng::ui::Canvas, eng::Component)
HC_REGISTER(eng::ui::CanvasGroup, eng::Component)
HC_REGISTER(eng::ui::RectMask, eng::Component)
