/*
 * Forwards a tenth of each drag delta as player input, so movements under 2 units fall into
 * CameraRotate's 0.2 dead zone.
 */
#include "game/brawler/CameraRotateDrag.h"

#include "engine/core/GameObject.h"

HC_REGISTER(FIGHT3D::CameraRotateDrag, eng::Component)

namespace FIGHT3D {

void CameraRotateDrag::OnDrag(const eng::ui::PointerEvent& e) {
    if (cameraFollow.alive()) cameraFollow->CameraRotate(e.delta.x * 0.1f, e.delta.y * 0.1f, false);
}

} // namespace FIGHT3D
