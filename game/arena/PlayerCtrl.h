#pragma once
// The arena fighter: lane movement, action requests from the HUD, hit points, damage and hit
// reactions, target finding, the strikes its attack clips trigger, and death.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "game/arena/AnimCtrl.h"
#include "game/core/FightLevel.h"
#include "game/ui/Joystick.h"

namespace FightingSpace {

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
    int dir = 1;
    bool _OnDodgeCtrl = false, _OnSkill_01Ctrl = false, _OnSkill_02Ctrl = false, _OnSkill_pickUp = false, _OnSkill_throw = false;
    eng::Ref<eng::GameObject> getGo;
    std::vector<eng::Ref<eng::GameObject>> getGoS;

    void Start() override;
    void Update() override;
    // After the animation's root motion: the fighter stays between the lane's sides and its end walls.
    void LateUpdate() override;
    // Keeps x inside YCircumscribes and stops a move along z at the first end wall (layer 9) it crosses.
    void KeepOnLane(const glm::vec3& from);
    void OnDestroy() override;

    // HUD.
    void OnFit() override;
    void OnPickUp() { _OnSkill_pickUp = true; }
    void OnThrow() { _OnSkill_throw = true; }
    // Stick input.
    void Move(float x, float y, float z);
    // Messages and clip events.
    void BeAttack(int damage);
    void BeHit();
    void BeHitBig();
    void OnBeHitFX(int i);
    void CallBackAttack(int n);
    void OnDodgeStart();
    void OnDodgeExcit();

    // True when the way ahead is free of lane obstacles (layer 9); on a hit the fighter is set back.
    bool ForWardMove() override;
    // The nearest registered enemy within atkDis, or none.
    eng::GameObject* GetEnemy() const;
    void LookEnemy();

    static void Describe(eng::TypeBuilder<PlayerCtrl>& t);

private:
    void Strike(bool right, bool big, int damage);
    void PickUp();
    void Throw(bool gravity, float strength);
    int stickListener_ = -1;
    glm::vec3 lastPos_{0.f};
    bool hasLastPos_ = false;
    void Die();
    void SetDodgeIgnore(bool ignore);
};

} // namespace FightingSpace
