/*
 * Runs a sentry that keeps its own health and lists rather than deriving from Enemy, borrowing
 * only the hero lookup and EaseToStop. Watch polls until the hero is near and then hands over to
 * Chase, which calls Step once a second; a hit sets isFindPlayer and starts Chase directly. Death
 * does not end the chase: Step is skipped while HP is 0, and Born restores HP so that the same
 * loop carries on.
 */
#include "game/freemode/siege/EnemyCtrl.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/projectileActor.h"

HC_REGISTER(EnemyCtrl, eng::Component)

void EnemyCtrl::Describe(eng::TypeBuilder<EnemyCtrl>& t) {
    t.field("navMeshAgent", &EnemyCtrl::navMeshAgent).field("anima", &EnemyCtrl::anima);
    t.field("isFindPlayer", &EnemyCtrl::isFindPlayer).field("moveGun", &EnemyCtrl::moveGun);
    t.field("attackGun", &EnemyCtrl::attackGun).field("fitCtrl", &EnemyCtrl::fitCtrl);
    t.field("enemyFitType", &EnemyCtrl::enemyFitType).field("bloodTrans", &EnemyCtrl::bloodTrans);
    t.field("HP", &EnemyCtrl::HP).field("isFire", &EnemyCtrl::isFire);
    t.op(Msg::BeAttack, &EnemyCtrl::BeAttack).op("Born", &EnemyCtrl::Born);
}

void EnemyCtrl::Start() {
    if (!anima.alive()) anima = gameObject()->GetComponent<eng::Animator>();
    if (!navMeshAgent.alive()) navMeshAgent = gameObject()->GetComponent<SiegeAgent>();
    enemyFitType = eng::Rand().Bool() ? EnemyFitType::站立 : EnemyFitType::蹲下;
    StartCoroutine(Watch());
    Join();
}

// In the game's list of siege enemies, and in the city's, which the hero's blows reach.
void EnemyCtrl::Join() {
    GameManager::Instance()->AddObjectsEnemy(gameObject());
    Modularity::Gamemanager::Instance()->AddEnemy(gameObject());
}

float EnemyCtrl::PlayerDistance() const {
    eng::GameObject* p = Enemy::Player();
    return p ? glm::distance(transform().position(), p->transform().position()) : 1e9f;
}

eng::Task EnemyCtrl::Watch() {
    while (!isFindPlayer) {
        co_await eng::Wait(1.f);
        // The flag is tested again because a hit during the wait may already have set it and
        // started a chase. The hero is noticed up to a second after coming into range.
        if (!isFindPlayer && PlayerDistance() <= kWatchDis) {
            isFindPlayer = true;
            StartCoroutine(Chase());
        }
    }
}

eng::Task EnemyCtrl::Chase() {
    co_await eng::Wait(1.f);
    eng::Log::Debug("====");
    if (bloodTrans.alive()) bloodTrans->SetActive(true);
    while (isFindPlayer) {
        if (HP > 0) Step(); // a fallen sentry holds its fire until it is up again
        co_await eng::Wait(1.f);
    }
}

void EnemyCtrl::Step() {
    eng::GameObject* p = Enemy::Player();
    // With no hero this tick does nothing, and the chase tries again a second later.
    if (!p) return;
    if (moveGun.alive()) moveGun->SetActive(false);
    if (attackGun.alive()) attackGun->SetActive(true);
    glm::vec3 at = p->transform().position();
    // The body turns only about the vertical; the gun below is pitched separately at a point 1
    // above the hero's origin.
    at.y = transform().position().y;
    if (glm::distance(at, transform().position()) > 1e-3f) transform().LookAt(at);
    if (fitCtrl.alive()) {
        fitCtrl->transform().LookAt(p->transform().position() + glm::vec3(0, 1, 0));
        fitCtrl->SetActive(true);
        if (auto* gun = fitCtrl->GetComponent<Modularity::projectileActor>()) gun->FireStart();
    }
    // Tested only after the gun has fired, so a sentry without an agent or animator still turns
    // and shoots.
    if (!navMeshAgent.alive() || !anima.alive()) return;
    if (PlayerDistance() > kStopDis) {
        navMeshAgent->SetDestination(p->transform().position());
        anima->SetFloat("Speed", 1);
        navMeshAgent->isStopped = false;
    } else {
        // Its own position becomes the goal, so no old path is left to resume. Speed then eases
        // down a tenth a tick, 1 to 0.9 to 0.8, instead of snapping to 0.
        navMeshAgent->SetDestination(transform().position());
        anima->SetFloat("Speed", EaseToStop(anima->GetFloat("Speed")));
        navMeshAgent->isStopped = true;
    }
    // The enum is shifted by one because 0 means not attacking: crouched gives 1, standing gives
    // 2.
    anima->SetFloat("Attack", float(int(enemyFitType) + 1));
}

void EnemyCtrl::BeAttack(int damage) {
    if (HP <= 0) return;
    HP -= damage;
    // Being hit alerts the sentry at any distance, without waiting for Watch.
    isFindPlayer = true;
    StartCoroutine(Chase());
    if (HP <= 0) {
        HP = 0;
        GameManager::Instance()->RemoveObjectsEnemy(gameObject());
        // Born is invoked by name, so this string has to match the one registered in Describe.
        Invoke("Born", kReviveTime);
    }
    Fill();
}

void EnemyCtrl::Fill() {
    if (!bloodTrans.alive() || bloodTrans->transform().children().empty()) return;
    eng::Transform& fill = *bloodTrans->transform().children()[0];
    // HP is used directly as the fill's width, so full health of 100 is a scale of 100 and 35 left
    // is 35.
    fill.SetLocalScale({float(HP), fill.localScale().y, fill.localScale().z});
}

void EnemyCtrl::Born() {
    HP = 100;
    Fill(); // up again, its bar full again
    if (moveGun.alive()) moveGun->SetActive(false);
    if (attackGun.alive()) attackGun->SetActive(true);
    if (anima.alive()) {
        anima->SetFloat("Speed", 1);
        anima->SetFloat("Attack", 0);
    }
    // It stays put until the next Step decides whether to walk.
    if (navMeshAgent.alive()) navMeshAgent->isStopped = true;
    Join();
}
