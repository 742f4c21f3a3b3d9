/*
 * Drives a gunman whose one-second Step picks between shooting, waiting and walking by the hero's
 * distance and whether he flies. Start hands Step to the shared tick in Enemy. Attack and BeAttack
 * are registered as messages, and both a hit and BeDestory end in Damage, which differs only in
 * whether the kill counts as a crime. When HP reaches 0, Die leaves the lists and delays the
 * object's removal, and the tick stops by itself.
 */
#include "game/freemode/siege/NormalEnemyCtrl.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/FreemodeMessages.h"
#include "game/freemode/siege/ArticalTag.h"

HC_REGISTER(NormalEnemyCtrl, Enemy)

void NormalEnemyCtrl::Describe(eng::TypeBuilder<NormalEnemyCtrl>& t) {
    t.field("navMeshAgent", &NormalEnemyCtrl::navMeshAgent).field("anima", &NormalEnemyCtrl::anima);
    t.field("isFindPlayer", &NormalEnemyCtrl::isFindPlayer).field("moveGun", &NormalEnemyCtrl::moveGun);
    t.field("attackGun", &NormalEnemyCtrl::attackGun).field("fitCtrl", &NormalEnemyCtrl::fitCtrl);
    t.field("enemyFitType", &NormalEnemyCtrl::enemyFitType).field("randomFitDis", &NormalEnemyCtrl::randomFitDis);
    t.field("isFire", &NormalEnemyCtrl::isFire);
    t.op(Msg::BeAttack, &NormalEnemyCtrl::BeAttack).op(Msg::Attack, &NormalEnemyCtrl::Attack).op("BeDestory", &NormalEnemyCtrl::BeDestory);
}

void NormalEnemyCtrl::Start() {
    StartOnFoot(navMeshAgent, anima, enemyFitType, [this] { Step(); });
    // StartOnFoot has just drawn the stance, so this check must follow it. A crouching gunman's
    // marker offset is halved to suit its lower height.
    if (enemyFitType == EnemyFitType::蹲下)
        if (auto* tag = gameObject()->GetComponent<ArticalTag>()) tag->PosUIOff *= 0.5f;
    randomFitDis = eng::Rand().Range(-5, 4);
}

void NormalEnemyCtrl::Step() {
    if (moveGun.alive()) moveGun->SetActive(false);
    if (attackGun.alive()) attackGun->SetActive(true);
    FacePlayer();
    BarToCamera();
    if (!anima.alive()) return;
    const float d = PlayerDistance();
    const float attack = float(int(enemyFitType) + 1);
    auto agentOn = [&](bool on) {
        if (navMeshAgent.alive()) navMeshAgent->isStopped = !on;
    };
    auto showShot = [&](bool on) {
        if (fitCtrl.alive()) fitCtrl->SetActive(on);
    };
    // The random part spreads the stopping points: -5 stops at 17, 3 at 25. This test comes first,
    // so a flying hero inside that range is handled like one on foot.
    if (d <= float(randomFitDis) + kFitDis) {
        anima->SetFloat("Attack", attack);
        agentOn(false);
        anima->SetFloat("Speed", 0);
    } else if (GameManager::Instance()->isFlyStart) {
        // For a flying hero, past 75 the gunman removes itself, from there down to just over 30 it
        // waits, and nearer it shoots.
        if (d > kGiveUp) {
            BeDestory();
        } else if (d > kKeepOff) {
            anima->SetFloat("Attack", 0);
            showShot(false);
            agentOn(false);
            anima->SetFloat("Speed", -1);
        } else {
            anima->SetFloat("Attack", attack);
            showShot(true);
        }
    } else {
        Chase(navMeshAgent.get(), true);
        float speed = anima->GetFloat("Speed");
        // Each pass closes a tenth of the gap to 1, and the passes all run within this tick: from
        // 0 it ends near 0.81. The next walking tick finds it at 0.8 or more and sets 1.
        if (speed < 0.8f) {
            while (speed < 0.8f) speed += 0.1f * (1 - speed);
        } else {
            speed = 1;
        }
        anima->SetFloat("Speed", speed);
        anima->SetFloat("Attack", attack);
        showShot(false);
    }
}

void NormalEnemyCtrl::Attack(int) {
    if (HP <= 0) return;
    // The effect is aimed and shown on every call, even while Fit is cooling down and deals
    // nothing. No shot is traced; Fit applies the damage directly.
    AimShot(fitCtrl);
    Fit(1, 1, AudioSpace::SoundType::普通敌人攻击, 2);
}

void NormalEnemyCtrl::BeAttack(int damage) {
    eng::Log::Debug(std::to_string(damage));
    Damage(damage, true);
}

// 1000 far exceeds the default health of 100, and Hurt stops at 0. No crime is added, as the hero
// did not kill it.
void NormalEnemyCtrl::BeDestory() { Damage(1000, false); }

void NormalEnemyCtrl::Damage(int damage, bool crime) {
    if (!Hurt(damage)) return;
    isFindPlayer = true;
    if (HP <= 0) {
        Die();
        // The tag can still be read here, because Die only schedules the destruction.
        if (crime) AddCrime();
    }
    FillByHealth();
}

void NormalEnemyCtrl::Die() {
    Quit();
    // Speed is exactly 0 only when Step stopped it in range, so a crouched gunman there gets death
    // type 3, and the others get 1.
    if (anima.alive())
        anima->SetFloat("DieType", anima->GetFloat("Speed") == 0 && enemyFitType == EnemyFitType::蹲下 ? 3.f : 1.f);
    if (navMeshAgent.alive()) navMeshAgent->isStopped = true;
    if (fitCtrl.alive()) fitCtrl->SetActive(false);
    gameObject()->SetLayer(0);
    // The collider goes at once, though the body stays for kBodyTime seconds.
    if (auto* box = gameObject()->GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    world().Destroy(gameObject(), kBodyTime);
}
