/*
 * Drives an older arena enemy as a small state machine whose current state is animID. Timer picks,
 * contacts, hits and clip events all go through SetAnimCtrl, which may refuse a request, while
 * Update drops animID back to idle when a clip is nearly over and so lets lower states in again.
 * hp gates nearly everything: at 0 the body stops thinking and reacting and only waits to be
 * destroyed. The level controller supplies the fighter to face and keeps the list that this code
 * joins on enable and leaves on death.
 */
#include "game/arena/EnemyCtrl.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "game/arena/EnemyBehaviorBase.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"
#include "game/arena/ArenaMessages.h"

HC_REGISTER(FightingSpace::EnemyCtrl, eng::Component)
HC_REGISTER(FightingSpace::FarAttackEnemyCtrl, FightingSpace::EnemyCtrl)

namespace FightingSpace {

using S = StateAnimTypeEnemy;

void EnemyCtrl::Describe(eng::TypeBuilder<EnemyCtrl>& t) {
    t.field("anim", &EnemyCtrl::anim).field("moveTime", &EnemyCtrl::moveTime).field("hpDefcult", &EnemyCtrl::hpDefcult);
    t.field("hp", &EnemyCtrl::hp).field("disPlayer", &EnemyCtrl::disPlayer).field("animID", &EnemyCtrl::animID);
    t.op(Msg::BeAttack, &EnemyCtrl::BeAttack).op(Msg::BeHit, &EnemyCtrl::BeHit).op(Msg::BeHitBig, &EnemyCtrl::BeHitBig);
    t.op(Msg::IdleBase, &EnemyCtrl::IdleBase).op(Msg::MoveBase, &EnemyCtrl::MoveBase).op(Msg::AttackBase, &EnemyCtrl::AttackBase);
}

eng::GameObject* EnemyCtrl::Fighter() const {
    LvCtrl* lv = LvCtrl::Find();
    return lv ? lv->player.get() : nullptr;
}

// Turns about the vertical only, so that the walk's root motion stays on the ground.
void EnemyCtrl::FaceTowards(glm::vec3 at) {
    at.y = transform().position().y;
    // Straight above or below, the flattened direction has no length and gives no heading, so the
    // body keeps the one it has.
    if (glm::distance(at, transform().position()) > 1e-4f) transform().LookAt(at);
}

void EnemyCtrl::FaceFighter() {
    if (eng::GameObject* f = Fighter()) FaceTowards(f->transform().position());
}

// ---- lifecycle -----------------------------------------------------------------------------------

void EnemyCtrl::Awake() {
    for (auto* b : gameObject()->GetComponents<Enemy::EnemyBehaviorBase>()) b->SetEnabled(false);
}

// Enabling the body again must not list it twice, and a dead one must not come back into the list,
// or the wave would not count as cleared. This runs before Start, so the hp tested on the first
// enable is the field's initial value, not yet hpDefcult.
void EnemyCtrl::OnEnable() {
    LvCtrl* lv = LvCtrl::Instance();
    const bool listed = std::any_of(lv->enemylist.begin(), lv->enemylist.end(),
                                    [this](const eng::Ref<eng::GameObject>& e) { return e.raw() == gameObject(); });
    if (!listed && hp > 0) lv->AddEnemy(gameObject());
}

void EnemyCtrl::Start() {
    anim = gameObject()->GetComponent<eng::Animator>();
    hp = hpDefcult;
}

void EnemyCtrl::Update() {
    if (hp <= 0) return;
    if (anim.alive() && anim->controller) {
        const eng::AnimatorStateInfo s = anim->GetCurrentStateInfo(0);
        // Without this reset a finished shot or hit would keep animID at 2 or more, and
        // SetAnimCtrl would go on refusing idle and walk. The two looping states are left out
        // because their normalized time passes 0.95 while they are still wanted.
        if (s.normalizedTime > 0.95f && !s.IsName("iron idle") && !s.IsName("iron-walking")) animID = int(S::IDEL);
    }
    // With the default moveTime of 5 the first pick comes on the first frame, later ones every 3
    // seconds.
    moveTime += world().time().deltaTime;
    if (moveTime >= 3) {
        RandomStatus();
        moveTime = 0;
    }
    eng::GameObject* f = Fighter();
    if (auto* fighter = f ? f->GetComponent<PlayerCtrl>() : nullptr) {
        glm::vec3 p = transform().localPosition();
        p.x = std::clamp(p.x, fighter->YCircumscribes.x, fighter->YCircumscribes.y);
        transform().SetLocalPosition(p);
    }
}

void EnemyCtrl::LateUpdate() { Enemy::ShowSmallHealthBar(*this, hp, hpDefcult); }

// One pick in five is to stand. The request may still be refused during a shot or a reaction, but
// fitingEnemy is released either way.
void EnemyCtrl::RandomStatus() {
    const size_t r = eng::Rand().Index(5);
    if (LvCtrl* lv = LvCtrl::Find()) lv->fitingEnemy.reset();
    if (r == 4) SetAnimCtrl(S::IDEL);
    else SetAnimCtrl(S::WALK, int(eng::Rand().Index(10)));
}

void EnemyCtrl::SetAnimCtrl(StateAnimTypeEnemy s, int i) {
    // An equal state passes, so a second hit during a hit reaction restarts it: BEHIT over BEHIT
    // is 3 < 3, which is false. Idle (0) during BEHIT is refused, while idle during a walk is
    // accepted because the walk is below Shoot.
    if (int(s) < animID && animID >= int(S::Shoot)) return;
    eng::Animator* a = anim.alive() && anim->controller ? anim.get() : nullptr;
    auto fade = [a](const char* state, float duration, float offset = 0) {
        if (a) a->CrossFade(state, duration, 0, offset);
    };
    switch (s) {
    case S::IDEL:
        FaceFighter();
        fade("iron idle", 0.2f, idleFadeOffset_);
        break;
    case S::WALK: {
        fade("iron-walking", walkFade_);
        eng::GameObject* f = Fighter();
        // Too far from the fighter, the drawn direction is dropped: 10 matches none of the fixed
        // headings below and falls through to facing the fighter, as 6 to 9 do.
        if (f && glm::distance(f->transform().position(), transform().position()) > disPlayer) i = 10;
        if (i >= 0 && i <= 3) transform().SetLocalEulerAngles({0, 180, 0});
        else if (i == 4) transform().SetLocalEulerAngles({0, 90, 0});
        else if (i == 5) transform().SetLocalEulerAngles({0, -90, 0});
        else FaceFighter();
        break;
    }
    case S::Shoot: fade("walk shoot", 0.2f); break;
    case S::BEHIT: fade("hit to iron", 0.2f); break; // the fade starts the state from its beginning
    case S::FALLGROUND: fade("FallGround", 0.2f); break;
    case S::RunAttack: break;
    case S::DIE: fade("iron die", 0.2f); break;
    }
    animID = int(s);
}

// ---- contacts, hits and clip events --------------------------------------------------------------

void EnemyCtrl::OnCollisionEnter(const eng::Collision& c) {
    // Touching the fighter ends a walk by turning to them and standing; a shot or reaction in
    // progress is not cut short.
    if (hp <= 0 || !c.gameObject || !c.gameObject->CompareTag("Player")) return;
    FaceTowards(c.gameObject->transform().position());
    if (LvCtrl* lv = LvCtrl::Find()) lv->fitingEnemy.reset();
    SetAnimCtrl(S::IDEL);
}

void EnemyCtrl::BeAttack(int damage) {
    if (hp <= 0) return;
    hp -= damage;
    if (hp <= 0) {
        // An overkill blow is levelled to 0, so 10 hp less 30 damage does not leave the bar with
        // -20. Leaving the list now lets the wave count as cleared at once, while the body stays 3
        // more seconds for its death clip. DIE is the highest state, so it is never refused.
        hp = 0;
        if (LvCtrl* lv = LvCtrl::Find()) lv->ReMove(gameObject());
        world().Destroy(gameObject(), 3);
        SetAnimCtrl(S::DIE);
    }
    eng::Log::Debug("敌人受到攻击" + std::to_string(damage));
}

void EnemyCtrl::BeHit() {
    // A reaction message that follows the fatal blow is ignored, so the death clip keeps playing.
    if (hp <= 0) return;
    eng::Log::Debug("播放敌人受击");
    SetAnimCtrl(S::BEHIT);
}

void EnemyCtrl::BeHitBig() {
    if (hp <= 0) return;
    SetAnimCtrl(S::FALLGROUND);
}

void EnemyCtrl::IdleBase() { SetAnimCtrl(S::IDEL); }
void EnemyCtrl::MoveBase(int i) { SetAnimCtrl(S::WALK, i); }
void EnemyCtrl::AttackBase() { SetAnimCtrl(S::Shoot); }

} // namespace FightingSpace
