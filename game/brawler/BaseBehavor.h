#pragma once
// A brawler enemy's state machine: roaming on the navigation mesh, attacking, the boss charge, hit and
// death animations.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"

namespace eng {
class Animator;
class NavMeshAgent;
} // namespace eng

namespace FIGHT3D {

enum class BehavorState { IDEL = 0, ATK = 1, DIE = 2 };

class BaseBehavor : public eng::Component {
    HC_COMPONENT(BaseBehavor)
public:
    BehavorState behavorState = BehavorState::IDEL;
    bool lockAction = false;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::NavMeshAgent> meshAgent;
    float lockTimeDefcult = 3;
    float lockTime = 3;
    std::vector<std::string> idle, beHit, beHitBig, die, skill, atk;
    std::string _idle;
    float closeMoveSpeed = 3.5f;
    float awayMoveSpeed = 1.5f;
    int I = 0;
    float idelStateTimeDefcult = 3;
    float _idelStateTimeDefcult = 5;
    int iState = 0;
    glm::vec3 _movePos{0.f};
    bool _lockLookat = false;
    bool isIdle = false;
    bool isATK = false;
    bool skillEnd = false;
    float skillTime = 2;
    bool isStartSkill = false;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Called by the fighter's punch: frozen where it stands.
    void Idel();
    void BeHitBig();
    // Clip callbacks.
    void ATKEnd();
    void ATKFarEnd();
    void SkillATK2(int start);
    void SkillATK3();
    // Death: frozen for good, a death animation.
    void Bedie();
    // A light hit.
    void Be_Hit();
    // The charge-damage checks so far (for the tests and the state dump).
    int chargeChecks = 0;
    // Before a charge the boss stands and glows for this long, its path marked on the ground.
    float chargeWindUp = 0.8f;
    float chargeLength = 10;

    static void Describe(eng::TypeBuilder<BaseBehavor>& t);

private:
    void MeleeRoam();
    void RangedRoam();
    void CloseAttack();
    void RangedAttack();
    void CloseIn();
    void MOVEAwayState();
    void SkillATK();
    void EndCharge();
    void Hit(const std::vector<std::string>& clips);
    void EndAttack();
    void Agent(const glm::vec3& to, float speed);
    void StopAgent();
    void PlayOnce(const std::string& state);
    const std::string& Pick(const std::vector<std::string>& list) const;
    eng::Task ChargeDamage();
    eng::Task ChargeWindUp(glm::vec3 to);
    class EnemyCtrl* Ctrl() const;
    glm::vec3 PlayerPos() const;
    eng::SequenceHandle coroutin;
    eng::SequenceHandle windUp_;
    eng::Ref<eng::GameObject> chargeMark_;
    std::string playing_;
    float barWidth_ = -1;
};

} // namespace FIGHT3D
