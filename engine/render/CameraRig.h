#pragma once
// The virtual camera rig. Virtual cameras say where a camera should be; the brain on a real camera moves
// it to the live virtual camera (the enabled one of highest priority, the latest on ties) after every
// frame, once the game has moved its targets. Switching the brain off leaves the camera to the game.
// A component on the virtual camera's object that is a CameraObstacles keeps the camera out of the
// scenery: the brain asks it, after damping, where the camera may stand (the car camera asks one on
// its own object the same way).
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderWorld.h"

namespace eng {

// Where a camera turning about `pivot` (the followed point) may stand when it wants to be at `wanted`:
// `wanted` itself when nothing is in the way, else a point between them.
class CameraObstacles {
public:
    virtual ~CameraObstacles() = default;
    virtual glm::vec3 Clear(const glm::vec3& pivot, const glm::vec3& wanted) = 0;
};

class VirtualCamera : public Component {
    HC_COMPONENT(VirtualCamera)
public:
    Ref<GameObject> follow; // followed: the camera keeps `offset` from it, in its frame
    Ref<GameObject> lookAt; // looked at; without one the camera looks along the follow target's forward
    int priority = 10;
    float fieldOfView = 0; // above 0: the camera's field of view while live; 0 leaves it to the game
    // Third-person follow: shoulder offset in the target's frame, then cameraDistance straight back.
    bool thirdPerson = false;
    glm::vec3 shoulderOffset{0.5f, 0, 0};
    float cameraDistance = 4;
    float verticalArmLength = 0.4f;
    // Plain follow: offset in the target's frame.
    glm::vec3 offset{0, 2, -6};
    float damping = 0; // seconds to close most of the gap; 0 snaps

    // Where the camera should be now (without damping).
    void DesiredPose(glm::vec3& pos, glm::quat& rot) const;
    void Awake() override { slot_.Join(this, RenderKind::Driver); }
    void OnDestroy() override { slot_.Leave(); }
    static void Describe(TypeBuilder<VirtualCamera>& t);

private:
    RenderSlot slot_;
};

class CameraBrain : public Component, public CameraDriver {
    HC_COMPONENT(CameraBrain)
public:
    VirtualCamera* activeCamera() const;
    // Moves its camera to the live virtual camera.
    void Drive(float dt) override;
    void Awake() override { slot_.Join(this, RenderKind::Driver); }
    void OnDestroy() override { slot_.Leave(); }
    static void Describe(TypeBuilder<CameraBrain>&) {}

private:
    Ref<VirtualCamera> last_;
    RenderSlot slot_;
};

// A chase camera for vehicles: behind and above the target, looking at it, smoothed. A CameraObstacles
// component on its own object keeps it out of the scenery, turning about the point it looks at.
class CarFollowCamera : public Component, public CameraDriver {
    HC_COMPONENT(CarFollowCamera)
public:
    Ref<GameObject> target;
    float distance = 6;
    float height = 2.5f;
    float lookHeight = 1;
    float positionDamping = 0.2f; // seconds; 0 snaps
    void SetTarget(GameObject* t);
    void Drive(float dt) override;
    void Awake() override { slot_.Join(this, RenderKind::Driver); }
    void OnDestroy() override { slot_.Leave(); }
    static void Describe(TypeBuilder<CarFollowCamera>& t);

private:
    bool placed_ = false;
    RenderSlot slot_;
};

// Shakes the drawn view of the camera on its object: a jolt that dies away. It moves only what is drawn
// (Camera::SetViewOffset), so whatever drives the camera keeps its pose, its screen points do not feel
// it and the view settles back exactly. It runs on unscaled time, through a hit pause too. A shake while
// one runs starts it anew at the stronger of the two.
//
//   eng::CameraShake::ShakeMain(world(), 1.f);         // a blast: the main camera's authored shake, if any
//   eng::CameraShake::ShakeMain(world(), 0.4f, 0.3f);  // a blow: 0.4 units dying away over 0.3 s
class CameraShake : public Component {
    HC_COMPONENT(CameraShake)
public:
    float duration = 0.5f;
    float amplitude = 0.2f; // units of shift at strength 1
    float angle = 1.2f;     // degrees of turn at strength 1
    float frequency = 18;   // wobbles per second

    // The authored shake at `strength`.
    void Shake(float strength = 1);
    // A shift of `units` with no turn, dying away over `seconds`.
    void Shake(float units, float seconds);
    void ShakeFull() { Shake(1); } // the "Shake" operation
    bool isShaking() const { return left_ > 0; }
    float amplitudeNow() const; // the shift the running shake has now
    // Shakes the world's main camera when it carries a CameraShake; nothing otherwise.
    static void ShakeMain(World& world, float strength = 1);
    // Shakes the main camera by `units` over `seconds`, giving it a CameraShake when it has none; false
    // when there is no main camera.
    static bool ShakeMain(World& world, float units, float seconds);
    bool RunsThroughHitPause() const override { return true; }

    void LateUpdate() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<CameraShake>& t);

private:
    void start(float units, float degrees, float seconds);
    void apply(const glm::vec3& shift, const glm::vec3& angles);
    float left_ = 0, length_ = 0, shift_ = 0, turn_ = 0, phase_ = 0;
};

} // namespace eng
