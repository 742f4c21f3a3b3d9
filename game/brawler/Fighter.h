#pragma once
// The brawler's fighter: free movement relative to the camera, the punch that dashes to the nearest
// enemy, strikes that shake the camera, hit reactions, skills and death; its animation side (the arena's
// with a few differences), the camera target with the shoulder view that the player turns by dragging
// and that drifts back on its own, and the drag area.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"
#include "game/arena/AnimCtrl.h"
#include "game/arena/Skill_01Ctrl.h"
#include "game/core/FightLevel.h"
#include "game/freemode/heroes/Joystick.h"

namespace eng {
class VirtualCamera;
}

namespace FIGHT3D {

using StateAnimType = FightingSpace::StateAnimType;

class AnimCtrl : public FightingSpace::AnimCtrl {
    HC_COMPONENT(AnimCtrl)
public:
    AnimCtrl() { brawler_ = true; }
};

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

class CameraRotateDrag : public eng::Component, public eng::ui::PointerListener {
    HC_COMPONENT(CameraRotateDrag)
public:
    eng::Ref<CamFloowTarget> cameraFollow;
    unsigned PointerKindsTaken() const override { return eng::ui::kPointerDrag; }
    void OnDrag(const eng::ui::PointerEvent& e) override;
    static void Describe(eng::TypeBuilder<CameraRotateDrag>& t) { t.field("cameraFollow", &CameraRotateDrag::cameraFollow); }
};

class PlayerCtrl : public eng::Component, public FightFighterOf<PlayerCtrl> {
    HC_COMPONENT(PlayerCtrl)
public:
    eng::Ref<Joystick> joystick;
    float moveSpeed = 2;
    glm::vec2 YCircumscribes{9.5f, 16.f};
    float XCircumscribes = 1;
    float HP = 100;
    float atkDis = 1;
    eng::Ref<AnimCtrl> anim;
    glm::vec3 m_CamForward{0.f}, m_Move{0.f};
    eng::Ref<eng::GameObject> m_Cam;
    glm::vec3 _cameraForward{0.f}, _cameraRight{0.f};
    float idleCameraRotateSpeed = 10;
    float moveForwardCameraRotateSpeed = 1;
    float moveBackCameraRotateSpeed = 0.1f;
    eng::Ref<CamFloowTarget> camFloowTarget;
    eng::Ref<eng::GameObject> lightFX;
    std::vector<eng::Ref<eng::GameObject>> fireFX;
    int dir = 1;
    float moveEnemySpeed = 0;
    eng::Tween moveEnemyForward;
    bool _OnDodgeCtrl = false, _OnSkill_01Ctrl = false, _OnSkill_02Ctrl = false;
    glm::vec3 shakeposition{3.f, 3.f, 0.f};
    float shakeDur = 0.2f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // HUD.
    void OnFit() override;
    bool ForWardMove() override;

    // Stick input.
    void Move(float x, float y, float z);
    // Messages, calls from enemies and clip events.
    void BeAttack(int damage);
    void OnBeHit(eng::GameObject* attacker);
    void BeHitBig(eng::GameObject* attacker);
    void OnFallGround();
    void OnBeHitFX(int i);
    void CallBackAttack(int n);
    void OnDodgeStart();
    void OnDodgeExcit();

    // The nearest live enemy (any distance), or none; GetEnemy: the nearest within atkDis.
    eng::GameObject* NearestEnemy() const;
    eng::GameObject* GetEnemy() const;

    static void Describe(eng::TypeBuilder<PlayerCtrl>& t);

private:
    void FaceYaw(const glm::vec3& at);
    void Strike(int damage);
    void SetDodgeIgnore(bool ignore);
    eng::Task CopyGameStart();
    int stickListener_ = -1;
};

// The skill areas: when shown they hit every enemy nearer than the area's size.
class Skill_01Ctrl : public FightingSpace::Skill_01Ctrl {
    HC_COMPONENT(Skill_01Ctrl)
    void OnTriggerEnter(eng::Collider&) override {}

protected:
    void Shown() override;
};
class Skill_02Ctrl : public FightingSpace::Skill_02Ctrl {
    HC_COMPONENT(Skill_02Ctrl)
    void OnTriggerEnter(eng::Collider&) override {}

protected:
    void Shown() override;
};

} // namespace FIGHT3D
