/*
 * Drives a brawler enemy as a small state machine: it roams in IDEL, strikes or charges in ATK,
 * and pauses while lockAction is set. Update picks the branch each frame from hp, the lock,
 * behavorState and enemyType; LateUpdate then turns the enemy and refreshes its health bar.
 * Attacks and charges end through messages such as ATKEnd and SkillATK2, which return it to
 * roaming. A blow goes through Hit, which closes a running attack or charge itself. The charge
 * runs in two coroutines, one for the wind-up and one for the damage.
 */
#include "game/brawler/BaseBehavor.h"

#include <algorithm>
#include <cmath>
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/core/base/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/render/Effects.h"
#include "game/brawler/PlayerCtrl.h"
#include "game/brawler/LVCtrl.h"
#include "game/core/AudioManager.h"
#include "game/core/Messages.h"
#include "game/ui/HitImpact.h"
#include "game/brawler/EnemyCenterController.h"
#include "game/brawler/EnemyCtrl.h"
#include "game/brawler/EnemyMoves.h"

HC_REGISTER(FIGHT3D::BaseBehavor, eng::Component)

namespace FIGHT3D {

void BaseBehavor::Describe(eng::TypeBuilder<BaseBehavor>& t) {
    using B = BaseBehavor;
    t.field("behavorState", &B::behavorState).field("lockAction", &B::lockAction).field("lockTimeDefcult", &B::lockTimeDefcult);
    t.field("lockTime", &B::lockTime).field("idle", &B::idle).field("beHit", &B::beHit).field("beHitBig", &B::beHitBig);
    t.field("die", &B::die).field("skill", &B::skill).field("atk", &B::atk).field("_idle", &B::_idle);
    t.field("closeMoveSpeed", &B::closeMoveSpeed).field("awayMoveSpeed", &B::awayMoveSpeed).field("I", &B::I);
    t.field("idelStateTimeDefcult", &B::idelStateTimeDefcult).field("_idelStateTimeDefcult", &B::_idelStateTimeDefcult);
    t.field("iState", &B::iState).field("_movePos", &B::_movePos).field("_lockLookat", &B::_lockLookat);
    t.field("isIdle", &B::isIdle).field("isATK", &B::isATK).field("skillEnd", &B::skillEnd).field("skillTime", &B::skillTime);
    t.field("isStartSkill", &B::isStartSkill).field("chargeChecks", &B::chargeChecks);
    t.field("chargeWindUp", &B::chargeWindUp).field("chargeLength", &B::chargeLength);
    t.op("Idel", &B::Idel).op(Msg::BeHitBig, &B::BeHitBig).op(Msg::ATKEnd, &B::ATKEnd).op("ATKFarEnd", &B::ATKFarEnd);
    t.op("SkillATK2", &B::SkillATK2).op("SkillATK3", &B::SkillATK3);
}

void BaseBehavor::Awake() {
    animator = gameObject()->GetComponent<eng::Animator>();
    meshAgent = gameObject()->GetComponent<eng::NavMeshAgent>();
    // These lists are later read with [0] or Pick without a size check, so an empty one fails here
    // at once. skill is left out because ChargeWindUp tests it before use.
    for (auto* list : {&idle, &beHit, &beHitBig, &die, &atk})
        if (list->empty()) throw eng::GameError("BaseBehavor on \"" + gameObject()->name() + "\": every animation list (idle, beHit, beHitBig, die, atk) needs a name");
}

EnemyCtrl* BaseBehavor::Ctrl() const { return gameObject()->GetComponent<EnemyCtrl>(); }

glm::vec3 BaseBehavor::PlayerPos() const {
    auto* c = EnemyCenterController::Find();
    eng::GameObject* p = c ? c->player() : nullptr;
    // Without a player the enemy's own position is returned, so callers measure a distance of 0
    // instead of handling a null.
    return p ? p->transform().position() : transform().position();
}

const std::string& BaseBehavor::Pick(const std::vector<std::string>& list) const { return Rng().Pick(list); }

void BaseBehavor::PlayOnce(const std::string& state) {
    if (!animator.alive() || !animator->controller || state.empty()) return;
    // During the 0.1 s cross-fade the animator can still report the old state, so playing_
    // remembers the request and keeps per-frame calls from restarting the fade. Callers clear
    // playing_ to ask again for a clip they last requested, though a clip that is the current
    // state is still skipped.
    if (animator->GetCurrentStateInfo(0).IsName(state) || playing_ == state) return;
    playing_ = state;
    animator->CrossFade(state, 0.1f);
}

void BaseBehavor::Agent(const glm::vec3& to, float speed) {
    if (!meshAgent.alive()) return;
    meshAgent->speed = speed;
    meshAgent->SetDestination(to);
}

void BaseBehavor::StopAgent() {
    if (meshAgent.alive()) meshAgent->Stop();
}

void BaseBehavor::Update() {
    EnemyCtrl* ctrl = Ctrl();
    if (!ctrl) return;
    if (ctrl->hp <= 0) {
        // A dead enemy found in its first idle clip is sent into the first death clip; nothing
        // below this branch runs at zero hp.
        if (animator.alive() && animator->controller && animator->GetCurrentStateInfo(0).IsName(idle[0])) {
            playing_.clear();
            PlayOnce(die[0]);
        }
        return;
    }
    if (lockAction) {
        lockTime -= world().time().deltaTime;
        if (lockTime <= 0) {
            lockAction = false;
            // The timer is refilled on release, ready for the next lock, since Idel and Hit set
            // only the flag.
            lockTime = lockTimeDefcult;
        }
        return;
    }
    const bool melee = ctrl->enemyType == EnemyCtrl::EnemyType::近战;
    if (behavorState == BehavorState::IDEL) {
        melee ? MeleeRoam() : RangedRoam();
        // Rolled on each roaming frame, so the last roll before the switch to ATK decides whether
        // a boss charges or makes an ordinary attack.
        I = Rng().Range(0, 2);
        skillTime = 2;
    } else if (behavorState == BehavorState::ATK) {
        if (ctrl->isBoos && I != 2) SkillATK();
        else melee ? CloseAttack() : RangedAttack();
    }
}

void BaseBehavor::LateUpdate() {
    EnemyCtrl* ctrl = Ctrl();
    if (!ctrl || ctrl->hp <= 0) return;
    // _lockLookat holds the heading during a charge, which would otherwise bend towards the
    // player.
    if (!_lockLookat) FaceYaw(transform(), PlayerPos());
    // With 30 of 120 hp left this is 0.25; a maximum of zero gives an empty bar instead of a
    // division by zero.
    const float left = ctrl->hpDefcult > 0 ? float(ctrl->hp) / float(ctrl->hpDefcult) : 0.f;
    if (eng::Transform* bar = transform().Find("Canvas/HpFile")) {
        if (auto* img = bar->gameObject()->GetComponent<eng::ui::Image>()) {
            img->SetFillAmount(left);
        } else if (auto* framed = bar->gameObject()->GetComponent<eng::WorldBar>()) {
            framed->fill = left;
        } else { // a bar in the world: its width shows what is left
            // The full width is taken once, with a negative value meaning not yet read. Reading it
            // each frame would shrink an already shortened bar again.
            if (barWidth_ < 0) barWidth_ = bar->localScale().x;
            glm::vec3 s = bar->localScale();
            s.x = barWidth_ * left;
            bar->SetLocalScale(s);
        }
    }
    if (eng::Transform* canvas = transform().Find("Canvas"))
        if (eng::Camera* cam = eng::Camera::main()) canvas->SetRotation(cam->transform().rotation());
}

// iState 0 and 1 approach, 2 and 3 back away, 4 stands. The timer rolls a new choice, and distance
// overrides it in between: an approach stops below 5 units, a standing enemy follows again beyond
// 8 or retreats below 4, and a retreat turns round beyond 13. The gaps keep it from flickering:
// one that stops at 4.9 stays put while the player is between 4 and 8.
void BaseBehavor::MeleeRoam() {
    eng::Log::Debug("敌人空闲时");
    const glm::vec3 me = transform().position(), target = PlayerPos();
    _idelStateTimeDefcult -= world().time().deltaTime;
    if (_idelStateTimeDefcult <= 0) {
        _idelStateTimeDefcult = idelStateTimeDefcult;
        iState = Rng().Range(0, 4);
        const glm::vec3 base = iState < 2 ? target : me - transform().forward() * 4.f;
        _movePos = base + transform().right() * RandomSide();
        _idle = Pick(idle);
    }
    const float d = glm::distance(me, target);
    if (iState <= 1) {
        isIdle = false;
        Agent(target, closeMoveSpeed);
        if (d < 5) {
            StopAgent();
            iState = 4;
        }
        PlayOnce("Melee walking");
    } else if (iState <= 3) {
        isIdle = false;
        Agent(_movePos, awayMoveSpeed);
        eng::Log::Debug("远离");
        if (d > 13) iState = 0;
        PlayOnce("walkback");
    } else {
        if (d > 8) iState = 0;
        else if (d < 4) iState = 2;
        StopAgent();
        // isIdle lets the chosen idle clip start once per stand; both walking branches clear it.
        if (!isIdle) {
            isIdle = true;
            playing_.clear();
            PlayOnce(_idle.empty() ? idle[0] : _idle);
        }
    }
}

// Ranged enemies have no standing state: they approach until nearer than 9 units, then walk to
// _movePos until farther than 15. At 12 units they keep doing whichever they were doing.
void BaseBehavor::RangedRoam() {
    eng::Log::Debug("敌人空闲时");
    const glm::vec3 me = transform().position(), target = PlayerPos();
    _idelStateTimeDefcult -= world().time().deltaTime;
    if (_idelStateTimeDefcult <= 0) {
        _idelStateTimeDefcult = idelStateTimeDefcult;
        iState = Rng().Range(0, 2);
        const glm::vec3 base = iState < 2 ? target : me - transform().forward() * 4.f;
        _movePos = base + transform().right() * RandomSide();
        _idle = Pick(idle);
    }
    const float d = glm::distance(me, target);
    isIdle = false;
    if (iState <= 1) {
        Agent(target, closeMoveSpeed);
        if (d < 9) iState = 2;
        PlayOnce("Melee walking");
    } else {
        Agent(_movePos, awayMoveSpeed);
        eng::Log::Debug("远离");
        if (d > 15) iState = 0;
        PlayOnce("walkback");
    }
}

// Used while an attack is not yet possible, whether the player is too far off or cannot be hit
// now. It stops at 1 unit, so a ranged enemy may come well inside its firing distance of 5 while
// it waits.
void BaseBehavor::CloseIn() {
    const glm::vec3 target = PlayerPos();
    if (glm::distance(transform().position(), target) < 1) {
        StopAgent();
        PlayOnce(idle[0]);
    } else {
        PlayOnce("Melee walking");
        Agent(target, closeMoveSpeed);
    }
}

void BaseBehavor::CloseAttack() {
    // ATK calls this each frame, so isATK keeps one blow from being started again before EndAttack
    // clears it.
    if (isATK) return;
    auto* c = EnemyCenterController::Find();
    if (glm::distance(transform().position(), PlayerPos()) >= 1 || !c || !c->PlayerCanBeHit()) {
        CloseIn();
        return;
    }
    StopAgent();
    // The turn is passed on as soon as the blow starts, not when it lands.
    c->NextAttacker();
    playing_.clear();
    PlayOnce(Pick(atk));
    isATK = true;
}

void BaseBehavor::RangedAttack() {
    if (isATK) return;
    auto* c = EnemyCenterController::Find();
    if (glm::distance(transform().position(), PlayerPos()) >= 5 || !c || !c->PlayerCanBeHit()) {
        CloseIn();
        return;
    }
    StopAgent();
    playing_.clear();
    PlayOnce(Pick(atk));
    // The aiming line, where one is set, appears together with the shot's clip.
    if (EnemyCtrl* ctrl = Ctrl(); ctrl && ctrl->lineTrans.alive()) ctrl->lineTrans->SetActive(true);
    isATK = true;
}

void BaseBehavor::MOVEAwayState() {
    if (animator.alive() && animator->controller && animator->HasState(0, "Melee walking")) {
        animator->Play("Melee walking", 0, 0.2f);
        // Play bypasses PlayOnce, so playing_ is set by hand to keep the two in step.
        playing_ = "Melee walking";
    }
    _movePos = transform().position() - transform().forward() * 4.f + transform().right() * RandomSide();
    Agent(_movePos, awayMoveSpeed);
}

void BaseBehavor::EndAttack() {
    behavorState = BehavorState::IDEL;
    // Puts off the next roaming roll for 3 seconds, whatever idelStateTimeDefcult says.
    _idelStateTimeDefcult = 3;
    MOVEAwayState();
    isATK = false;
}

void BaseBehavor::ATKEnd() { EndAttack(); }
void BaseBehavor::ATKFarEnd() { EndAttack(); }

void BaseBehavor::SkillATK() {
    EnemyCtrl* ctrl = Ctrl();
    // ATK calls this each frame as well; isStartSkill keeps a charge under way from being
    // restarted.
    if (!ctrl || (ctrl->index != 0 && ctrl->index != 1) || isStartSkill) return;
    isStartSkill = true;
    _lockLookat = true;
    // The wind-up: the boss stops and glows, the charge's path red on the ground, then it goes.
    StopAgent();
    const glm::vec3 from = transform().position(), to = from + transform().forward() * chargeLength;
    // The end point is fixed now, so the mark and the later run agree even if the player moves.
    // With a wind-up of 1 s the mark is asked to last 2.5 s, covering the start of the run.
    chargeMark_ = HitImpact::MarkGround(world(), from, to, 1.6f, chargeWindUp + 1.5f);
    if (auto* glow = gameObject()->GetComponent<eng::HitFlash>() ? gameObject()->GetComponent<eng::HitFlash>() : gameObject()->AddComponent<eng::HitFlash>())
        glow->Flash({1, 0.25f, 0.1f, 1}, chargeWindUp);
    StopCoroutine(windUp_);
    windUp_ = StartCoroutine(ChargeWindUp(to));
}

eng::Task BaseBehavor::ChargeWindUp(glm::vec3 to) {
    co_await eng::Wait(chargeWindUp);
    // EndCharge also stops this coroutine, but SkillATK3 clears only the flag, so the flag is
    // tested after the wait.
    if (!isStartSkill) co_return; // cut short by a blow
    if (!skill.empty()) {
        playing_.clear();
        PlayOnce(skill[0]);
    }
    Agent(to, 6);
}

// A start of 1 opens the damage window; another value ends the charge and returns to roaming.
void BaseBehavor::SkillATK2(int start) {
    if (start == 1) {
        // An earlier run is stopped first, so two sets of damage checks never overlap.
        StopCoroutine(coroutin);
        coroutin = StartCoroutine(ChargeDamage());
        return;
    }
    behavorState = BehavorState::IDEL;
    _idelStateTimeDefcult = 3;
    MOVEAwayState();
    isATK = false;
    // Comes after MOVEAwayState, which sets awayMoveSpeed, so the agent walks off at the 3.5 set
    // in EndCharge.
    EndCharge();
    eng::Log::Debug("DSADASDSADASDSADASDASD");
}

// The charge over (its clip's end, or a blow that cut it short): no more damage checks, the agent at its
// walking speed without root motion, free to charge again, and the next attack asked for in atkTime.
void BaseBehavor::EndCharge() {
    if (meshAgent.alive()) meshAgent->speed = 3.5f;
    if (animator.alive()) animator->applyRootMotion = false;
    StopCoroutine(coroutin);
    StopCoroutine(windUp_);
    if (chargeMark_.alive()) world().Destroy(chargeMark_.get());
    chargeMark_.reset();
    isStartSkill = false;
    if (EnemyCtrl* ctrl = Ctrl()) ctrl->StartShotTimer();
}

void BaseBehavor::SkillATK3() {
    // A lighter reset than EndCharge: the damage coroutine, the ground mark and behavorState are
    // left as they are.
    if (meshAgent.alive()) meshAgent->speed = 3.5f;
    if (animator.alive()) animator->applyRootMotion = false;
    isStartSkill = false;
    eng::Log::Debug("DSADASDSADASDSADASDASD");
}

eng::Task BaseBehavor::ChargeDamage() {
    // Ten checks half a second apart, at 0 to 4.5 s. Each one within 2 units sends 10 damage, so a
    // player who stays close is sent 100 in all. Player and hp are read anew each time, as either
    // may change during the wait.
    for (int k = 0; k < 10; ++k) {
        ++chargeChecks;
        auto* c = EnemyCenterController::Find();
        eng::GameObject* p = c ? c->player() : nullptr;
        EnemyCtrl* ctrl = Ctrl();
        if (p && ctrl && ctrl->hp > 0 && glm::distance(transform().position(), p->transform().position()) <= 2) {
            p->SendMessage(Msg::BeAttack, 10);
            p->SendMessage(Msg::OnFallGround);
        }
        co_await eng::Wait(0.5);
    }
}

void BaseBehavor::Idel() {
    lockAction = true;
    StopAgent();
    playing_.clear();
    PlayOnce(idle[0]);
}

void BaseBehavor::Hit(const std::vector<std::string>& clips) {
    // The lock uses what is left in lockTime, so a second blow during it does not lengthen the
    // pause.
    lockAction = true;
    if (behavorState == BehavorState::ATK) {
        StopAgent();
        if (auto* c = EnemyCenterController::Find()) c->NextAttacker();
        // Must come before the hit clip below, because it starts the walking clip and would
        // replace the reaction.
        EndAttack();
    }
    // The hit clip takes over from the charge's, whose end would never come.
    if (isStartSkill) EndCharge();
    if (!clips.empty() && animator.alive() && animator->controller) {
        const std::string& s = Pick(clips);
        // Played from the start without PlayOnce, so a repeated blow shows again even when the
        // same clip is picked.
        animator->Play(s, 0, 0.f);
        playing_ = s;
    }
}

void BaseBehavor::Be_Hit() { Hit(beHit); }
void BaseBehavor::BeHitBig() { Hit(beHitBig); }

void BaseBehavor::Bedie() {
    lockAction = true;
    // Long enough that the lock in Update will not run out in ordinary play.
    lockTime = 999;
    StopAgent();
    if (animator.alive() && animator->controller) {
        const std::string& s = Pick(die);
        animator->CrossFade(s, 0.1f);
        playing_ = s;
    }
}

} // namespace FIGHT3D
