/*
 * Places the follow point after the fighter in LateUpdate, while CameraRotate separately turns it
 * by input and eases the main camera's field of view.
 */
#include "game/arena/CamFloowTarget.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"

HC_REGISTER(FightingSpace::CamFloowTarget, eng::Component)

namespace FightingSpace {

void CamFloowTarget::LateUpdate() {
    if (!player.alive()) return;
    glm::vec3 p = player->transform().position() + dis;
    if (holdLaneX) p.x = laneX + dis.x;
    if (leftArea.alive() && rightArea.alive()) {
        // lim_Z narrows the lane at both ends: with areas at z 0 and 20 and lim_Z 2, p.z stays
        // within 2 to 18.
        const float hi = rightArea->transform().position().z - lim_Z, lo = leftArea->transform().position().z + lim_Z;
        if (p.z > hi) p.z = hi;
        else if (p.z < lo) p.z = lo;
    }
    transform().SetPosition(p);
}

void CamFloowTarget::CameraRotate(float dx, float dy) {
    if (std::fabs(dx) >= 0.2f) rotateY += dx * 0.5f;
    if (std::fabs(dy) >= 0.2f) {
        rotateX += dy * float(blockY);
        rotateX = glm::clamp(rotateX, rotateXmin.x, rotateXmin.y);
    }
    // Each call closes a tenth of the gap to 30, so 60 becomes 57, then 54.3.
    if (eng::Camera* cam = eng::Camera::main(world())) cam->fieldOfView += (30.f - cam->fieldOfView) * 0.1f;
    transform().SetEulerAngles(slerpRotate + glm::vec3(rotateX, rotateY, 0));
}

} // namespace FightingSpace
