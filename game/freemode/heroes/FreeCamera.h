#pragma once
// The city camera: the target the virtual camera follows (it rides with the hero and carries the view's
// yaw and pitch), the HUD's drag area that turns it, what keeps the camera out of the scenery, and a
// self-contained follow camera.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Pointer.h"

namespace Modularity {

// Shared turning rule: dead zone 0.2, yaw gain 4.5 (0.5 while a laser fires), pitch by blockY inside the
// limits; returns the field of view to move toward.
struct ViewTurn {
    static float Turn(float dx, float dy, bool laser, bool flying, int blockY, const glm::vec2& limits, float& rotateX,
                      float& rotateY);
};

class CamFloowTarget : public eng::Component {
    HC_COMPONENT(CamFloowTarget)
public:
    glm::vec3 dis{-2.11f, 0.77f, 0.f};
    glm::vec3 slerpRotate{0.f};
    float rotateX = 6;
    glm::vec2 rotateXmin{-27.f, 20.f};
    float rotateY = 0;
    int blockY = 0;
    // recentreDelay seconds after the player's last turn (0: never), the view swings back behind the
    // running hero once, closing most of the gap in recentreTime seconds. While it swings the stick keeps
    // the hero's heading: from the swing's start until the stick is let go (StickReleased), StickFrame
    // gives the heading the stick is read against, the view's as the swing began.
    float recentreDelay = 0;
    float recentreTime = 0.6f;

    void Start() override;
    void LateUpdate() override;
    void CameraRotate(float dx, float dy);
    // Turns the view to look along a heading (degrees about the vertical), its pitch kept.
    void Face(float yaw);
    bool StickFrame(float& yaw) const {
        yaw = stickYaw_;
        return stickHeld_;
    }
    void StickReleased() { stickHeld_ = false; }
    // The axes the movement stick is read against: the camera's forward and right, or the view's heading
    // while it swings (view may be null); flatForward is forward along the ground.
    static void StickAxes(const eng::Transform& camera, const CamFloowTarget* view, glm::vec3& forward, glm::vec3& right,
                          glm::vec3& flatForward);

    static void Describe(eng::TypeBuilder<CamFloowTarget>& t) {
        t.field("dis", &CamFloowTarget::dis).field("slerpRotate", &CamFloowTarget::slerpRotate);
        t.field("rotateX", &CamFloowTarget::rotateX).field("rotateXmin", &CamFloowTarget::rotateXmin);
        t.field("rotateY", &CamFloowTarget::rotateY).field("blockY", &CamFloowTarget::blockY);
        t.field("recentreDelay", &CamFloowTarget::recentreDelay).field("recentreTime", &CamFloowTarget::recentreTime);
    }

private:
    void Apply();
    void Recentre(const glm::vec3& hero, float heroYaw);
    float sinceTurn_ = 0, stickYaw_ = 0;
    bool stickHeld_ = false;
    bool recentring_ = false; // armed by a turn, until the view is behind the hero
    glm::vec3 lastHero_{0.f};
    bool heroSeen_ = false;
};

// Keeps the city camera out of buildings, cars and trees: a sphere of `radius` cast from the point the
// camera follows toward where it wants to stand stops it short of the first solid collider on the
// layers of `layerMask` (all but the hero's by default), or trigger volume on those of `triggerMask`
// (tree crowns, which stop nothing else).
class CameraPullIn : public eng::Component, public eng::CameraObstacles {
    HC_COMPONENT(CameraPullIn)
public:
    float radius = 0.35f;
    int layerMask = ~(1 << 8);
    int triggerMask = 0;
    glm::vec3 Clear(const glm::vec3& pivot, const glm::vec3& wanted) override;
    static void Describe(eng::TypeBuilder<CameraPullIn>& t) {
        t.field("radius", &CameraPullIn::radius).field("layerMask", &CameraPullIn::layerMask);
        t.field("triggerMask", &CameraPullIn::triggerMask);
    }
};

// The HUD's drag area: every drag turns the camera target, by the player's setting of degrees a pixel.
class CameraRotate : public eng::Component, public eng::ui::PointerListener {
    HC_COMPONENT(CameraRotate)
public:
    eng::Ref<CamFloowTarget> cameraFollow;
    unsigned PointerKindsTaken() const override { return eng::ui::kPointerDrag; }
    void OnDrag(const eng::ui::PointerEvent& e) override;
    static void Describe(eng::TypeBuilder<CameraRotate>& t) { t.field("cameraFollow", &CameraRotate::cameraFollow); }
};

class CameraFollow : public eng::Component {
    HC_COMPONENT(CameraFollow)
public:
    eng::Ref<eng::GameObject> fllowTarget;
    float fllowTime = 5;
    float distance = 2;
    float height = 1.5f;
    glm::vec3 slerpRotate{0.f};
    float rotateX = 0;
    glm::vec2 rotateXmin{-20.f, 20.f};
    float rotateY = 0;
    float rotateRange = 30;
    float viewRange = 60;
    int blockY = 0;
    bool isFly = false;
    bool enterShowTime = false;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override { enterShowTime = true; }
    void CameraRotate(float dx, float dy);
    float GetHorizontalAngle() const;
    void LookHid();
    // Desired camera position for the current angles.
    glm::vec3 DesiredPosition() const;

    static void Describe(eng::TypeBuilder<CameraFollow>& t) {
        t.field("fllowTarget", &CameraFollow::fllowTarget).field("fllowTime", &CameraFollow::fllowTime);
        t.field("distance", &CameraFollow::distance).field("height", &CameraFollow::height);
        t.field("slerpRotate", &CameraFollow::slerpRotate).field("rotateX", &CameraFollow::rotateX);
        t.field("rotateXmin", &CameraFollow::rotateXmin).field("rotateY", &CameraFollow::rotateY);
        t.field("rotateRange", &CameraFollow::rotateRange).field("viewRange", &CameraFollow::viewRange);
        t.field("blockY", &CameraFollow::blockY).field("isFly", &CameraFollow::isFly);
        t.field("enterShowTime", &CameraFollow::enterShowTime);
        t.op("LookHid", &CameraFollow::LookHid);
    }
};

} // namespace Modularity
