/*
 * Runs an enemy's life from joining the controller's list to leaving it. Awake fills the hit
 * points, starts the shot timer for non-melee kinds and waits for the game to start before
 * enabling BaseBehavor. The timer only switches BaseBehavor to attacking; the clip's AttackFire
 * callback launches the shot and starts the timer again. Hits arrive as BeHit messages, which end
 * in either a hit reaction or death.
 */
#include "game/brawler/EnemyCtrl.h"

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
#include "game/brawler/PlayerCtrl.h"
#include "game/brawler/LVCtrl.h"
#include "game/core/AudioManager.h"
#include "game/core/Messages.h"
#include "game/brawler/BaseBehavor.h"
#include "game/brawler/EnemyCenterController.h"
#include "game/brawler/EnemyMoves.h"

HC_REGISTER(FIGHT3D::EnemyCtrl, eng::Component)

namespace FIGHT3D {

void EnemyCtrl::Describe(eng::TypeBuilder<EnemyCtrl>& t) {
    t.field("hpDefcult", &EnemyCtrl::hpDefcult).field("closeAtkDis", &EnemyCtrl::closeAtkDis).field("hp", &EnemyCtrl::hp);
    t.field("enemyType", &EnemyCtrl::enemyType).field("shootGo", &EnemyCtrl::shootGo).field("shootGopos", &EnemyCtrl::shootGopos);
    t.field("lineTrans", &EnemyCtrl::lineTrans).field("atkTime", &EnemyCtrl::atkTime).field("isBoos", &EnemyCtrl::isBoos);
    t.field("index", &EnemyCtrl::index);
    t.op(Msg::BeHit, &EnemyCtrl::BeHit).op(Msg::ATKPlayer, &EnemyCtrl::ATKPlayer).op(Msg::ATKPlayerHit, &EnemyCtrl::ATKPlayerHit);
    t.op(Msg::ATKPlayerHitBig, &EnemyCtrl::ATKPlayerHitBig).op(Msg::AttackFire, &EnemyCtrl::AttackFire);
    t.op("SetBehaviorTypeCallBack", &EnemyCtrl::SetBehaviorTypeCallBack);
}

void EnemyCtrl::Awake() {
    hp = hpDefcult;
    EnemyCenterController::Instance()->AddEnemy(gameObject());
    if (enemyType != EnemyType::近战) StartShotTimer();
    StartCoroutine(WakeUp());
}

void EnemyCtrl::OnDestroy() {
    if (auto* c = EnemyCenterController::Find()) c->RemoveEnemy(gameObject());
}

// Polls for the game start at random intervals, so enemies don't all begin moving on the same
// frame.
eng::Task EnemyCtrl::WakeUp() {
    while (true) {
        LVCtrl* lv = LVCtrl::Find();
        if (lv && lv->isGameStart) break;
        co_await eng::Wait(Rng().Range(0.33f, 0.777f));
    }
    if (auto* b = gameObject()->GetComponent<BaseBehavor>()) b->SetEnabled(true);
}

void EnemyCtrl::StartShotTimer() {
    // Stopping the old timer first keeps at most one running per enemy.
    StopCoroutine(shot_);
    shot_ = StartCoroutine(ShotTimer());
}

// Fires once per start. After atkTime it rechecks every half second until the fighter can be hit:
// with atkTime 5 and a fighter down from 4.8 to 5.7 s, the checks at 5 and 5.5 fail and the attack
// begins at 6.
eng::Task EnemyCtrl::ShotTimer() {
    co_await eng::Wait(atkTime);
    while (true) {
        auto* c = EnemyCenterController::Find();
        if (!c || c->PlayerCanBeHit()) break;
        co_await eng::Wait(0.5);
    }
    if (auto* b = gameObject()->GetComponent<BaseBehavor>()) b->behavorState = BehavorState::ATK;
}

float EnemyCtrl::DistanceToPlayer() const {
    auto* c = EnemyCenterController::Find();
    eng::GameObject* p = c ? c->player() : nullptr;
    // With no fighter the distance is huge, so range tests fail.
    return p ? glm::distance(transform().position(), p->transform().position()) : 1e9f;
}

void EnemyCtrl::BeHit(int damage) {
    // The body stays for three seconds after death; this check keeps later hits from counting or
    // running the death steps again.
    if (hp <= 0) return;
    if (LVCtrl* lv = LVCtrl::Find()) lv->AddPlayerAtkCounts();
    hp -= damage;
    auto* b = gameObject()->GetComponent<BaseBehavor>();
    if (hp > 0) {
        if (b) b->Be_Hit();
        return;
    }
    if (eng::Transform* fx = transform().Find("hulk attack")) {
        // The effect is a copy placed in the world with its own half-second lifetime, while the
        // child stays as a template.
        eng::GameObject* copy = world().Instantiate(*fx->gameObject(), fx->position(), fx->rotation());
        copy->SetActive(true);
        world().Destroy(copy, 0.5f);
    }
    hp = 0;
    if (b) b->Bedie();
    // The enemy leaves the list after half a second, well before the object goes, so the death
    // animation can play on. The second removal in OnDestroy then finds nothing and does nothing.
    StartCoroutine(LeaveList());
    world().Destroy(gameObject(), 3);
}

eng::Task EnemyCtrl::LeaveList() {
    co_await eng::Wait(0.5);
    if (auto* c = EnemyCenterController::Find()) c->RemoveEnemy(gameObject());
}

void EnemyCtrl::ATKPlayer() { eng::Log::Debug("ATKPlayer"); }

// The range is measured when the clip reaches its hit moment, not when the attack starts, so a
// fighter who has stepped away to closeAtkDis or further is missed.
void EnemyCtrl::ATKPlayerHit() {
    auto* c = EnemyCenterController::Find();
    eng::GameObject* p = c ? c->player() : nullptr;
    if (p && DistanceToPlayer() < closeAtkDis)
        if (auto* f = p->GetComponent<PlayerCtrl>()) f->OnBeHit(gameObject());
    eng::Log::Debug("ATKPlayerHit");
}

// Same range test as the light blow, but the fighter gets the heavy reaction.
void EnemyCtrl::ATKPlayerHitBig() {
    auto* c = EnemyCenterController::Find();
    eng::GameObject* p = c ? c->player() : nullptr;
    if (p && DistanceToPlayer() < closeAtkDis)
        if (auto* f = p->GetComponent<PlayerCtrl>()) f->BeHitBig(gameObject());
    eng::Log::Debug("ATKPlayerHit");
}

// Launches a copy of shootGo, which stays in place as the template for later shots. Without a
// fighter the shot keeps the muzzle's direction; without a template the attack still ends and the
// timer still restarts.
void EnemyCtrl::AttackFire() {
    AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::拳击_枪敌人发射子弹, 1);
    auto* c = EnemyCenterController::Find();
    eng::GameObject* p = c ? c->player() : nullptr;
    if (p) FaceYaw(transform(), p->transform().position());
    if (shootGo.alive()) {
        eng::Transform& muzzle = shootGo->transform();
        eng::GameObject* shot = world().Instantiate(*shootGo, muzzle.position(), muzzle.rotation());
        // Detached with its world pose kept, so the shot no longer follows the enemy's movements;
        // the scale is set afterwards because it is then relative to the world.
        shot->transform().SetParent(nullptr, true);
        shot->transform().SetLocalScale(glm::vec3(0.2f));
        shot->SetActive(true);
        if (eng::Transform* parent = muzzle.parent())
            if (eng::Transform* fire = parent->Find("fire")) {
                eng::GameObject* flash = world().Instantiate(*fire->gameObject(), fire->position(), fire->rotation());
                flash->transform().SetParent(nullptr, true);
                flash->transform().SetLocalScale({0.1f, 0.1f, 0.34f});
                flash->SetActive(true);
                world().Destroy(flash, 2);
            }
        // Aims one unit above the fighter's origin. This must come before AddForce, which pushes
        // along the shot's forward axis.
        if (p) shot->transform().LookAt(p->transform().position() + glm::vec3(0, 1, 0));
        if (auto* body = shot->GetComponent<eng::Rigidbody>()) body->AddForce(shot->transform().forward() * 1000.f);
    }
    if (lineTrans.alive()) lineTrans->SetActive(false);
    // Ends the attack in BaseBehavor before the wait for the next shot begins.
    if (auto* b = gameObject()->GetComponent<BaseBehavor>()) b->ATKFarEnd();
    StartShotTimer();
}

void EnemyCtrl::SetBehaviorTypeCallBack() { eng::Log::Debug("被击结束"); }

} // namespace FIGHT3D
