/*
 * Projects a world point through a camera and moves the pixel result's origin to the screen
 * centre. The overloads taking a Transform or a bare point only choose a main camera and forward
 * to the two camera overloads, which do the arithmetic and the visibility tests.
 */
#include "game/ui/Position3DTo2D.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace {
eng::Camera* MainOf(const eng::Transform* t) {
    return t ? eng::Camera::main(t->gameObject()->world()) : nullptr;
}
} // namespace

glm::vec2 Position3DTo2D::Reposition(const eng::Camera* cam, const glm::vec3& target, const glm::vec3& offSet,
                                     const glm::vec2& area, float of) {
    if (!cam) return glm::vec2(0.f);
    const glm::vec3 p = target + offSet;
    const glm::vec3 v = cam->WorldToViewportPoint(p);
    if (v.z < 0.f) return glm::vec2(0.f);
    // The limits are viewport fractions: an area.y of 0.2 keeps v.y from 0.1 to 0.9, both ends
    // included.
    if (v.y > 1.f - area.y / 2.f || v.y < area.y / 2.f) return glm::vec2(0.f);
    if (v.x < area.x / 2.f || v.x > 1.f - area.x / 2.f) return glm::vec2(0.f);
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    const int halfW = cam->pixelWidth() / 2, halfH = cam->pixelHeight() / 2;
    // The y term equals s.y - halfH + of / 2. With a height of 1080, s.y 700 and of 100 it gives
    // 700 + (100 - 1080) * 0.5 = 210, which is 160 above the centre plus 50.
    return {s.x - float(halfW), s.y + (of - 2.f * float(halfH)) * 0.5f};
}

glm::vec2 Position3DTo2D::Reposition(const eng::Camera* cam, const glm::vec3& target) {
    if (!cam) return glm::vec2(0.f);
    const glm::vec3 s = cam->WorldToScreenPoint(target);
    const int halfW = cam->pixelWidth() / 2, halfH = cam->pixelHeight() / 2;
    const float a = s.x - float(halfW), b = s.y - float(halfH);
    if (std::abs(a) > float(halfW) || std::abs(b) > float(halfH)) return glm::vec2(0.f);
    return {a, b};
}

glm::vec2 Position3DTo2D::Reposition(const eng::Transform* target, const glm::vec3& offSet, const glm::vec2& area,
                                     float of) {
    if (!target) return glm::vec2(0.f);
    return Reposition(MainOf(target), target->position(), offSet, area, of);
}

glm::vec2 Position3DTo2D::Reposition(const eng::Transform* target) {
    if (!target) return glm::vec2(0.f);
    return Reposition(MainOf(target), target->position());
}

glm::vec2 Position3DTo2D::Reposition(const glm::vec3& target) {
    eng::World* w = eng::World::CurrentOrNull();
    return Reposition(w ? eng::Camera::main(*w) : nullptr, target);
}
