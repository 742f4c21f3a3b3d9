#pragma once
// The brawler's camera target: the shoulder view that the player turns by dragging and that drifts back
// on its own.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"

namespace eng {
class VirtualCamera;
}

namespace FIGHT3D {

class CamFloowTarget : public eng::Component {
    HC_COMPONENT(CamFloowTarget)
public:
    glm::vec3 dis{0.f};
    eng::Ref<eng::VirtualCamera> virtualCamera;
    glm::vec3 slerpRotate{0.f};
    float rotateX = 0;
    glm::vec2 rotateXmin{-27.f, 20.f};
    float rotateY = 6;
    eng::Ref<eng::GameObject> speeqTrans;
    float moveTime = 2;
    float _moveTime = 0;
    int blockY = -1;
    float rotateSpeed = 1;
    // The fighter it follows (set by the fighter).
    eng::Ref<eng::GameObject> player;

    void LateUpdate() override;
    void CameraRotate(float dx, float dy, bool continuing);
    // Turns back to the reference rotation over 0.2 s.
    void Looak(float t = 0);
    // The third-person shoulder offset for a pitch of rotateX degrees.
    static glm::vec3 ShoulderOffset(float rotateX);

    static void Describe(eng::TypeBuilder<CamFloowTarget>& t);

private:
    eng::Tween look_;
};

} // namespace FIGHT3D
