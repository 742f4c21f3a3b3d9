#pragma once
// The brawler's fighter: free movement relative to the camera, the punch that dashes to the nearest
// enemy, strikes that shake the camera, hit reactions, skills and death.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "game/brawler/AnimCtrl.h"
#include "game/brawler/CamFloowTarget.h"
#include "game/core/FightLevel.h"
#include "game/ui/Joystick.h"

namespace FIGHT3D {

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
    void BeHitBig() { BeHitBig(nullptr); } // the message carries no attacker: the fighter falls where it faces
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
    void Strike(int damage, bool heavy = false);
    void SetDodgeIgnore(bool ignore);
    eng::Task CopyGameStart();
    int stickListener_ = -1;
};

} // namespace FIGHT3D
