/*
 * Drives an arena enemy from spawn to removal with two state variables: behaviorType says which
 * phase it is in (waiting, attacking, struck, dead), behavior says which animation runs or that it
 * is locked. Each Update lets Behave pick a move or an attack from the distance to the fighter,
 * then KeepApart corrects the new position. Attacks go through AnimCtrl to a clip, whose events
 * call back to deal the damage and to end the attack. Hits and death arrive as messages and start
 * their clips directly, since AnimCtrl refuses changes while locked. The fighter and the list of
 * living enemies come from LvCtrl.
 */
#include "game/arena/EnemyBehaviorBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/render/Effects.h"
#include "game/arena/HPBloodShow.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"
#include "game/arena/RocketEnemy.h"
#include "game/core/AudioManager.h"
#include "game/arena/ArenaMessages.h"
#include "game/ui/HitImpact.h"

using namespace FightingSpace::Enemy;

HC_REGISTER_RECORD(FightingSpace::Enemy::BehaviorBase)
HC_REGISTER(FightingSpace::Enemy::IdleBehavior, FightingSpace::Enemy::BehaviorBase)
HC_REGISTER(FightingSpace::Enemy::MoveBehavior, FightingSpace::Enemy::BehaviorBase)
HC_REGISTER(FightingSpace::Enemy::ATKBehavior, FightingSpace::Enemy::BehaviorBase)
HC_REGISTER(FightingSpace::Enemy::BeHitBehavior, FightingSpace::Enemy::BehaviorBase)
HC_REGISTER(FightingSpace::Enemy::DieBehavior, FightingSpace::Enemy::BehaviorBase)
HC_REGISTER_RECORD(FightingSpace::Enemy::EnemyBehaviorBase::RocketClass)
HC_REGISTER(FightingSpace::Enemy::EnemyBehaviorBase, eng::Component)

