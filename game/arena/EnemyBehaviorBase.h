#pragma once
// The arena enemy: keeps its distance band to the fighter, attacks while it holds the attacker role
// (handed out by the level controller, or taken by a ranged enemy after standing long enough), takes
// damage, reacts to hits, dies and sinks away. Its clips call back into it to strike, fire, launch
// rockets and end attacks.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "game/core/ManagerVars.h"

namespace FightingSpace::Enemy {

enum class BehaviorType { ATK = 0, BEHIT = 1, MOVE = 2, IDEL = 3, DIE = 4, NONE = 5, ATKING_ACTIVE = 6, ATKING_UNACTIVE = 7, Lock = 8 };
enum class EnemyType { CloseEnemy = 0, Away = 1, Boss = 2 };

struct BehaviorBase {
    HC_RECORD(BehaviorBase)
    BehaviorType behaviorType = BehaviorType::NONE;
    std::vector<std::string> anims;
    bool lockBehavior = false;
    eng::Ref<eng::GameObject> trans;
    std::function<void()> action;
    eng::Ref<eng::Animator> anim;
    // A state name drawn uniformly from anims ("" when there is none).
    std::string RandomAnim() const;
    static void Describe(eng::TypeBuilder<BehaviorBase>& t);
};

struct IdleBehavior : BehaviorBase {
    HC_RECORD(IdleBehavior)
    float idleTime = 0, _idleTime = 0;
    void Start();
    static void Describe(eng::TypeBuilder<IdleBehavior>& t) { t.field("idleTime", &IdleBehavior::idleTime).field("_idleTime", &IdleBehavior::_idleTime); }
};

struct MoveBehavior : BehaviorBase {
    HC_RECORD(MoveBehavior)
    float moveTime = 0;
    bool isClosePlayer = false;
    glm::vec2 widthMove{0.f}, heightMove{0.f};
    bool isMoveBack = false;
    float _moveTime = 0;
    void Start();
    static void Describe(eng::TypeBuilder<MoveBehavior>& t) {
        t.field("moveTime", &MoveBehavior::moveTime).field("isClosePlayer", &MoveBehavior::isClosePlayer);
        t.field("widthMove", &MoveBehavior::widthMove).field("heightMove", &MoveBehavior::heightMove);
        t.field("isMoveBack", &MoveBehavior::isMoveBack).field("_moveTime", &MoveBehavior::_moveTime);
    }
};

struct ATKBehavior : BehaviorBase {
    HC_RECORD(ATKBehavior)
    float atkArea = 0, atkTime = 0, atkAgainTime = 0;
    bool isRandomATK = true;
    int atkChange_01 = 0, atkChange_02 = 0;
    float _atkTime = 0, _atkChange = -1;
    bool _isAtk_01 = true;
    void Start();
    static void Describe(eng::TypeBuilder<ATKBehavior>& t) {
        t.field("atkArea", &ATKBehavior::atkArea).field("atkTime", &ATKBehavior::atkTime).field("atkAgainTime", &ATKBehavior::atkAgainTime);
        t.field("isRandomATK", &ATKBehavior::isRandomATK).field("atkChange_01", &ATKBehavior::atkChange_01);
        t.field("atkChange_02", &ATKBehavior::atkChange_02).field("_atkTime", &ATKBehavior::_atkTime);
        t.field("_atkChange", &ATKBehavior::_atkChange).field("_isAtk_01", &ATKBehavior::_isAtk_01);
    }
};

struct BeHitBehavior : BehaviorBase {
    HC_RECORD(BeHitBehavior)
    float beHitTime = 1, _beHitTime = 0;
    bool isBig = false, isRight = false;
    void Start();
    static void Describe(eng::TypeBuilder<BeHitBehavior>& t) {
        t.field("beHitTime", &BeHitBehavior::beHitTime).field("_beHitTime", &BeHitBehavior::_beHitTime);
        t.field("isBig", &BeHitBehavior::isBig).field("isRight", &BeHitBehavior::isRight);
    }
};

struct DieBehavior : BehaviorBase {
    HC_RECORD(DieBehavior)
    void Start();
};

// The small health bar over an arena enemy: the image "Canvas/HpFile" filled hp / full, and "Canvas"
// turned to face the main camera. Run after every frame by each enemy controller.
void ShowSmallHealthBar(eng::Component& enemy, int hp, int full);

// moveSpeed follows the cameras: 1 while any camera renders one of the enemy's parts, 3 while none does.
class EnemyBehaviorBase : public eng::Component, public eng::HierarchyVisibilityListener {
    HC_COMPONENT(EnemyBehaviorBase)
public:
    enum class MoveType { STAND = 0, KEEP_AWAY = 1 };
    struct RocketClass {
        HC_RECORD(RocketClass)
        std::vector<eng::Ref<eng::GameObject>> rocketMovePosList;
        TemplateRef rocket;
        static void Describe(eng::TypeBuilder<RocketClass>& t) {
            t.field("rocketMovePosList", &RocketClass::rocketMovePosList).field("rocket", &RocketClass::rocket);
        }
    };

