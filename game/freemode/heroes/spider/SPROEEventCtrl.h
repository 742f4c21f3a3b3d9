#pragma once
// The spider hero's actions and movement (he has no PlayerMoveCtrl): walking from the movement stick
// relative to the camera, a simple gravity of his own with a jump, catching walls he jumps at and climbing
// them (FreeClimb) until over the top, punches whose blows come from his fists' effects, the web he
// shoots at the point under the screen centre and is pulled along, and web bullets.
//
// Layers his probes look at: 9 the ground for height checks, 10 the walls a climb starts on, 8 what the
// web sticks to and what the top-of-wall probes find (a climbable building has colliders on both).
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tween.h"

namespace eng {
class CharacterController;
}
class Joystick;

namespace Modularity {

class CamFloowTarget;
class FreeClimb;

class SPROEEventCtrl : public eng::Component {
    HC_COMPONENT(SPROEEventCtrl)
public:
    static constexpr uint32_t kGroundMask = 1u << 9, kWallMask = 1u << 10, kWebMask = 1u << 8;
    static constexpr float kWebReach = 50, kWebNearest = 5, kPullSpeed = 20, kPullShort = 0.35f;
    static constexpr float kWebHeadTime = 0.3f, kWebLock = 0.4f, kPoseLimit = 1;
    static constexpr float kSwingDistance = 20.33f, kRestDistance = 4.59f;
    static constexpr const char* kWebHead = "PreFabs/LineZhuSi_0";
    static constexpr float kShootLock = 0.3f, kShootReach = 40;
    static constexpr float kFistReach = 3; // a punch turns him to the nearest enemy this near

    eng::Ref<Joystick> joystick;
    float speed = 5;
    float speedUp = 1;
    eng::Ref<eng::Animator> m_animator;
    eng::Ref<eng::CharacterController> controller;
    glm::vec3 m_CamForward{0.f}, m_Move{0.f};
    eng::Ref<eng::GameObject> m_Cam;
    glm::vec3 _cameraForward{0.f}, _cameraRight{0.f};
    eng::Ref<eng::GameObject> mainUI;
    float m_gravity = 2;
    eng::Ref<FreeClimb> freeClimb;
    float vS = 0;
    eng::Ref<eng::GameObject> handLeft, handRight;
    bool isFit = false;
    int fitIndex = 0;
    bool isJump = false;
    float ym = 0;
    eng::Ref<eng::GameObject> upPos, downPos, localPos;
    float wallRayLength = 1;
    float walOffSet = 0;
    bool isClimb = false;
    glm::vec3 targetPos{0.f};
    bool isWall = false;
    eng::Tween tw1, move, tw2;
    eng::Ref<eng::GameObject> go;
    bool isCountinue = true;
    glm::vec3 outPos{0.f};
    // The blow of a punch: the effect that carries its damage, made at `fitFXPos` at the clip's blow (he
    // turns to the nearest enemy in reach first).
    eng::Asset<eng::Template> fitFX;
    eng::Ref<eng::GameObject> fitFXPos;
    // Web bullets: fired from `shootPos` at the aim target, or at the point under the screen centre.
    eng::Asset<eng::Template> bullect;
    eng::Ref<eng::GameObject> shootPos;
    float shootSpeed = 30;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void Move(float x, float y, float z);
    void OnFitClick();
    void OnFitStart(int fitIndex);
    void FitEnd(int fitIndex);
    void OnFitFX();
    void OnJump();
    void OnJumpStart() { m_gravity = -6; }
    void OnJumpEnd();
    void IsFlyOnclick();
    void IsFlyStart() { OnZhuSiBtnClick(); }
    void OnZhuSiBtnClick();
    void OnShootClick();
    void CheckClimb();
    void InitClimb();
    bool IsOnTop();
    void IsOnGround();
    void CenterPointHit();
    void RotationTo(float x, float y, float z);
    void FootAudioPlay() {}
    void GetFaXian() {}

    static void Describe(eng::TypeBuilder<SPROEEventCtrl>& t);

private:
    eng::GameObject* WireObject() const;
    glm::vec3 CenterPoint() const;
    void SetFollowDistance(float d);
    void LetGo();
    void PullTo();
    void PullEnd();
    bool Pressed(const char* key) const;
    int listener_ = -1;
    eng::Ref<CamFloowTarget> view_; // the city camera's target, whose own swings the stick does not follow
    bool noHold_ = false; // a wall without a surface to hold on to was met: no new try until he lands
    bool shootLocked_ = false;
    std::vector<eng::Ref<eng::GameObject>> bullets_;
};

} // namespace Modularity
