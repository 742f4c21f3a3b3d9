#pragma once
// The point the arena's virtual camera follows: the fighter's position plus an offset, kept inside the
// lane's z bounds when they are set. With holdLaneX it follows the fighter along the lane only and keeps
// x at laneX (+ dis.x), so the whole width of the lane stays framed between the HUD's rows of buttons.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"

namespace FightingSpace {

class CamFloowTarget : public eng::Component {
    HC_COMPONENT(CamFloowTarget)
public:
    glm::vec3 dis{0.f};
    glm::vec3 slerpRotate{0.f};
    float rotateX = 0;
    glm::vec2 rotateXmin{-20.f, 20.f};
    float rotateY = 0;
    eng::Ref<eng::GameObject> player;
    int blockY = 1;
    float lim_Z = 0;
    eng::Ref<eng::GameObject> leftArea, rightArea;
    bool holdLaneX = false;
    float laneX = 0;

    void LateUpdate() override;
    void CameraRotate(float dx, float dy);

    static void Describe(eng::TypeBuilder<CamFloowTarget>& t) {
        t.field("dis", &CamFloowTarget::dis).field("slerpRotate", &CamFloowTarget::slerpRotate).field("rotateX", &CamFloowTarget::rotateX);
        t.field("rotateXmin", &CamFloowTarget::rotateXmin).field("rotateY", &CamFloowTarget::rotateY).field("player", &CamFloowTarget::player);
        t.field("blockY", &CamFloowTarget::blockY).field("lim_Z", &CamFloowTarget::lim_Z);
        t.field("leftArea", &CamFloowTarget::leftArea).field("rightArea", &CamFloowTarget::rightArea);
        t.field("holdLaneX", &CamFloowTarget::holdLaneX).field("laneX", &CamFloowTarget::laneX);
    }
};

} // namespace FightingSpace
