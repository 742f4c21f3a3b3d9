#pragma once
// A camera: perspective, looking along its object's forward (+z local). Screen points are in pixels with
// the origin at the bottom left, y up; viewport points in 0..1 the same way; a point's z is its depth in
// world units along the camera's forward (negative behind the camera).
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderWorld.h"

namespace eng {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 GetPoint(float d) const { return origin + direction * d; }
};

class Camera : public Component {
    HC_COMPONENT(Camera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool clearColor = true;  // false: keep what earlier cameras drew, clear depth only
    float depth = 0;         // cameras draw in increasing depth
    int cullingMask = -1;    // layers drawn
    // Drawn from this far off its object's position, in its own frame (a shake; not authored): the view
    // moves, the object stays where the game put it.
    glm::vec3 viewOffset{0};

    // The first shown, enabled camera on an object tagged "MainCamera"; nullptr when there is none.
    static Camera* main();
    static Camera* main(World& world);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& p) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& p) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& v) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& s) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& s) const;
    Ray ScreenPointToRay(const glm::vec3& s) const;
    Ray ViewportPointToRay(const glm::vec3& v) const;

    // The matrices the renderer draws with; the only place our axes meet GL's.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // Whether an axis-aligned box lies at least partly inside the view.
    bool Sees(const glm::vec3& min, const glm::vec3& max) const { return frustum().Sees(min, max); }

    // The camera's pose and view volume taken once, for testing many boxes against it (a frame's worth).
    struct Frustum {
        glm::mat3 toCamera{1.f}; // world directions into the camera's frame
        glm::vec3 position{0.f};
        float tanHalfHeight = 1, tanHalfWidth = 1, nearClip = 0.3f, farClip = 1000;
        float sideW = 1.41421356f, sideH = 1.41421356f; // lengths of the side planes' normals (1, tan)
        bool Sees(const glm::vec3& min, const glm::vec3& max) const;
    };
    Frustum frustum() const;

    void Awake() override { slot_.Join(this, RenderKind::Camera); }
    void OnEnable() override { ++shownChanges_; }
    void OnDisable() override { ++shownChanges_; }
    void OnDestroy() override { slot_.Leave(); }
    static void Describe(TypeBuilder<Camera>& t);

private:
    RenderSlot slot_;
    // Counts cameras shown or hidden (enabled on a shown object or not), anywhere: main() keeps its
    // answer while neither this nor any tag changes.
    static inline uint64_t shownChanges_ = 0;
};

} // namespace eng
