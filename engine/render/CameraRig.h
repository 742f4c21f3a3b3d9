#pragma once
// The virtual camera rig. Virtual cameras say where a camera should be; the brain on a real camera moves
// it to the live virtual camera (the enabled one of highest priority, the latest on ties) after every
// frame, once the game has moved its targets. Switching the brain off leaves the camera to the game.
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderWorld.h"

namespace eng {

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

// A chase camera for vehicles: behind and above the target, looking at it, smoothed.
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

// A shake of the view, on a camera: each Shake sets it going for `seconds` of unscaled time (it shakes
// through a hit pause), its amplitude (world units) falling to nothing by the end; a stronger shake
// asked for meanwhile takes over. It moves only what the camera draws (Camera::viewOffset), never the
// camera's object, so the game's camera code and its screen points do not feel it.
class CameraShake : public Component {
    HC_COMPONENT(CameraShake)
public:
    float frequency = 18; // swings a second
    void Shake(float amplitude, float seconds);
    // Shakes the main camera of `world` (adding the shake to it when it has none); false without one.
    static bool ShakeMain(World& world, float amplitude, float seconds);
    float amplitudeNow() const;
    bool RunsThroughHitPause() const override { return true; }
    void Update() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<CameraShake>& t);

private:
    float amplitude_ = 0, seconds_ = 0, elapsed_ = 0;
};

} // namespace eng
