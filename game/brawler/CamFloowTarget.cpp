/*
 * Keeps the camera target at a fixed offset from the fighter and settles its rotation each frame.
 * CameraRotate takes both the player's drags and the frame's own corrections; a drag starts a hold
 * time, and once that has run out LateUpdate first levels the pitch and then turns towards the
 * reference object.
 */
#include "game/brawler/CamFloowTarget.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"

HC_REGISTER(FIGHT3D::CamFloowTarget, eng::Component)

namespace FIGHT3D {

void CamFloowTarget::Describe(eng::TypeBuilder<CamFloowTarget>& t) {
    using C = CamFloowTarget;
    t.field("dis", &C::dis).field("virtualCamera", &C::virtualCamera).field("slerpRotate", &C::slerpRotate);
    t.field("rotateX", &C::rotateX).field("rotateXmin", &C::rotateXmin).field("rotateY", &C::rotateY);
    t.field("speeqTrans", &C::speeqTrans).field("moveTime", &C::moveTime).field("_moveTime", &C::_moveTime);
    t.field("blockY", &C::blockY).field("rotateSpeed", &C::rotateSpeed).field("player", &C::player);
    t.op("Looak", &C::Looak);
}

// Linear in the pitch: -15 degrees gives t = 0 and (0, 0.32, 1.21), 20 degrees gives t = 1 and (0,
// 2.01, -2.51).
glm::vec3 CamFloowTarget::ShoulderOffset(float rotateX) {
    const float t = (rotateX + 15.f) / 35.f;
    return {0.f, 0.32f + 1.69f * t, 1.21f - 3.72f * t};
}

void CamFloowTarget::LateUpdate() {
    if (player.alive()) transform().SetPosition(player->transform().position() + dis);
    if (_moveTime > 0) {
        _moveTime -= world().time().deltaTime;
        // Zero deltas leave the angles alone but keep easing the field of view during the hold.
        CameraRotate(0, 0, true);
    } else if (rotateX < 0) {
        // With blockY at -1 this adds one degree of pitch per frame until it is no longer
        // negative.
        CameraRotate(0, -1, true);
    } else if (speeqTrans.alive()) {
        transform().SetRotation(eng::Rot::Slerp(transform().rotation(), speeqTrans->transform().rotation(), rotateSpeed * 0.01f));
    }
}

void CamFloowTarget::CameraRotate(float dx, float dy, bool continuing) {
    // Only a drag restarts the hold; corrections from LateUpdate must not, or it would never run
    // out.
    if (!continuing) _moveTime = moveTime;
    rotateY = std::fmod(rotateY + (std::fabs(dx) < 0.2f ? 0.f : dx * 4.5f), 360.f);
    rotateX = std::fmod(rotateX + (std::fabs(dy) < 0.2f ? 0.f : dy * float(blockY)), 360.f);
    rotateX = glm::clamp(rotateX, rotateXmin.x, rotateXmin.y);
    if (eng::Camera* cam = eng::Camera::main(world())) {
        // Near the lower pitch limit the view narrows: at -27 the target is 13 degrees, from -22
        // up it is 30. Each call covers a tenth of the gap.
        const float want = rotateX < rotateXmin.x + 5 ? rotateX + 40.f : 30.f;
        cam->fieldOfView += (want - cam->fieldOfView) * 0.1f;
    }
    transform().SetEulerAngles(slerpRotate + glm::vec3(rotateX, rotateY, 0));
    if (virtualCamera.alive()) virtualCamera->shoulderOffset = ShoulderOffset(rotateX);
}

void CamFloowTarget::Looak(float) {
    if (!speeqTrans.alive()) return;
    look_.Kill();
    look_ = eng::Tweens::Rotate(transform(), eng::Rot::ToEuler(speeqTrans->transform().rotation()), 0.2f).SetLink(gameObject());
}

} // namespace FIGHT3D
