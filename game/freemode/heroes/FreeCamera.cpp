#include "game/freemode/heroes/FreeCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"

HC_REGISTER(Modularity::CamFloowTarget, eng::Component)
HC_REGISTER(Modularity::CameraRotate, eng::Component)
HC_REGISTER(Modularity::CameraFollow, eng::Component)

namespace Modularity {

namespace {
eng::Camera* MainCamera() { return eng::Camera::main(); }
void MoveFov(float target) {
    if (eng::Camera* c = MainCamera()) c->fieldOfView += (target - c->fieldOfView) * 0.1f;
}
} // namespace

float ViewTurn::Turn(float dx, float dy, bool laser, bool flying, int blockY, const glm::vec2& limits, float& rotateX,
                     float& rotateY) {
    if (std::fabs(dx) < 0.2f) dx = 0;
    if (std::fabs(dy) < 0.2f) dy = 0;
    rotateY += dx * (laser ? 0.5f : 4.5f);
    rotateX = std::clamp(rotateX + dy * float(blockY), limits.x, limits.y);
    if (flying) return 30;
    return rotateX < limits.x + 5 ? rotateX + 40 : 30;
}

// ---- the camera target ---------------------------------------------------------------------------------

void CamFloowTarget::Start() { Apply(); }

void CamFloowTarget::Apply() { transform().SetEulerAngles(slerpRotate + glm::vec3(rotateX, rotateY, 0)); }

void CamFloowTarget::Face(float yaw) {
    rotateY = yaw - slerpRotate.y;
    Apply();
}

void CamFloowTarget::CameraRotate(float dx, float dy) {
    Gamemanager* gm = Gamemanager::Instance();
    bool flying = false;
    if (gm->player.alive())
        if (auto* move = gm->player->GetComponent<PlayerMoveCtrl>()) flying = move->isFly;
    MoveFov(ViewTurn::Turn(dx, dy, gm->isLayzer, flying, blockY, rotateXmin, rotateX, rotateY));
    Apply();
    if (gm->isLayzer && gm->player.alive()) {
        eng::Transform& hero = gm->player->transform();
        const glm::vec3 aim = transform().position() + transform().forward() * 10.f - hero.position();
        if (aim.x != 0 || aim.z != 0) hero.SetEulerAngles({0, glm::degrees(std::atan2(aim.x, aim.z)), 0});
    }
}

void CamFloowTarget::LateUpdate() {
    Gamemanager* gm = Gamemanager::Instance();
    if (gm->player.alive()) transform().SetPosition(gm->player->transform().position() + dis);
}

void CameraRotate::OnDrag(const eng::ui::PointerEvent& e) {
    if (cameraFollow.alive()) cameraFollow->CameraRotate(e.delta.x * 0.1f, e.delta.y * 0.1f);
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
    return fllowTarget->transform().position() + glm::vec3(0, height, 0) + rot * glm::vec3(0, 0, -distance);
}

void CameraFollow::LateUpdate() {
    if (!fllowTarget.alive()) return;
    transform().SetEulerAngles(slerpRotate + glm::vec3(rotateX, rotateY, 0));
    const glm::vec3 want = DesiredPosition();
    const glm::vec3 at = transform().position();
    const float gap = glm::distance(at, want);
    if (gap > 20.f) {
        transform().SetPosition(glm::mix(at, want, std::clamp(fllowTime / gap, 0.f, 1.f)));
        enterShowTime = false;
    } else {
        transform().SetPosition(want);
    }
    LookHid();
}

void CameraFollow::CameraRotate(float dx, float dy) {
    const bool laser = GameManager::Instance()->isLayzer;
    MoveFov(ViewTurn::Turn(dx, dy, laser, isFly, blockY, rotateXmin, rotateX, rotateY));
}

float CameraFollow::GetHorizontalAngle() const {
    if (transform().childCount() == 0) return 0;
    return transform().GetChild(0)->position().y - transform().position().y;
}

void CameraFollow::LookHid() {
    eng::Transform* blood = transform().Find("BloodFile");
    if (!blood || !fllowTarget.alive()) return;
    const glm::vec3 hero = fllowTarget->transform().position();
    blood->LookAt(hero + glm::vec3(0, 1, 0));
    blood->SetLocalScale({10, 10, -95.f * glm::distance(blood->position(), hero)});
}

} // namespace Modularity
