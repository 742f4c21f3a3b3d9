#pragma once
// The brawler's enemies. EnemyCenterController keeps the live enemies and hands the attacker's turn from
// one melee enemy to the next; EnemyCtrl holds an enemy's hit points, kind, damage intake and death, the
// shot timer of ranged enemies and bosses, and the callbacks its attack clips use to hurt the fighter;
// BaseBehavor is its state machine (roaming on the navigation mesh, attacking, the boss charge, hit and
// death animations). Melee blows only knock the fighter about: hit points go to shots and the charge.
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

class EnemyCenterController : public eng::Component {
    HC_COMPONENT(EnemyCenterController)
public:
    std::vector<eng::Ref<eng::GameObject>> enemy;
    int atkEnemyID = -1;

    // The scene's controller, made when there is none.
    static EnemyCenterController* Instance();
    static EnemyCenterController* Find();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void AddEnemy(eng::GameObject* go);
    void RemoveEnemy(eng::GameObject* go);
    std::vector<eng::Ref<eng::GameObject>>& Enemy() { return enemy; }
    // The fighter's object, from the level controller.
    eng::GameObject* player() const;
    // False while the fighter is down, getting up, rolling or dead.
    bool PlayerCanBeHit() const;
    // Passes the attacker's turn on.
    void NextAttacker() { ++atkEnemyID; }

    static void Describe(eng::TypeBuilder<EnemyCenterController>& t) {
        t.field("enemy", &EnemyCenterController::enemy).field("atkEnemyID", &EnemyCenterController::atkEnemyID);
    }

private:
    static inline eng::Ref<EnemyCenterController> instance_;
};

class EnemyCtrl : public eng::Component {
    HC_COMPONENT(EnemyCtrl)
public:
    enum class EnemyType { 近战 = 0, 远程 = 1, BOOS = 2 };
    int hpDefcult = 100;
    float closeAtkDis = 1.5f;
    int hp = 0;
    EnemyType enemyType = EnemyType::近战;
    eng::Ref<eng::GameObject> shootGo;
    eng::Ref<eng::GameObject> shootGopos;
    eng::Ref<eng::GameObject> lineTrans;
    float atkTime = 5;
    bool isBoos = false;
    int index = 0;

    void Awake() override;
    void OnDestroy() override;

    // Messages from the fighter.
    void BeHit(int damage);
    // Clip callbacks.
    void ATKPlayer();
    void ATKPlayerHit();
    void ATKPlayerHitBig();
    void AttackFire();
    void SetBehaviorTypeCallBack();
    // The ranged enemy's and the boss's shot timer (again from now).
    void StartShotTimer();
    float DistanceToPlayer() const;

    static void Describe(eng::TypeBuilder<EnemyCtrl>& t);

private:
    eng::Task WakeUp();
    eng::Task ShotTimer();
    eng::Task LeaveList();
    eng::SequenceHandle shot_;
    bool started_ = false;
};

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

    static void Describe(eng::TypeBuilder<BaseBehavor>& t);

private:
    void MeleeRoam();
    void RangedRoam();
    void CloseAttack();
    void RangedAttack();
    void CloseIn();
    void MOVEAwayState();
    void SkillATK();
    void Hit(const std::vector<std::string>& clips);
    void EndAttack();
    void Agent(const glm::vec3& to, float speed);
    void StopAgent();
    void PlayOnce(const std::string& state);
    const std::string& Pick(const std::vector<std::string>& list) const;
    eng::Task ChargeDamage();
    class EnemyCtrl* Ctrl() const;
    glm::vec3 PlayerPos() const;
    eng::SequenceHandle coroutin;
    std::string playing_;
    float barWidth_ = -1;
};

} // namespace FIGHT3D

#include "game/arena/ShootLine.h"

namespace FIGHT3D {
// The ranged enemy's aim line: the arena's, pointing at the brawler's fighter.
class ShootLine : public ::ShootLine {
    HC_COMPONENT(ShootLine)
};
} // namespace FIGHT3D
