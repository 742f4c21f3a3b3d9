/*
 * Drives a rocket soldier that walks until the hero is within range, then stands and launches
 * rockets. The shared tick in Enemy calls Step once a second for movement and stance, while
 * rockets are launched separately through the Attack message. BeAttack takes the damage, and a
 * kill leaves the lists and adds the crime; the tick ends with HP at 0.
 */
#include "game/freemode/siege/RPGEnemyCtrl.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "game/core/Messages.h"
#include "game/freemode/FreemodeMessages.h"

HC_REGISTER(RPGEnemyCtrl, Enemy)

void RPGEnemyCtrl::Describe(eng::TypeBuilder<RPGEnemyCtrl>& t) {
    t.field("navMeshAgent", &RPGEnemyCtrl::navMeshAgent).field("anima", &RPGEnemyCtrl::anima);
    t.field("isFindPlayer", &RPGEnemyCtrl::isFindPlayer).field("moveGun", &RPGEnemyCtrl::moveGun);
    t.field("attackGun", &RPGEnemyCtrl::attackGun).field("enemyFitType", &RPGEnemyCtrl::enemyFitType);
    t.field("rPGBullect", &RPGEnemyCtrl::rPGBullect).field("rPGBullectTrans", &RPGEnemyCtrl::rPGBullectTrans);
    t.field("isFire", &RPGEnemyCtrl::isFire);
    t.op(Msg::BeAttack, &RPGEnemyCtrl::BeAttack).op(Msg::Attack, &RPGEnemyCtrl::Attack);
}

void RPGEnemyCtrl::Start() {
    StartOnFoot(navMeshAgent, anima, enemyFitType, [this] { Step(); });
}

void RPGEnemyCtrl::Step() {
    if (moveGun.alive()) moveGun->SetActive(false);
    if (attackGun.alive()) attackGun->SetActive(true);
    FacePlayer();
    if (!anima.alive() || !navMeshAgent.alive()) return;
    // Exactly 30 counts as in range, and with no hero the distance is 1e9, so the walking branch
    // runs.
    if (PlayerDistance() > kFitDis) {
        Chase(navMeshAgent.get(), true);
        anima->SetFloat("Speed", 1);
    } else {
        // Aiming the agent at its own spot drops the old goal, while Speed eases down over several
        // ticks.
        navMeshAgent->SetDestination(transform().position());
        navMeshAgent->isStopped = true;
        anima->SetFloat("Speed", EaseToStop(anima->GetFloat("Speed")));
    }
    anima->SetFloat("Attack", float(int(enemyFitType) + 1));
}

void RPGEnemyCtrl::Attack(int) {
    // A soldier that died mid-clip launches nothing, nor does one without a rocket template or
    // launcher.
    if (HP <= 0 || !rPGBullect || !rPGBullectTrans.alive()) return;
    eng::GameObject* rocket = world().Instantiate(*rPGBullect, rPGBullectTrans.get());
    rocket->SetActive(true);
    world().Destroy(rocket, kRocketLife);
}

void RPGEnemyCtrl::BeAttack(int damage) {
    if (!Hurt(damage)) return;
    isFindPlayer = true;
    if (HP <= 0) {
        Quit();
        AddCrime();
    }
    // The fill takes raw HP, not a share of DefaultHP: 60 left is a width of 60.
    Fill(float(HP));
}
