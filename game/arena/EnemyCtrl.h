#pragma once
// The arena's two older enemy controllers. They wander at random (a new pick every 3 s: stand, or walk
// one of ten ways, the walk clip's root motion moving them), keep to the fighter's lane, react to hits
// and die; their clips call IdleBase / MoveBase / AttackBase (and MoveCallBack) to change state.
//
// A wave template that uses one also carries an EnemyBehaviorBase for the level controller's attacker
// rotation to read. That component is kept switched off here: this controller alone drives the body,
// registers it once with the level controller and takes its hits (an enabled second controller would
// register the body twice, so every blow would land twice). It still answers its clip operations
// (AttackFire, ATKPlayer...), which is how the older enemies' clips deal damage.
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"
#include "game/arena/ArenaMessages.h"

namespace FightingSpace {

enum class StateAnimTypeEnemy { IDEL = 0, WALK = 1, Shoot = 2, BEHIT = 3, FALLGROUND = 4, RunAttack = 5, DIE = 6 };

class EnemyCtrl : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(EnemyCtrl)
public:
    eng::Ref<eng::Animator> anim;
    float moveTime = 5;
    int hpDefcult = 50;
    int hp = 50;
    float disPlayer = 10;
    int animID = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const eng::Collision& c) override;

    // Messages.
    void BeAttack(int damage);
    void BeHit();
    void BeHitBig();
    // Clip events.
    void IdleBase();
    void MoveBase(int i);
    void AttackBase();

    void RandomStatus();
    // Refused when s is below the state now playing and that one is a shot or more (animID >= 2).
    void SetAnimCtrl(StateAnimTypeEnemy s, int i = 0);

    static void Describe(eng::TypeBuilder<EnemyCtrl>& t);

protected:
    // Where the two controllers differ: the idle cross-fade's start offset and the walk's fade length.
    float idleFadeOffset_ = 0;
    float walkFade_ = 0.2f;

private:
    eng::GameObject* Fighter() const;
    void FaceTowards(glm::vec3 at);
    void FaceFighter();
};

// The ranged variant: the idle cross-fade starts 0.2 before the state's beginning, the walk fades in
// over 0.1, and its walk clip ends the walk with MoveCallBack().
class FarAttackEnemyCtrl : public EnemyCtrl {
    HC_COMPONENT(FarAttackEnemyCtrl)
public:
    FarAttackEnemyCtrl() {
        idleFadeOffset_ = -0.2f;
        walkFade_ = 0.1f;
    }
    void MoveCallBack() { SetAnimCtrl(StateAnimTypeEnemy::IDEL); }
    static void Describe(eng::TypeBuilder<FarAttackEnemyCtrl>& t) { t.op(Msg::MoveCallBack, &FarAttackEnemyCtrl::MoveCallBack); }
};

} // namespace FightingSpace
