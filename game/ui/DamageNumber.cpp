/*
 * Draws damage as screen text pinned to a world point. Spawn finds or makes one shared canvas per
 * world by its name, hangs the text under it and places it at once. From then on LateUpdate ages
 * the number, projects its point again through the main camera and destroys the object when its
 * time is up.
 */
#include "game/ui/DamageNumber.h"

#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

HC_REGISTER(DamageNumber, eng::Component)

namespace {
constexpr const char* kLayer = "DamageNumbers";

// The canvas the numbers of this world's scene are drawn on, under every panel.
eng::GameObject* Layer(eng::World& world) {
    if (eng::GameObject* l = world.Find(kLayer)) return l;
    eng::GameObject* l = world.CreateObject(kLayer);
    l->AddComponent<eng::ui::RectTransform>();
    auto* canvas = l->AddComponent<eng::ui::Canvas>();
    canvas->sortOrder = -10;
    return l;
}
} // namespace

eng::GameObject* DamageNumber::Spawn(eng::World& world, const glm::vec3& at, int amount, bool heavy) {
    eng::GameObject* o = world.CreateObject("Damage", Layer(world));
    auto* rt = o->AddComponent<eng::ui::RectTransform>();
    // Both anchors at the corner make the anchored position an offset from the canvas origin,
    // which is what place computes.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({160, 60});
    auto* text = o->AddComponent<eng::ui::Text>();
    text->SetText(std::to_string(amount));
    text->fontSize = heavy ? 44 : 34;
    text->alignment = eng::ui::MiddleCenter;
    text->fit = eng::ui::Text::FitOverflow;
    text->wrap = false;
    text->raycastTarget = false;
    text->color = heavy ? glm::vec4(1, 0.55f, 0.15f, 1) : glm::vec4(1, 0.95f, 0.55f, 1);
    auto* n = o->AddComponent<DamageNumber>();
    n->at = at;
    n->place();
    return o;
}

void DamageNumber::place() {
    auto* rt = gameObject()->GetComponent<eng::ui::RectTransform>();
    eng::Camera* cam = eng::Camera::main(world());
    // The canvas is looked for on the direct parent only, so a number has to stay a direct child
    // of the layer.
    eng::Transform* layer = transform().parent();
    auto* canvas = layer ? layer->gameObject()->GetComponent<eng::ui::Canvas>() : nullptr;
    if (!rt || !cam || !canvas) return;
    const float t = seconds > 0 ? std::min(age / seconds, 1.f) : 1.f;
    // The rise eases out: halfway through, t = 0.5 gives 1 - 0.25 = 0.75, so 0.9 of the 1.2 units
    // are already climbed.
    const glm::vec3 v = cam->WorldToViewportPoint(at + glm::vec3(0, rise * (1 - (1 - t) * (1 - t)), 0));
    if (v.z < 0) {
        rt->SetAnchoredPosition({-1000, -1000}); // behind the camera: off the screen
        return;
    }
    rt->SetAnchoredPosition(glm::vec2(v.x, v.y) * canvas->size());
    // Opaque for the first 60% of its life, then a linear fade: t = 0.8 gives alpha 0.5.
    if (auto* text = gameObject()->GetComponent<eng::ui::Text>()) text->color.w = t < 0.6f ? 1.f : 1.f - (t - 0.6f) / 0.4f;
}

void DamageNumber::LateUpdate() {
    age += world().time().unscaledDeltaTime;
    place();
    if (age >= seconds) world().Destroy(gameObject());
}
