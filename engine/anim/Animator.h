#pragma once
// The animator: plays a controller's state machine on the character's humanoid bones (child objects
// named after the bones; missing ones are made in the bind pose on first use).
//
// Each frame, after Update and the timed sequences: states advance by the frame's simulation time times
// `speed` (0 freezes the pose), transitions are tested, the pose is written to the bones, root motion
// moves the object (when applyRootMotion), IK listeners get OnAnimatorIK for every IK layer and the IK
// goals are applied, then clip events call operations of the object by name (SendMessage).
//
// Rules:
// - Parameters read back at once. A float written to an int parameter is truncated, an int written to a
//   float converts; bools and triggers only take their own kind. Wrong kinds and unknown names log a
//   warning and change nothing.
// - The source state stays current until a transition ends; normalizedTime keeps counting past 1
//   (1.5 is halfway through the second pass of a loop).
// - Play(state) does not restart a state that already plays; Play(state, layer, t) always jumps to t.
// - CrossFade durations and offsets are fractions of the target state's length; the offset may be
//   negative (the state then holds its first pose until its time reaches 0).
// - Clip events fire once per pass through their time, also when a frame steps over it, for the
//   current state and, during a cross-fade, the target state (for a blend, the heaviest motion's).
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Controller.h"
#include "engine/core/Registry.h"

namespace eng {

class Animator;

// Components on the animated object that take part in the IK pass.
class IKListener {
public:
    virtual ~IKListener() = default;
    virtual void OnAnimatorIK(int layer) = 0;
};
// A component that takes the root motion itself (reads deltaPosition / deltaRotation).
class RootMotionListener {
public:
    virtual ~RootMotionListener() = default;
    virtual void OnAnimatorMove() = 0;
};

enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

struct AnimatorStateInfo {
    bool valid = false;
    std::string name;
    std::string fullPath;
    float normalizedTime = 0;
    float length = 0; // seconds at speed 1
    float speed = 1;
    bool loop = true;
    // Short name or full path ("Base Layer.IdleBlend").
    bool IsName(std::string_view n) const { return valid && (n == name || n == fullPath); }
};

class Animator : public Component {
    HC_COMPONENT(Animator)
public:
    Asset<AnimatorController> controller;
    bool applyRootMotion = false;
    float speed = 1;

    Animator();
    ~Animator() override;
    void Awake() override;
    void SetController(std::shared_ptr<AnimatorController> c);

    // ---- parameters ----
    void SetFloat(std::string_view name, float v);
    void SetInteger(std::string_view name, int v);
    void SetBool(std::string_view name, bool v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // ---- layers and states ----
    int layerCount() const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float w);
    bool HasState(int layer, std::string_view name) const;
    // layer -1: the first layer that has the state. normalizedTime NaN: keep a state that already plays.
    void Play(std::string_view state, int layer = -1, float normalizedTime = std::numeric_limits<float>::quiet_NaN());
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // ---- IK (set from OnAnimatorIK; kept until changed) ----
    void SetLookAtPosition(const glm::vec3& p);
    void SetLookAtWeight(float weight, float body = 0, float head = 1, float eyes = 0, float clamp = 0.5f);
    void SetIKPosition(IKGoal g, const glm::vec3& p);
    void SetIKPositionWeight(IKGoal g, float w);
    // The goal's position; until one is set, where the limb's end bone is.
    glm::vec3 GetIKPosition(IKGoal g) const;
    float GetIKPositionWeight(IKGoal g) const;
    Transform* GetBoneTransform(HumanBone b);

    // ---- root motion of the last frame, in world axes ----
    const glm::vec3& deltaPosition() const { return deltaPos_; }
    const glm::quat& deltaRotation() const { return deltaRot_; }
    // Applies the motion of the last frame to the object (through the mover when one takes it).
    void ApplyBuiltinRootMotion();
    // Set by the physics side: moves obj through its character controller or body; false when obj has
    // neither (the transform is moved then).
    static std::function<bool(GameObject& obj, const glm::vec3& delta, const glm::quat& turn)>& RootMotionMover();

    // One animation step of dt seconds (the module calls it every frame).
    void Advance(float dt);

    static void Describe(TypeBuilder<Animator>& t) {
        t.field("controller", &Animator::controller)
            .field("applyRootMotion", &Animator::applyRootMotion)
            .field("speed", &Animator::speed);
    }

private:
    struct Runtime;
    bool ready() const;
    Runtime* rt() const;
    std::unique_ptr<Runtime> rt_;
    glm::vec3 deltaPos_{0};
    glm::quat deltaRot_{1, 0, 0, 0};
};

} // namespace eng