    IdleBehavior idleBehavior;
    MoveBehavior moveBehavior;
    ATKBehavior atkBehavior;
    BeHitBehavior beHitBehavior;
    DieBehavior dieBehavior;
    BehaviorType behaviorType = BehaviorType::NONE;
    int hpDefcult = 100;
    int hp = 0;
    float _atkTime = 0;
    bool isBoos = false;
    glm::vec2 keepDis{1.5f, 2.f};
    float atkDis = 1;
    float idelTurnATKTime = 3;
    float startTime = 0;
    float _startTime = 0;
    bool isboxing = false;
    MoveType moveType = MoveType::STAND;
    BehaviorType behavior = BehaviorType::ATK;
    EnemyType enemyType = EnemyType::CloseEnemy;
    float _idelTurnATKTime = 0;
    float _moveTime = 0;
    float _keepDis = 1;
    glm::vec2 _keepDis2{1.f, 1.f};
    float moveSpeed = 1;
    float lockMaxtime = 2;
    int iMoveDir = 0;
    int fitFX = 0;
    bool isStart = false;
    RocketClass rocletInfo;
    bool isRocket = false;
    eng::Ref<eng::GameObject> lineTrans;
    TemplateRef shootGo;
    eng::Ref<eng::GameObject> shootGopos;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnHierarchyBecameVisible() override { moveSpeed = 1; }
    void OnHierarchyBecameInvisible() override { moveSpeed = 3; }

    // Messages.
    void BeAttack(int damage);
    void BeHit();
    void BeHitDir(bool right);
    void BeHitBig();
    // Clip events.
    void ATKPlayer();
    void ATKPlayerHit();
    void ATKPlayerHitBig();
    void AttackFire();
    void ATKEnd();
    void SetBehaviorTypeCallBack();
    void FX_1(int s);
    void FX_2(int s);
    void FX_3(int s);
    void RocketStart(int index);
    void OnFeiDanSkill(int index) { RocketStart(index); }
    void DieDonw();

    // The behaviour switch: starts the animation of behaviour b unless it is locked or already shown.
    void AnimCtrl(BehaviorType b);

    static void Describe(eng::TypeBuilder<EnemyBehaviorBase>& t);

private:
    void Behave(float dt);
    // Walking up or waiting, an enemy keeps a body's width from the others and from the fighter (who
    // may roll through it).
    void KeepApart();
    eng::GameObject* Fighter() const;
    float DistanceToFighter() const;
    int FighterActionIndex() const;
    std::string FighterState() const;
    std::string OwnState() const;
    // A boss's big attack warned as it starts: the boss glows, the ground it will strike is marked.
    void WarnBigAttack(const std::string& state);
    std::string warnedState_;
    void MoveStep(float dt);
    void StandTimer(float dt);
    void DrawKeepDis();
    void PlaySound(AudioSpace::SoundType s, int channel);
    eng::Task RocketGuard();
    eng::Animator* animator_ = nullptr;
    bool registered_ = false;
};

} // namespace FightingSpace::Enemy
