#pragma once
// Turns world positions into positions relative to the screen centre (pixels, y up). A result of (0, 0)
// means "not on screen" to every caller: a missing target, a point behind the camera or outside the area.
#include <glm/glm.hpp>

namespace eng {
class Camera;
class GameObject;
class Transform;
} // namespace eng

class Position3DTo2D {
public:
    // The aim-area form: `area` is the fraction of the viewport cut off (half on each side); `of` raises
    // the result by half its value. Uses the main camera of the target's world.
    static glm::vec2 Reposition(const eng::Transform* target, const glm::vec3& offSet, const glm::vec2& area, float of);
    // Anywhere on screen (main camera of the target's world / of the current world).
    static glm::vec2 Reposition(const eng::Transform* target);
    static glm::vec2 Reposition(const glm::vec3& target);

    // The same with an explicit camera (nullptr gives zero).
    static glm::vec2 Reposition(const eng::Camera* cam, const glm::vec3& target, const glm::vec3& offSet,
                                const glm::vec2& area, float of);
    static glm::vec2 Reposition(const eng::Camera* cam, const glm::vec3& target);
};