namespace FightingSpace::Enemy {

// Of the record's members only action, a std::function, is not described here.
void BehaviorBase::Describe(eng::TypeBuilder<BehaviorBase>& t) {
    t.field("behaviorType", &BehaviorBase::behaviorType).field("anims", &BehaviorBase::anims);
    t.field("lockBehavior", &BehaviorBase::lockBehavior).field("trans", &BehaviorBase::trans).field("anim", &BehaviorBase::anim);
}

std::string BehaviorBase::RandomAnim() const {
    if (anims.empty()) return {};
    // The empty list has returned above, so Index is never asked to draw from zero entries.
    return anims[eng::Rand().Index(anims.size())];
}

void IdleBehavior::Start() {
    _idleTime = idleTime;
    if (anim.alive() && !anims.empty()) anim->CrossFade(RandomAnim(), 0.1f);
}

void MoveBehavior::Start() {
    if (anim.alive() && !anims.empty()) {
        // Entry 0 is the walk forward and entry 1 the walk back; with a single entry, backing off
        // uses the forward clip too.
        const std::string& s = isMoveBack && anims.size() > 1 ? anims[1] : anims[0];
        // A walk that is already playing is left alone, so it does not fade into itself from the
        // start.
        if (!anim->GetCurrentStateInfo(0).IsName(s)) anim->CrossFade(s, 0.1f);
    }
    // This is the record's own counter; the delay that MoveStep counts down is
    // EnemyBehaviorBase::_moveTime.
    _moveTime = moveTime;
}

void ATKBehavior::Start() {
    // Play at time 0 rather than a cross-fade: the draw may give the same attack twice running,
    // and it must start from its beginning so its clip events fire again.
    if (anim.alive() && !anims.empty()) anim->Play(RandomAnim(), 0, 0.f);
}

void BeHitBehavior::Start() {
    _beHitTime = beHitTime;
    // The order of anims is fixed: 0 big hit, 1 hit from the right, 2 the other side. A big hit
    // ignores isRight. With only two entries a hit with isRight false gives k = 2 and plays
    // nothing, though the callers still change state.
    size_t k = isBig ? 0 : isRight ? 1 : 2;
    if (anim.alive() && k < anims.size()) anim->Play(anims[k], 0, 0.f);
}

void DieBehavior::Start() {
    if (!anim.alive()) return;
    // Set even when there is no death clip, so from here on the animator's root motion may move
    // the body.
    anim->applyRootMotion = true;
    if (!anims.empty()) anim->CrossFade(RandomAnim(), 0.1f);
}

void EnemyBehaviorBase::Describe(eng::TypeBuilder<EnemyBehaviorBase>& t) {
    t.field("idleBehavior", &EnemyBehaviorBase::idleBehavior).field("moveBehavior", &EnemyBehaviorBase::moveBehavior);
    t.field("atkBehavior", &EnemyBehaviorBase::atkBehavior).field("beHitBehavior", &EnemyBehaviorBase::beHitBehavior);
    t.field("dieBehavior", &EnemyBehaviorBase::dieBehavior).field("behaviorType", &EnemyBehaviorBase::behaviorType);
    t.field("hpDefcult", &EnemyBehaviorBase::hpDefcult).field("hp", &EnemyBehaviorBase::hp);
    t.field("_atkTime", &EnemyBehaviorBase::_atkTime).field("isBoos", &EnemyBehaviorBase::isBoos);
    t.field("keepDis", &EnemyBehaviorBase::keepDis).field("atkDis", &EnemyBehaviorBase::atkDis);
    t.field("idelTurnATKTime", &EnemyBehaviorBase::idelTurnATKTime).field("startTime", &EnemyBehaviorBase::startTime);
    t.field("_startTime", &EnemyBehaviorBase::_startTime).field("isboxing", &EnemyBehaviorBase::isboxing);
    t.field("moveType", &EnemyBehaviorBase::moveType).field("behavior", &EnemyBehaviorBase::behavior);
    t.field("enemyType", &EnemyBehaviorBase::enemyType).field("_idelTurnATKTime", &EnemyBehaviorBase::_idelTurnATKTime);
    t.field("_moveTime", &EnemyBehaviorBase::_moveTime).field("_keepDis", &EnemyBehaviorBase::_keepDis);
    t.field("_keepDis2", &EnemyBehaviorBase::_keepDis2).field("moveSpeed", &EnemyBehaviorBase::moveSpeed);
    t.field("lockMaxtime", &EnemyBehaviorBase::lockMaxtime).field("iMoveDir", &EnemyBehaviorBase::iMoveDir);
    t.field("fitFX", &EnemyBehaviorBase::fitFX).field("isStart", &EnemyBehaviorBase::isStart);
    t.field("rocletInfo", &EnemyBehaviorBase::rocletInfo).field("isRocket", &EnemyBehaviorBase::isRocket);
    t.field("lineTrans", &EnemyBehaviorBase::lineTrans).field("shootGo", &EnemyBehaviorBase::shootGo);
    t.field("shootGopos", &EnemyBehaviorBase::shootGopos);
    t.op(Msg::BeAttack, &EnemyBehaviorBase::BeAttack).op(Msg::BeHit, &EnemyBehaviorBase::BeHit);
    // Msg::BeHit is bound to two handlers that differ in their parameters: BeHit takes none,
    // BeHitDir takes the side as a bool.
    t.op(Msg::BeHit, &EnemyBehaviorBase::BeHitDir).op(Msg::BeHitBig, &EnemyBehaviorBase::BeHitBig);
    t.op(Msg::ATKPlayer, &EnemyBehaviorBase::ATKPlayer).op(Msg::ATKPlayerHit, &EnemyBehaviorBase::ATKPlayerHit);
    t.op(Msg::ATKPlayerHitBig, &EnemyBehaviorBase::ATKPlayerHitBig).op(Msg::AttackFire, &EnemyBehaviorBase::AttackFire);
    t.op(Msg::ATKEnd, &EnemyBehaviorBase::ATKEnd).op("SetBehaviorTypeCallBack", &EnemyBehaviorBase::SetBehaviorTypeCallBack);
    t.op("FX_1", &EnemyBehaviorBase::FX_1).op("FX_2", &EnemyBehaviorBase::FX_2).op("FX_3", &EnemyBehaviorBase::FX_3);
    t.op(Msg::RocketStart, &EnemyBehaviorBase::RocketStart).op(Msg::OnFeiDanSkill, &EnemyBehaviorBase::OnFeiDanSkill);
    t.op("DieDonw", &EnemyBehaviorBase::DieDonw);
}

// ---- helpers -------------------------------------------------------------------------------------

eng::GameObject* EnemyBehaviorBase::Fighter() const {
    // Looked up afresh on each call and null without a level controller or a player, so callers
    // check the result before using it.
    LvCtrl* lv = LvCtrl::Find();
    return lv ? lv->player.get() : nullptr;
}

float EnemyBehaviorBase::DistanceToFighter() const {
    eng::GameObject* f = Fighter();
    // With no fighter the distance is huge, so every "close enough" test fails without a check of
    // its own.
    if (!f) return 1e9f;
    return glm::distance(f->transform().position(), gameObject()->transform().position());
}

// The fighter's running action (its animation integer "AnimAndex"; 0 idle or run).
int EnemyBehaviorBase::FighterActionIndex() const {
    eng::GameObject* f = Fighter();
    auto* a = f ? f->GetComponent<eng::Animator>() : nullptr;
    // A missing fighter, animator or controller reads as 0, which Behave takes as free to be
    // attacked (index 0 or 1).
    return a && a->controller ? a->GetInteger("AnimAndex") : 0;
}

std::string EnemyBehaviorBase::FighterState() const {
    eng::GameObject* f = Fighter();
    auto* a = f ? f->GetComponent<eng::Animator>() : nullptr;
    // The empty string stands for "no state"; it equals none of the state names this code compares
    // against.
    return a && a->controller ? a->GetCurrentStateInfo(0).name : std::string();
}

std::string EnemyBehaviorBase::OwnState() const {
    return animator_ && animator_->controller ? animator_->GetCurrentStateInfo(0).name : std::string();
}

void EnemyBehaviorBase::PlaySound(AudioSpace::SoundType s, int channel) { AudioManager::Instance()->AudioPlayerEffect(s, channel); }

// Drawing the goal at random inside the band keeps enemies with equal settings from all stopping
// at the same distance. _keepDis holds its initial value until the first draw.
void EnemyBehaviorBase::DrawKeepDis() { _keepDis = eng::Rand().Range(keepDis.x, keepDis.y); }

// ---- lifecycle -----------------------------------------------------------------------------------

void EnemyBehaviorBase::Awake() {
    animator_ = gameObject()->GetComponent<eng::Animator>();
    // Behaviours that already name a living animator keep it; the rest share the one on this
    // object. The records' Start methods play nothing without one.
    for (BehaviorBase* b : std::initializer_list<BehaviorBase*>{&idleBehavior, &moveBehavior, &atkBehavior, &beHitBehavior, &dieBehavior})
        if (!b->anim.alive() && animator_) b->anim = animator_;
}

void EnemyBehaviorBase::Start() {
    LvCtrl::Instance()->AddEnemy(gameObject());
    registered_ = true;
    // An enemy begins waiting, not attacking. Health is refilled from hpDefcult, so a value set in
    // hp beforehand does not survive.
    behaviorType = BehaviorType::ATKING_UNACTIVE;
    hp = hpDefcult;
    if (lineTrans.alive()) lineTrans->SetActive(false);
    if (isBoos)
        if (eng::GameObject* hud = world().Find("MainPanel"))
            if (eng::Transform* bar = hud->transform().Find("BossBlood")) {
                // The bar is told whose health to show before it is switched on, so it does not
                // appear without an enemy.
                if (auto* show = bar->gameObject()->GetComponent<HPBloodShow>()) show->enemy = gameObject();
                bar->gameObject()->SetActive(true);
            }
}

void EnemyBehaviorBase::Update() {
    // Behave moves first and KeepApart second, so an overlap caused by this frame's step is
    // corrected within the same frame.
    Behave(world().time().deltaTime);
    KeepApart();
}

void EnemyBehaviorBase::KeepApart() {
    constexpr float kBodyWidth = 0.7f; // the body's box is 0.6 wide
    if (hp <= 0 || behavior == BehaviorType::Lock) return;
    // Only waiting or attacking bodies are moved; a struck or dying one stays where its clip has
    // put it.
    if (behaviorType != BehaviorType::ATKING_ACTIVE && behaviorType != BehaviorType::ATKING_UNACTIVE) return;
    LvCtrl* lv = LvCtrl::Find();
    if (!lv) return;
    eng::Transform& tr = transform();
    glm::vec3 p = tr.position();
    // The position before any push, needed below both for the side limits and to tell whether
    // anything changed.
    const glm::vec3 start = p;
    // Apart along the line between the two; from the very same spot, sideways by registry order.
    auto near = [&](const glm::vec3& other) { return glm::length(glm::vec2(p.x - other.x, p.z - other.z)) < kBodyWidth; };
    // Moves p away by share of the missing gap. Two enemies 0.5 apart lack 0.2; with share 0.5 the
    // first moves 0.1, making the gap 0.6, and the second then moves 0.05, making it 0.65. They
    // ease apart over several frames instead of jumping.
    auto push = [&](const glm::vec3& other, float share, float sideways) {
        glm::vec2 o(p.x - other.x, p.z - other.z);
        const float d = glm::length(o);
        if (d >= kBodyWidth) return;
        // Almost coincident bodies have no direction between them, and dividing by d would blow
        // up, so the caller's sideways sign picks a way along x.
        const glm::vec2 way = d > 1e-4f ? o / d : glm::vec2(sideways, 0);
        p.x += way.x * (kBodyWidth - d) * share;
        p.z += way.y * (kBodyWidth - d) * share;
    };
    // True until this enemy meets itself in the list. Of two bodies on one spot, the earlier sees
    // the other with before false and goes to -x, the later goes to +x, so they part instead of
    // moving together.
    bool before = true;
    for (auto& e : lv->enemylist) {
        if (!e.alive()) continue;
        if (e.get() == gameObject()) {
            before = false;
            continue;
        }
        const glm::vec3 q = e->transform().position();
        if (!near(q)) continue; // only bodies within reach push, so only theirs are looked up
        auto* other = e->GetComponent<EnemyBehaviorBase>();
        // Half the gap each, because the other enemy runs the same push; the fighter does not,
        // which is why the push from the fighter below uses the full share.
        if (other && other->hp > 0) push(q, 0.5f, before ? 1.f : -1.f);
    }
    // A boss holds its ground: the fighter stops at its body instead (PlayerCtrl::KeepOnLane).
    if (eng::GameObject* f = Fighter(); f && !isBoos && FighterState() != "froward") push(f->transform().position(), 1.f, 1.f);
    if (auto* fighter = Fighter() ? Fighter()->GetComponent<PlayerCtrl>() : nullptr) // the lane's sides hold for enemies too
        p.x = std::clamp(p.x, std::min(fighter->YCircumscribes.x, start.x), std::max(fighter->YCircumscribes.y, start.x));
    if (p != start) tr.SetPosition(p);
}

// One frame of decisions, in order: facing and warnings, the lock, then the attacker's or the
// waiting enemy's move. Each stage returns early when it settles the frame.
void EnemyBehaviorBase::Behave(float dt) {
    eng::GameObject* f = Fighter();
    eng::Transform& tr = transform();
    if (f) {
        const std::string s = OwnState();
        // The enemy turns to the fighter's side of the lane, 0 or 180 degrees, except during these
        // three big attacks, which keep the direction they started in so the fighter can get out
        // of the way.
        if (s != "RocketAttack" && s != "Boss2 Attack-1" && s != "Surprise Uppercut 3")
            tr.SetLocalEulerAngles({0, tr.position().z < f->transform().position().z ? 0.f : 180.f, 0});
        else if (s != warnedState_)
            WarnBigAttack(s);
        // Remembers the big attack already warned of. The first frame of "RocketAttack" warns and
        // stores the name, later frames match it and stay silent, and any ordinary state clears it
        // for the next time.
        if (s != warnedState_) warnedState_ = s == "RocketAttack" || s == "Boss2 Attack-1" || s == "Surprise Uppercut 3" ? s : "";
    }
    if (hp < 0) return;
    // While locked, the enemy makes no walking or attack decisions. The countdown is the fallback
    // for a clip that never calls SetBehaviorTypeCallBack.
    if (behavior == BehaviorType::Lock) {
        lockMaxtime -= dt;
        if (lockMaxtime < 0) {
            if (behaviorType == BehaviorType::ATKING_ACTIVE) {
                behaviorType = BehaviorType::ATKING_UNACTIVE;
                // Without clearing this, the attacker would be locked again on the next frame by
                // the isboxing test below.
                isboxing = false;
            }
            // The level controller gives melee enemies their turn back after a hit; nothing does that
            // for a ranged one, which would stand struck for good: it goes back to keeping its distance.
            if (behaviorType == BehaviorType::BEHIT && enemyType == EnemyType::Away) behaviorType = BehaviorType::ATKING_UNACTIVE;
            behavior = BehaviorType::IDEL;
            lockMaxtime = 2;
        }
        return;
    }
    if (!f) return;
    const float d = DistanceToFighter();
    if (behaviorType == BehaviorType::ATKING_ACTIVE) {
        // The attack clip was started on an earlier frame. The lock comes only now because
        // AnimCtrl would have refused to start the clip while locked.
        if (isboxing) {
            behavior = BehaviorType::Lock;
            return;
        }
        if (enemyType == EnemyType::Away && lineTrans.alive()) lineTrans->SetActive(true);
        // An attacker in reach stands by default, so the MoveStep below idles it until the
        // fighter's current action is over.
        moveType = MoveType::STAND;
        _moveTime = moveBehavior.moveTime;
        if (d <= atkDis) {
            if (FighterActionIndex() <= 1) {
                isboxing = true;
                AnimCtrl(BehaviorType::ATK);
                return;
            }
            MoveStep(dt);
            return;
        }
        // Runs only while the attacker is out of reach. The waiting branch refills it every frame,
        // so a newly chosen attacker holds back for startTime seconds before closing in.
        _startTime -= dt;
        if (_startTime <= 0) {
            glm::vec3 p = tr.position(), target = f->transform().position();
            glm::vec3 dir = target - p;
            float step = 2.4f * moveSpeed * dt, len = glm::length(dir);
            // Lands exactly on the target when the step would reach it, which avoids overshooting
            // and dividing by a zero length. At moveSpeed 1 and dt 0.05 the step is 0.12; at
            // moveSpeed 3 it is 0.36.
            tr.SetPosition(len <= step ? target : p + dir / len * step);
            moveBehavior.isMoveBack = false;
            AnimCtrl(BehaviorType::MOVE);
        }
        return;
    }
    if (behaviorType == BehaviorType::ATKING_UNACTIVE) {
        _startTime = startTime;
        if (enemyType == EnemyType::CloseEnemy) {
            // With the default band of 1.5 to 2, a distance of 1.7 stands while exactly 1.5 or 2
            // walks. A new goal is drawn on every frame spent outside the band.
            if (d <= keepDis.x || d >= keepDis.y) {
                moveType = MoveType::KEEP_AWAY;
                DrawKeepDis();
            } else {
                moveType = MoveType::STAND;
            }
        } else if (enemyType == EnemyType::Away) {
            // The ranged band is shifted out by _keepDis2.x and its near edge is the drawn goal:
            // with keepDis 1.5 to 2, a shift of 1 and a draw of 1.8, it stands from 2.8 to 3.
            // EnemyType::Boss takes neither branch and keeps its last moveType.
            if (d < _keepDis + _keepDis2.x || d > keepDis.y + _keepDis2.x) {
                moveType = MoveType::KEEP_AWAY;
                DrawKeepDis();
            } else {
                moveType = MoveType::STAND;
            }
        }
        MoveStep(dt);
    }
}

void EnemyBehaviorBase::MoveStep(float dt) {
    if (moveType == MoveType::STAND) {
        // Standing refills the delay, so each walk begins only after moveTime seconds of wanting
        // to move.
        _moveTime = moveBehavior.moveTime;
        if (enemyType == EnemyType::Away) StandTimer(dt);
        AnimCtrl(BehaviorType::IDEL);
        return;
    }
    if (_moveTime > 0) {
        _moveTime -= dt;
        return;
    }
    moveBehavior.isMoveBack = false;
    eng::GameObject* f = Fighter();
    if (!f) return;
    eng::Transform& tr = transform();
    const glm::vec3 p = tr.position();
    // Keeping distance moves along z only, while d below is the full distance including x and
    // height.
    const glm::vec3 target{p.x, p.y, f->transform().position().z};
    const float d = DistanceToFighter();
    const bool ranged = enemyType == EnemyType::Away;
    const float D = ranged ? _keepDis + _keepDis2.x : _keepDis;
    // Ranged enemies walk at fixed speeds; the others scale with moveSpeed, so they approach three
    // times as fast while off camera. Backing off is slower than approaching in both cases.
    const float approach = ranged ? 2.f : 4.f * moveSpeed, back = ranged ? 0.8f : 1.6f * moveSpeed;
    const float dz = target.z - p.z, sz = dz > 0 ? 1.f : dz < 0 ? -1.f : 0.f;
    if (d > D) {
        float step = approach * dt;
        tr.SetPosition({p.x, p.y, std::fabs(dz) <= step ? target.z : p.z + sz * step});
    } else if (d < D) {
        // Steps away from the fighter: with the enemy at z 4 and the fighter at z 5, sz is 1 and z
        // falls. At equal z there is no side to choose, so it goes towards -z.
        tr.SetPosition({p.x, p.y, p.z - (sz == 0 ? 1.f : sz) * back * dt});
        moveBehavior.isMoveBack = true;
    }
    // Walking cancels the standing time, so a ranged enemy earns its attack only by standing
    // without a break.
    _idelTurnATKTime = 0;
    AnimCtrl(BehaviorType::MOVE);
}

void EnemyBehaviorBase::StandTimer(float dt) {
    // A ranged enemy answers the fighter's "froward" with a melee blow. It is played past
    // AnimCtrl, so behavior does not change, and the wait for its next shot starts over.
    if (FighterState() == "froward" && OwnState() == "Melee idle") {
        if (animator_) animator_->Play("Melee attack", 0, 0.f);
        _idelTurnATKTime = 0;
    }
    if (_idelTurnATKTime < idelTurnATKTime) {
        _idelTurnATKTime += dt;
    } else {
        _idelTurnATKTime = 0;
        behaviorType = BehaviorType::ATKING_ACTIVE;
    }
}

void EnemyBehaviorBase::AnimCtrl(BehaviorType b) {
    // Being called every frame with the same behaviour is normal; the second test keeps the clip
    // from restarting each time.
    if (behavior == BehaviorType::Lock || behavior == b) return;
    behavior = b;
    switch (b) {
    case BehaviorType::ATK: atkBehavior.Start(); break;
    // These two only lock and start no clip; the hit and death methods start theirs themselves.
    case BehaviorType::BEHIT:
    case BehaviorType::DIE: behavior = BehaviorType::Lock; break;
    case BehaviorType::MOVE: moveBehavior.Start(); break;
    case BehaviorType::IDEL: idleBehavior.Start(); break;
    default: break;
    }
}

void ShowSmallHealthBar(eng::Component& enemy, int hp, int full) {
    eng::Transform* canvas = enemy.transform().Find("Canvas");
    if (!canvas) return;
    // The casts keep the fraction, as 25 of 100 in integers would give 0; a full value of zero
    // shows an empty bar instead of dividing by it.
    const float left = full > 0 ? float(hp) / float(full) : 0.f;
    if (eng::Transform* fill = canvas->Find("HpFile")) {
        // The fill may be a UI image or a world bar; whichever component is present gets the
        // value.
        if (auto* img = fill->gameObject()->GetComponent<eng::ui::Image>()) img->SetFillAmount(left);
        if (auto* bar = fill->gameObject()->GetComponent<eng::WorldBar>()) bar->fill = left;
    }
    if (eng::GameObject* cam = enemy.world().Find("Main Camera")) canvas->LookAt(cam->transform().position());
}

void EnemyBehaviorBase::LateUpdate() { ShowSmallHealthBar(*this, hp, hpDefcult); }

// ---- damage and hits -----------------------------------------------------------------------------

void EnemyBehaviorBase::BeAttack(int damage) {
    // Further blows on a dead enemy are ignored, so the death steps below run once.
    if (hp <= 0) return;
    if (LvCtrl* lv = LvCtrl::Find()) lv->AddPlayerAtkCounts();
    hp -= damage;
    HPBloodShow* bar = nullptr;
    if (isBoos)
        if (eng::GameObject* hud = world().Find("MainPanel"))
            if (eng::Transform* b = hud->transform().Find("BossBlood")) bar = b->gameObject()->GetComponent<HPBloodShow>();
    if (hp > 0) {
        if (bar) bar->UIShow();
        if (eng::Transform* fx = transform().Find("hulk attack")) {
            // The child serves as a template: a copy is left where the blow landed and removed
            // after 3 seconds, so quick blows can overlap.
            eng::GameObject* copy = world().Instantiate(*fx->gameObject(), fx->position(), fx->rotation());
            copy->SetActive(true);
            world().Destroy(copy, 3);
        }
        return;
    }
    PlaySound(AudioSpace::SoundType::DIE, 1);
    FX_1(0);
    FX_2(0);
    FX_3(0);
    // Clamped before the bar is refreshed, so an overkill such as 5 - 20 shows as empty rather
    // than -15.
    hp = 0;
    if (bar) bar->UIShow();
    if (LvCtrl* lv = LvCtrl::Find()) lv->ReMove(gameObject());
    registered_ = false;
    // Detached so the body can finish its death apart from whatever its parent goes through.
    transform().SetParent(nullptr);
    Invoke("DieDonw", 2);
    if (auto* box = gameObject()->GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    behaviorType = BehaviorType::DIE;
    // Called directly because AnimCtrl does nothing while locked and has no death clip to start.
    dieBehavior.Start();
}

void EnemyBehaviorBase::DieDonw() {
    eng::GameObject* self = gameObject();
    // Copied into the tween as a callback, so it captures the object pointer by value; this method
    // has returned by the time it runs. With a health bar, the body goes about 4.2 seconds after
    // death: 2 of delay, 0.2 to shrink the bar and 2 to sink.
    auto sink = [self] {
        eng::Tweens::MoveY(self->transform(), -3, 2).SetLink(self).OnComplete([self] { self->world().Destroy(self); });
    };
    if (eng::Transform* canvas = transform().Find("Canvas"))
        eng::Tweens::Scale(*canvas, 0.f, 0.2f).SetLink(self).OnComplete(sink);
    else
        sink();
}

void EnemyBehaviorBase::BeHit() {
    // A hit interrupts the enemy's own attack, so effects its clip had switched on are put out
    // here. Without a given side the hit counts as from the right.
    FX_1(0);
    FX_2(0);
    FX_3(0);
    BeHitDir(true);
}

void EnemyBehaviorBase::BeHitDir(bool right) {
    if (hp <= 0) return;
    behaviorType = BehaviorType::BEHIT;
    beHitBehavior.isBig = false;
    beHitBehavior.isRight = right;
    beHitBehavior.Start();
    // The lock stops Behave from walking or attacking over the hit clip. The clip itself starts
    // regardless of a lock, so a second hit restarts the reaction.
    if (behavior != BehaviorType::BEHIT && behavior != BehaviorType::Lock) behavior = BehaviorType::Lock;
}

void EnemyBehaviorBase::BeHitBig() {
    if (hp <= 0) return;
    if (behavior != BehaviorType::BEHIT && behavior != BehaviorType::Lock) behavior = BehaviorType::Lock;
    // Set before Start, which reads it to choose entry 0.
    beHitBehavior.isBig = true;
    behaviorType = BehaviorType::BEHIT;
    beHitBehavior.Start();
}

// ---- clip events ---------------------------------------------------------------------------------

void EnemyBehaviorBase::ATKPlayer() {
    eng::GameObject* f = Fighter();
    // The reach is measured when the clip's event fires, not when the attack began, so a fighter
    // who has stepped away is missed. Damage and the hit reaction are separate events and each
    // measures again.
    if (f && DistanceToFighter() < atkBehavior.atkArea) {
        PlaySound(AudioSpace::SoundType::拳击_玩家打到敌人, 1);
        f->SendMessage(Msg::BeAttack, 5);
        f->SendMessage(Msg::OnBeHitFX, fitFX);
    } else {
        PlaySound(AudioSpace::SoundType::拳击_玩家未打到敌人, 1);
    }
}

void EnemyBehaviorBase::ATKPlayerHit() {
    if (eng::GameObject* f = Fighter(); f && DistanceToFighter() < atkBehavior.atkArea) f->SendMessage(Msg::BeHit);
}

void EnemyBehaviorBase::ATKPlayerHitBig() {
    if (eng::GameObject* f = Fighter(); f && DistanceToFighter() < atkBehavior.atkArea) f->SendMessage(Msg::BeHitBig);
}

void EnemyBehaviorBase::AttackFire() {
    PlaySound(AudioSpace::SoundType::拳击_枪敌人发射子弹, 1);
    // At less than 2 units the shot strikes at once for 20 with a big hit; the projectile below is
    // launched at any distance.
    if (eng::GameObject* f = Fighter(); f && DistanceToFighter() < 2) {
        f->SendMessage(Msg::BeAttack, 20);
        f->SendMessage(Msg::BeHitBig);
        HitImpact::Effects(*f, 20, BlowKind::Heavy, transform().position());
    }
    if (shootGo) {
        eng::GameObject* root = shootGo->root();
        // The copy starts at the pose of the template's root, not of the template itself, and is
        // switched on explicitly.
        eng::GameObject* copy = world().Instantiate(*shootGo, root->transform().position(), root->transform().rotation());
        copy->SetActive(true);
        world().Destroy(copy, 3);
    }
}

void EnemyBehaviorBase::ATKEnd() {
    // Gives up the attacker role. A lock still holds until SetBehaviorTypeCallBack or the
    // countdown in Behave frees it.
    behaviorType = BehaviorType::ATKING_UNACTIVE;
    isboxing = false;
}

// Writes the field directly, since AnimCtrl would refuse to leave a lock.
void EnemyBehaviorBase::SetBehaviorTypeCallBack() { behavior = BehaviorType::IDEL; }

void EnemyBehaviorBase::FX_1(int s) {
    // 1 switches the effect on and any other value switches it off.
    if (eng::Transform* fx = transform().Find("FX_1")) fx->gameObject()->SetActive(s == 1);
}
void EnemyBehaviorBase::FX_2(int s) {
    if (eng::Transform* fx = transform().Find("FX_2")) fx->gameObject()->SetActive(s == 1);
}
void EnemyBehaviorBase::FX_3(int s) {
    // Unlike the other two, this effect is a one-second copy placed 1.5 above the fighter's
    // position, so there is nothing to switch off and 0 does nothing.
    if (s != 1) return;
    eng::Transform* fx = transform().Find("FX_3");
    eng::GameObject* f = Fighter();
    if (!fx || !f) return;
    eng::GameObject* copy = world().Instantiate(*fx->gameObject(), f->transform().position() + glm::vec3(0, 1.5f, 0), glm::quat(1, 0, 0, 0));
    copy->SetActive(true);
    world().Destroy(copy, 1);
}

void EnemyBehaviorBase::WarnBigAttack(const std::string& state) {
    eng::GameObject* f = Fighter();
    if (!f || hp <= 0) return;
    // The clip's first moments are the tell; the rockets come down where the fighter stands, the blows
    // fall on the way between the two.
    const glm::vec3 at = f->transform().position();
    if (state == "RocketAttack") HitImpact::MarkGround(world(), at, at, 2.2f, 1.6f);
    else HitImpact::MarkGround(world(), transform().position(), at, 1.4f, 1.f);
    auto* glow = gameObject()->GetComponent<eng::HitFlash>();
    // Added on the first warning and reused by later ones.
    if (!glow) glow = gameObject()->AddComponent<eng::HitFlash>();
    glow->Flash({1, 0.25f, 0.1f, 1}, 0.5f);
}

void EnemyBehaviorBase::RocketStart(int index) {
    // Launch events that come within 0.1 seconds of a launch are dropped; RocketGuard reopens the
    // gate.
    if (isRocket) return;
    auto& list = rocletInfo.rocketMovePosList;
    // The index comes from a clip event, so a bad index, a destroyed target or a missing template
    // launches nothing and leaves the gate open.
    if (index < 0 || index >= int(list.size()) || !list[size_t(index)].alive() || !rocletInfo.rocket) return;
    isRocket = true;
    PlaySound(AudioSpace::SoundType::飞弹, 1);
    eng::Transform& target = list[size_t(index)]->transform();
    // The rocket rises from one unit below the target's parent, or below the target itself when it
    // has none.
    glm::vec3 from = (target.parent() ? target.parent()->position() : target.position()) - glm::vec3(0, 1, 0);
    eng::GameObject* rocket = world().Instantiate(*rocletInfo.rocket, from, glm::quat(1, 0, 0, 0));
    rocket->transform().SetParent(nullptr);
    rocket->transform().LookAt(target.position());
    eng::Ref<eng::GameObject> fighter = Fighter();
    eng::Tweens::Move(rocket->transform(), target.position(), 0.5f)
        .SetEase(eng::Ease::InQuart)
        .SetLink(rocket)
        .OnComplete([rocket, fighter] {
            // Physics and pursuit begin only on arrival: during the half-second climb the tween
            // alone moves the rocket. Gravity is off so it does not drop before the chase.
            auto* body = rocket->GetComponent<eng::Rigidbody>();
            if (!body) body = rocket->AddComponent<eng::Rigidbody>();
            body->SetUseGravity(false);
            if (rocket->transform().childCount() > 0)
                if (auto* r = rocket->transform().GetChild(0)->gameObject()->GetComponent<RocketEnemy>()) r->flloow = fighter;
        });
    StartCoroutine(RocketGuard());
}

eng::Task EnemyBehaviorBase::RocketGuard() {
    co_await eng::Wait(0.1f);
    isRocket = false;
}

} // namespace FightingSpace::Enemy
