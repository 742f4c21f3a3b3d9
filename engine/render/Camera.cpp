#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiDraw.h"

HC_REGISTER(eng::Camera, eng::Component)

namespace eng {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("clearColor", &Camera::clearColor)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    return w ? main(*w) : nullptr;
}

namespace {
// The world's main camera as last found, and the counts of changes it was found after.
struct MainCamera {
    explicit MainCamera(World&) {}
    Ref<Camera> camera;
    uint64_t shown = ~0ull, tags = ~0ull;
};
} // namespace

Camera* Camera::main(World& world) {
    auto& m = world.Extension<MainCamera>();
    if (m.shown == shownChanges_ && m.tags == GameObject::TagChanges()) {
        Camera* c = m.camera.get();
        if (!c || (c->enabled() && c->gameObject()->activeInHierarchy() && !c->gameObject()->isDestroying()))
            return c;
    }
    m.camera = nullptr;
    for (GameObject* o : world.FindGameObjectsWithTag("MainCamera")) {
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) {
                m.camera = c;
                break;
            }
        if (m.camera.alive()) break;
    }
    m.shown = shownChanges_;
    m.tags = GameObject::TagChanges();
    return m.camera.get();
}

int Camera::pixelWidth() const { return world().Extension<UiFrame>().screenWidth; }
int Camera::pixelHeight() const { return world().Extension<UiFrame>().screenHeight; }
float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? float(pixelWidth()) / float(h) : 1.f;
}

namespace {
float TanHalf(float fov) { return std::tan(glm::radians(fov) * 0.5f); }
float NonZero(float z) { return std::abs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z; }
} // namespace

// Projections work in the camera's own frame (x right, y up, z forward), as our axes are everywhere else.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& p) const {
    const Transform& t = transform();
    glm::vec3 local = glm::inverse(t.rotation()) * (p - t.position());
    float th = TanHalf(fieldOfView);
    float z = NonZero(local.z);
    return {0.5f + 0.5f * local.x / (z * th * aspect()), 0.5f + 0.5f * local.y / (z * th), local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& p) const {
    glm::vec3 v = WorldToViewportPoint(p);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    const Transform& t = transform();
    float th = TanHalf(fieldOfView);
    glm::vec3 local((v.x * 2 - 1) * th * aspect() * v.z, (v.y * 2 - 1) * th * v.z, v.z);
    return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    float w = float(pixelWidth()), h = float(pixelHeight());
    return {w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0, s.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
    glm::vec3 o = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    glm::vec3 far = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1});
    return {o, glm::normalize(far - o)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

// GL looks down −z in a right-handed frame: mirror our z once here, so the picture is the same.
glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    if (viewShift_ != glm::vec3(0.f) || viewAngles_ != glm::vec3(0.f))
        world = world * glm::translate(glm::mat4(1), viewShift_) * glm::mat4_cast(glm::quat(glm::radians(viewAngles_)));
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Camera::Frustum Camera::frustum() const {
    const Transform& t = transform();
    Frustum f;
    f.toCamera = glm::mat3_cast(glm::inverse(t.rotation()));
    f.position = t.position() + t.rotation() * viewShift_;
    f.tanHalfHeight = TanHalf(fieldOfView);
    f.tanHalfWidth = f.tanHalfHeight * aspect();
    f.nearClip = nearClipPlane;
    f.farClip = farClipPlane;
    f.sideW = std::sqrt(1 + f.tanHalfWidth * f.tanHalfWidth);
    f.sideH = std::sqrt(1 + f.tanHalfHeight * f.tanHalfHeight);
    return f;
}

bool Camera::Frustum::Sees(const glm::vec3& mn, const glm::vec3& mx) const {
    const float th = tanHalfHeight, tw = tanHalfWidth;
    // The box in the camera's frame: its centre and its three half axes.
    const glm::mat3& r = toCamera;
    glm::vec3 c = r * ((mn + mx) * 0.5f - position);
    glm::vec3 h = (mx - mn) * 0.5f;
    // Its bounding sphere inside every plane: seen, without looking at the corners.
    float radius = glm::length(h);
    if (c.z - radius >= nearClip && c.z + radius <= farClip && (tw * c.z - c.x) >= radius * sideW &&
        (tw * c.z + c.x) >= radius * sideW && (th * c.z - c.y) >= radius * sideH && (th * c.z + c.y) >= radius * sideH)
        return true;
    const glm::vec3 a[3] = {r[0] * h.x, r[1] * h.y, r[2] * h.z};
    // A plane separates the box from the view when every corner lies outside it, that is when the
    // nearest corner does: the centre's distance less the half axes' reach along the plane's normal.
    auto reach = [&](float nx, float ny, float nz) {
        float s = 0;
        for (const glm::vec3& v : a) s += std::abs(v.x * nx + v.y * ny + v.z * nz);
        return s;
    };
    if (c.z + reach(0, 0, 1) < nearClip) return false;
    if (c.z - reach(0, 0, 1) > farClip) return false;
    if (c.x - tw * c.z - reach(1, 0, -tw) > 0) return false;
    if (c.x + tw * c.z + reach(1, 0, tw) < 0) return false;
    if (c.y - th * c.z - reach(0, 1, -th) > 0) return false;
    if (c.y + th * c.z + reach(0, 1, th) < 0) return false;
    return true;
}

} // namespace eng
