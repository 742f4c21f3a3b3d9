/*
 * Places real cameras from rig settings and shakes what they draw. CameraBrain::Drive picks one
 * VirtualCamera, takes its undamped pose, blends the brain's own transform toward it, and lets
 * obstacles correct the position before writing it. CarFollowCamera::Drive follows the same order
 * with a pose worked out from its target. CameraShake never touches a transform: its timer feeds a
 * fading offset to the Camera beside it, so the drivers' blending never picks up the wobble.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

HC_REGISTER(eng::VirtualCamera, eng::Component)
HC_REGISTER(eng::CameraBrain, eng::Component)
HC_REGISTER(eng::CameraShake, eng::Component)
HC_REGISTER(eng::CarFollowCamera, eng::Component)

namespace eng {

namespace {
// The share of the remaining gap closed in dt with a time constant of `seconds` (0: all of it).
float Approach(float dt, float seconds) { return seconds <= 0 ? 1.f : 1.f - std::exp(-dt * 3.f / seconds); }

// Builds a rotation whose forward (+z) is dir. A dir shorter than about 1e-5 has no usable
// direction, so fallback is returned instead of normalizing it.
glm::quat LookRotation(const glm::vec3& dir, const glm::quat& fallback) {
    if (glm::dot(dir, dir) < 1e-10f) return fallback;
    glm::vec3 f = glm::normalize(dir);
    glm::vec3 up(0, 1, 0);
    // Looking straight up or down makes the cross product with world up vanish, so another axis
    // stands in for up.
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
            // With the default settings and an unturned target at the origin, the shoulder is
            // (0.5, 0.4, 0) and the camera stands at (0.5, 0.4, -4). The early return below means
            // lookAt plays no part in third-person follow.
            pos = shoulder - tr * glm::vec3(0, 0, cameraDistance);
            rot = tr;
            return;
        }
        pos = tp + tr * offset;
        rot = tr;
    }
    // Aims from the position just computed, so this has to come after the follow offset. Without a
    // follow target the camera keeps its own position and only turns.
    if (GameObject* l = lookAt.get()) rot = LookRotation(l->transform().position() - pos, rot);
}

VirtualCamera* CameraBrain::activeCamera() const {
    VirtualCamera* best = nullptr;
    for (Component* c : RenderWorld::Of(world()).members(RenderKind::Driver)) {
        // The Driver list also holds brains and car cameras, which the cast filters out.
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
    // True on the first drive and whenever the live camera changes: the view then jumps instead of
    // gliding across the scene. While no camera is live last_ is kept, so the same one coming back
    // is blended to, not cut to.
    bool cut = last_.get() != v;
    last_ = v;
    // For example, damping 0.3 and dt 0.1 give 1 - exp(-1), about 0.63 of the gap.
    float k = cut ? 1.f : Approach(dt, v->damping);
    glm::vec3 at = glm::mix(t.position(), pos, k);
    // Obstacles come after the blend because a point between two clear positions can itself lie
    // inside scenery. Each enabled one receives the previous one's answer. Without a follow target
    // there is no pivot, so none is asked.
    if (GameObject* f = v->follow.get())
        for (auto& c : v->gameObject()->components())
            if (auto* o = ComponentCast<CameraObstacles>(c.get()); o && c->isActiveAndEnabled())
                at = o->Clear(f->transform().position(), at);
    t.SetPositionAndRotation(at, glm::slerp(t.rotation(), rot, k));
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

// Makes the next Drive snap to the new target. Assigning the target field directly leaves placed_
// alone, so the camera glides over instead.
void CarFollowCamera::SetTarget(GameObject* t) {
    target = t;
    placed_ = false;
}

void CarFollowCamera::Drive(float dt) {
    GameObject* tg = target.get();
    if (!tg) return;
    glm::vec3 tp = tg->transform().position();
    glm::vec3 fwd = tg->transform().forward();
    // Only the heading counts, so a pitching vehicle does not swing the camera up or down. One
    // pointing straight up has no heading and falls back to world +z.
    fwd.y = 0;
    fwd = glm::dot(fwd, fwd) > 1e-8f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
    glm::vec3 want = tp - fwd * distance + glm::vec3(0, height, 0);
    Transform& t = transform();
    float k = placed_ ? Approach(dt, positionDamping) : 1.f;
    placed_ = true;
    glm::vec3 pos = glm::mix(t.position(), want, k);
    const glm::vec3 look = tp + glm::vec3(0, lookHeight, 0);
    for (auto& c : gameObject()->components())
        if (auto* o = ComponentCast<CameraObstacles>(c.get()); o && c->isActiveAndEnabled()) pos = o->Clear(look, pos);
    // The aim is taken from the corrected position and is not damped, so the look point stays
    // centred while the position lags.
    t.SetPositionAndRotation(pos, LookRotation(look - pos, t.rotation()));
}

void CameraShake::Describe(TypeBuilder<CameraShake>& t) {
    t.field("duration", &CameraShake::duration)
        .field("amplitude", &CameraShake::amplitude)
        .field("angle", &CameraShake::angle)
        .field("frequency", &CameraShake::frequency)
        .op("Shake", &CameraShake::ShakeFull);
}

void CameraShake::Shake(float strength) {
    if (strength > 0) start(amplitude * strength, angle * strength, duration);
}

void CameraShake::Shake(float units, float seconds) { start(units, 0, seconds); }

void CameraShake::start(float units, float degrees, float seconds) {
    // Only shifts are compared, at the running shake's faded strength; an equal one restarts it.
    // Rejecting seconds of 0 or less also keeps length_ safe to divide by.
    if (seconds <= 0 || units <= 0 || units < amplitudeNow()) return; // the running one is stronger
    shift_ = units;
    turn_ = degrees;
    length_ = left_ = seconds;
    phase_ = 0;
}

float CameraShake::amplitudeNow() const {
    if (left_ <= 0 || length_ <= 0) return 0;
    const float fade = left_ / length_;
    // A 0.2 shift halfway through its time is down to 0.2 × 0.25 = 0.05, so a new shake of 0.1
    // replaces it.
    return shift_ * fade * fade;
}

void CameraShake::ShakeMain(World& world, float strength) {
    if (Camera* cam = Camera::main(world))
        if (auto* shake = cam->gameObject()->GetComponent<CameraShake>(); shake && shake->isActiveAndEnabled())
            shake->Shake(strength);
}

// True means a main camera was found, even if a stronger running shake made start ignore the
// request.
bool CameraShake::ShakeMain(World& world, float units, float seconds) {
    Camera* cam = Camera::main(world);
    if (!cam) return false;
    auto* shake = cam->gameObject()->GetComponent<CameraShake>();
    if (!shake) shake = cam->gameObject()->AddComponent<CameraShake>();
    shake->Shake(units, seconds);
    return true;
}

void CameraShake::LateUpdate() {
    if (left_ <= 0) return;
    const float dt = world().time().unscaledDeltaTime;
    left_ -= dt;
    phase_ += dt;
    if (left_ <= 0) {
        left_ = 0;
        // Sends one zero offset as the shake ends; later frames return early and leave the view
        // offset alone.
        apply(glm::vec3(0.f), glm::vec3(0.f));
        return;
    }
    // Dies away with the square of the time left; three wobbles out of step, so it never runs in a line.
    const float fade = left_ / length_, k = fade * fade, w = 6.2831853f * frequency * phase_;
    const glm::vec3 wobble(std::sin(w), std::sin(w * 1.31f + 1.7f), std::sin(w * 0.77f + 3.1f));
    apply(wobble * (shift_ * k), glm::vec3(wobble.y, wobble.x, wobble.z * 0.5f) * (turn_ * k));
}

// Clears the offset at once, or the view could stay stuck at the last wobble.
void CameraShake::OnDisable() {
    left_ = 0;
    apply(glm::vec3(0.f), glm::vec3(0.f));
}

void CameraShake::apply(const glm::vec3& shift, const glm::vec3& angles) {
    if (auto* cam = gameObject()->GetComponent<Camera>()) cam->SetViewOffset(shift, angles);
}

} // namespace eng
