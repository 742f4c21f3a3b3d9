/*
 * Turns the player's drags into yaw and pitch and keeps the view with the hero.
 * CameraRotate::OnDrag scales the pixels and passes them to CamFloowTarget, which applies
 * ViewTurn::Turn and restarts the recentring clock; its LateUpdate then follows the hero and lets
 * Recentre swing the view back once that clock has run out. StickAxes reads the heading held
 * during such a swing. CameraFollow keeps its own angles and places itself, sharing only the
 * turning rule.
 */
#include "game/freemode/heroes/FreeCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/settings/UserSettings.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"

HC_REGISTER(Modularity::CamFloowTarget, eng::Component)
HC_REGISTER(Modularity::CameraRotate, eng::Component)
HC_REGISTER(Modularity::CameraFollow, eng::Component)
HC_REGISTER(Modularity::CameraPullIn, eng::Component)

namespace Modularity {

namespace {
eng::Camera* MainCamera() { return eng::Camera::main(); }
// Moves a tenth of the way per call, and only turns call it: from 60 toward 30 it goes to 57, then
// 54.3.
void MoveFov(float target) {
    if (eng::Camera* c = MainCamera()) c->fieldOfView += (target - c->fieldOfView) * 0.1f;
}
} // namespace

float ViewTurn::Turn(float dx, float dy, bool laser, bool flying, int blockY, const glm::vec2& limits, float& rotateX,
                     float& rotateY) {
    if (std::fabs(dx) < 0.2f) dx = 0;
    if (std::fabs(dy) < 0.2f) dy = 0;
    rotateY += dx * (laser ? 0.5f : 4.5f);
    // blockY is the pitch's sign and switch: 0 leaves the pitch alone, -1 inverts it. The clamp
    // applies either way.
    rotateX = std::clamp(rotateX + dy * float(blockY), limits.x, limits.y);
    if (flying) return 30;
    // Within 5 degrees of the lower limit the view narrows: with a limit of -27, a pitch of -25
    // asks for 15 instead of 30.
    return rotateX < limits.x + 5 ? rotateX + 40 : 30;
}

// ---- the camera target ---------------------------------------------------------------------------------

void CamFloowTarget::Start() { Apply(); }

void CamFloowTarget::Apply() { transform().SetEulerAngles(slerpRotate + glm::vec3(rotateX, rotateY, 0)); }

void CamFloowTarget::Face(float yaw) {
    // Apply adds slerpRotate back, so it is taken off here: heading 120 with a slerpRotate.y of 90
    // stores 30.
    rotateY = yaw - slerpRotate.y;
    Apply();
}

void CamFloowTarget::CameraRotate(float dx, float dy) {
    // Every call restarts the wait, even one whose movement falls inside the dead zone.
    sinceTurn_ = 0;
    recentring_ = recentreDelay > 0;
    Gamemanager* gm = Gamemanager::Instance();
    bool flying = false;
    if (gm->player.alive())
        if (auto* move = gm->player->GetComponent<PlayerMoveCtrl>()) flying = move->isFly;
    MoveFov(ViewTurn::Turn(dx, dy, gm->isLayzer, flying, blockY, rotateXmin, rotateX, rotateY));
    Apply();
    if (gm->isLayzer && gm->player.alive()) {
        eng::Transform& hero = gm->player->transform();
        // While the laser fires, the hero faces a point 10 ahead of the target, not merely the
        // view's yaw, because the target stands off to his side by dis. A point straight above or
        // below him gives no heading and is skipped.
        const glm::vec3 aim = transform().position() + transform().forward() * 10.f - hero.position();
        if (aim.x != 0 || aim.z != 0) hero.SetEulerAngles({0, glm::degrees(std::atan2(aim.x, aim.z)), 0});
    }
}

void CamFloowTarget::LateUpdate() {
    Gamemanager* gm = Gamemanager::Instance();
    if (!gm->player.alive()) return;
    const eng::Transform& hero = gm->player->transform();
    transform().SetPosition(hero.position() + dis);
    sinceTurn_ += world().time().deltaTime;
    if (recentreDelay > 0 && !gm->isLayzer && !gm->isDriving) Recentre(hero.position(), hero.eulerAngles().y);
    // Stored after Recentre, which needs the previous position to measure this frame's step.
    lastHero_ = hero.position();
    heroSeen_ = true;
}

void CamFloowTarget::Recentre(const glm::vec3& hero, float heroYaw) {
    const float dt = world().time().deltaTime;
    if (!recentring_ || !heroSeen_ || dt <= 0 || sinceTurn_ < recentreDelay) return;
    const glm::vec2 step(hero.x - lastHero_.x, hero.z - lastHero_.z);
    if (glm::length(step) < 1.f * dt) return; // standing (or barely moving): the view waits for the run
    // The remainder gives the shorter way round: a hero at 350 and a view at 10 make a gap of -20,
    // not 340.
    const float gap = std::remainder(heroYaw - (slerpRotate.y + rotateY), 360.f);
    // After recentreTime about 5% of the gap is left (e to the -3). Under one degree, k becomes 1,
    // which closes the gap and disarms the swing below.
    const float k = recentreTime <= 0 || std::fabs(gap) < 1.f ? 1.f : 1.f - std::exp(-dt * 3.f / recentreTime);
    // Captured once, before the yaw changes, and kept until StickReleased; otherwise the hero's
    // heading would turn with the view and the swing would chase it.
    if (!stickHeld_)
        if (eng::Camera* cam = MainCamera()) {
            const glm::vec3 f = cam->transform().forward();
            stickYaw_ = glm::degrees(std::atan2(f.x, f.z)), stickHeld_ = true;
        }
    rotateY = std::remainder(rotateY + gap * k, 360.f);
    recentring_ = k < 1.f;
    Apply();
}

glm::vec3 CameraPullIn::Clear(const glm::vec3& pivot, const glm::vec3& wanted) {
    const glm::vec3 way = wanted - pivot;
    const float len = glm::length(way);
    // Pivot and wanted point coincide, so there is no direction to cast along.
    if (len < 1e-4f) return wanted;
    eng::RaycastHit hit;
    if (!eng::Physics::SphereCast(pivot, radius, way / len, hit, len, uint32_t(layerMask), uint32_t(triggerMask)))
        return wanted;
    // A hit 1.5 along a way of 4 puts the camera 1.5 from the pivot.
    return pivot + way / len * std::max(hit.distance, 0.f);
}

void CameraRotate::OnDrag(const eng::ui::PointerEvent& e) {
    // 0.1 at the default look speed: a 10 pixel drag gives 1, which Turn makes 4.5 degrees of yaw.
    const float gain = 0.1f * eng::UserSettings::Current().lookSpeed / eng::UserSettings::kLookSpeed;
    if (cameraFollow.alive()) cameraFollow->CameraRotate(e.delta.x * gain, e.delta.y * gain);
}

// ---- the follow camera -----------------------------------------------------------------------------------

void CameraFollow::Start() {
    if (fllowTarget.alive()) {
        const glm::vec3 a = fllowTarget->transform().eulerAngles() - slerpRotate;
        transform().SetEulerAngles(a);
    }
}

glm::vec3 CameraFollow::DesiredPosition() const {
    const glm::quat rot = eng::Rot::Euler(slerpRotate + glm::vec3(rotateX, rotateY, 0));
    // With all angles zero and the default sizes, this is 1.5 above the target and 2 behind it
    // along z.
    return fllowTarget->transform().position() + glm::vec3(0, height, 0) + rot * glm::vec3(0, 0, -distance);
}

void CameraFollow::LateUpdate() {
    if (!fllowTarget.alive()) return;
    transform().SetEulerAngles(slerpRotate + glm::vec3(rotateX, rotateY, 0));
    const glm::vec3 want = DesiredPosition();
    const glm::vec3 at = transform().position();
    const float gap = glm::distance(at, want);
    if (gap > 20.f) {
        // A far camera covers at most fllowTime units a frame: from 24 away it moves 5, and at 19
        // the next frame puts it in place.
        transform().SetPosition(glm::mix(at, want, std::clamp(fllowTime / gap, 0.f, 1.f)));
        enterShowTime = false;
    } else {
        transform().SetPosition(want);
    }
    LookHid();
}

void CameraFollow::CameraRotate(float dx, float dy) {
    // This flag is GameManager's; CamFloowTarget reads the one on Gamemanager, a different class.
    const bool laser = GameManager::Instance()->isLayzer;
    MoveFov(ViewTurn::Turn(dx, dy, laser, isFly, blockY, rotateXmin, rotateX, rotateY));
}

float CameraFollow::GetHorizontalAngle() const {
    if (transform().childCount() == 0) return 0;
    // A height difference in world units, not degrees.
    return transform().GetChild(0)->position().y - transform().position().y;
}

void CameraFollow::LookHid() {
    eng::Transform* blood = transform().Find("BloodFile");
    if (!blood || !fllowTarget.alive()) return;
    const glm::vec3 hero = fllowTarget->transform().position();
    blood->LookAt(hero + glm::vec3(0, 1, 0));
    blood->SetLocalScale({10, 10, -95.f * glm::distance(blood->position(), hero)});
}


void CamFloowTarget::StickAxes(const eng::Transform& camera, const CamFloowTarget* view, glm::vec3& forward, glm::vec3& right,
                               glm::vec3& flatForward) {
    forward = camera.forward();
    right = camera.right();
    if (float yaw; view && view->StickFrame(yaw)) { // the view swings on its own: the stick keeps its heading
        const glm::quat frame = eng::Rot::Euler(glm::vec3(0, yaw, 0));
        forward = frame * glm::vec3(0, 0, 1);
        right = frame * glm::vec3(1, 0, 0);
    }
    flatForward = glm::vec3(forward.x, 0, forward.z);
    // Looking straight up or down leaves almost no ground direction, so the vector stays near zero
    // instead of being divided by its length.
    if (glm::length(flatForward) > 1e-5f) flatForward = glm::normalize(flatForward);
}

} // namespace Modularity
