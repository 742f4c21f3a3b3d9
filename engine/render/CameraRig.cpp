#include "engine/render/CameraRig.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

HC_REGISTER(eng::VirtualCamera, eng::Component)
HC_REGISTER(eng::CameraBrain, eng::Component)
HC_REGISTER(eng::CameraShake, eng::Component)
HC_REGISTER(eng::CarFollowCamera, eng::Component)

namespace eng {

namespace {
// The share of the remaining gap closed in dt with a time constant of `seconds` (0: all of it).
float Approach(float dt, float seconds) { return seconds <= 0 ? 1.f : 1.f - std::exp(-dt * 3.f / seconds); }

glm::quat LookRotation(const glm::vec3& dir, const glm::quat& fallback) {
    if (glm::dot(dir, dir) < 1e-10f) return fallback;
    glm::vec3 f = glm::normalize(dir);
    glm::vec3 up(0, 1, 0);
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    glm::vec3 r = glm::normalize(glm::cross(up, f)); // left-handed: right = up × forward
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}
} // namespace

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& t) {
    t.field("follow", &VirtualCamera::follow)
        .field("lookAt", &VirtualCamera::lookAt)
        .field("priority", &VirtualCamera::priority)
        .field("fieldOfView", &VirtualCamera::fieldOfView)
        .field("thirdPerson", &VirtualCamera::thirdPerson)
        .field("shoulderOffset", &VirtualCamera::shoulderOffset)
        .field("cameraDistance", &VirtualCamera::cameraDistance)
        .field("verticalArmLength", &VirtualCamera::verticalArmLength)
        .field("offset", &VirtualCamera::offset)
        .field("damping", &VirtualCamera::damping);
}

void VirtualCamera::DesiredPose(glm::vec3& pos, glm::quat& rot) const {
    pos = transform().position();
    rot = transform().rotation();
    GameObject* f = follow.get();
    if (f) {
        glm::vec3 tp = f->transform().position();
        glm::quat tr = f->transform().rotation();
        if (thirdPerson) {
            glm::vec3 shoulder = tp + tr * (shoulderOffset + glm::vec3(0, verticalArmLength, 0));
            pos = shoulder - tr * glm::vec3(0, 0, cameraDistance);
            rot = tr;
            return;
        }
        pos = tp + tr * offset;
        rot = tr;
    }
    if (GameObject* l = lookAt.get()) rot = LookRotation(l->transform().position() - pos, rot);
}

VirtualCamera* CameraBrain::activeCamera() const {
    VirtualCamera* best = nullptr;
    for (Component* c : RenderWorld::Of(world()).members(RenderKind::Driver)) {
        auto* v = dynamic_cast<VirtualCamera*>(c);
        if (v && v->isActiveAndEnabled() && (!best || v->priority >= best->priority)) best = v;
    }
    return best;
}

void CameraBrain::Drive(float dt) {
    VirtualCamera* v = activeCamera();
    if (!v) return;
    glm::vec3 pos;
    glm::quat rot;
    v->DesiredPose(pos, rot);
    v->transform().SetPositionAndRotation(pos, rot);
    Transform& t = transform();
    bool cut = last_.get() != v;
    last_ = v;
    float k = cut ? 1.f : Approach(dt, v->damping);
    t.SetPositionAndRotation(glm::mix(t.position(), pos, k), glm::slerp(t.rotation(), rot, k));
    if (v->fieldOfView > 0)
        if (auto* cam = gameObject()->GetComponent<Camera>()) cam->fieldOfView = v->fieldOfView;
}

void CarFollowCamera::Describe(TypeBuilder<CarFollowCamera>& t) {
    t.field("target", &CarFollowCamera::target)
        .field("distance", &CarFollowCamera::distance)
        .field("height", &CarFollowCamera::height)
        .field("lookHeight", &CarFollowCamera::lookHeight)
        .field("positionDamping", &CarFollowCamera::positionDamping);
}

void CarFollowCamera::SetTarget(GameObject* t) {
    target = t;
    placed_ = false;
}

void CarFollowCamera::Drive(float dt) {
    GameObject* tg = target.get();
    if (!tg) return;
    glm::vec3 tp = tg->transform().position();
    glm::vec3 fwd = tg->transform().forward();
    fwd.y = 0;
    fwd = glm::dot(fwd, fwd) > 1e-8f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
    glm::vec3 want = tp - fwd * distance + glm::vec3(0, height, 0);
    Transform& t = transform();
    float k = placed_ ? Approach(dt, positionDamping) : 1.f;
    placed_ = true;
    glm::vec3 pos = glm::mix(t.position(), want, k);
    t.SetPositionAndRotation(pos, LookRotation(tp + glm::vec3(0, lookHeight, 0) - pos, t.rotation()));
}

// ---- CameraShake ----

void CameraShake::Describe(TypeBuilder<CameraShake>& t) { t.field("frequency", &CameraShake::frequency); }

void CameraShake::Shake(float amplitude, float seconds) {
    if (seconds <= 0 || amplitude <= 0 || amplitude < amplitudeNow()) return;
    amplitude_ = amplitude;
    seconds_ = seconds;
    elapsed_ = 0;
}

bool CameraShake::ShakeMain(World& world, float amplitude, float seconds) {
    Camera* cam = Camera::main(world);
    if (!cam) return false;
    auto* shake = cam->gameObject()->GetComponent<CameraShake>();
    if (!shake) shake = cam->gameObject()->AddComponent<CameraShake>();
    shake->Shake(amplitude, seconds);
    return true;
}

float CameraShake::amplitudeNow() const {
    return elapsed_ < seconds_ ? amplitude_ * (1 - elapsed_ / seconds_) : 0.f;
}

void CameraShake::Update() {
    Camera* cam = gameObject()->GetComponent<Camera>();
    if (!cam) return;
    elapsed_ += world().time().unscaledDeltaTime;
    const float a = amplitudeNow();
    if (a <= 0) {
        cam->viewOffset = glm::vec3(0);
        return;
    }
    // Two swings out of step, so that the view wanders rather than slides along a line.
    const float w = 6.2831853f * frequency * elapsed_;
    cam->viewOffset = glm::vec3(std::sin(w) * a, std::sin(w * 1.31f + 1.7f) * a * 0.8f, 0);
}

void CameraShake::OnDisable() {
    if (auto* cam = gameObject()->GetComponent<Camera>()) cam->viewOffset = glm::vec3(0);
}

} // namespace eng
