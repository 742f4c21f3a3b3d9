/*
 * Steers a car enemy in fixed ticks. Step chooses between driving and holding from the hero's
 * distance and isWait, AttackStep decides whether to shoot or give up, and Attack counts its own
 * calls to shape the bursts. Hits and giving up both end in Damage, the one place that handles
 * death.
 */
#include "game/freemode/siege/ArmoredCarEnemyCtrl.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"

HC_REGISTER(ArmoredCarEnemyCtrl, Enemy)

void ArmoredCarEnemyCtrl::Describe(eng::TypeBuilder<ArmoredCarEnemyCtrl>& t) {
    t.field("isFindPlayer", &ArmoredCarEnemyCtrl::isFindPlayer).field("fitCtrl", &ArmoredCarEnemyCtrl::fitCtrl);
    t.field("weaponHor", &ArmoredCarEnemyCtrl::weaponHor).field("weaponVer", &ArmoredCarEnemyCtrl::weaponVer);
    t.field("weaponHorLm", &ArmoredCarEnemyCtrl::weaponHorLm).field("weaponVerLm", &ArmoredCarEnemyCtrl::weaponVerLm);
    t.field("nav_Mesh", &ArmoredCarEnemyCtrl::nav_Mesh).field("posGo", &ArmoredCarEnemyCtrl::posGo);
    t.field("explotion", &ArmoredCarEnemyCtrl::explotion).field("isFire", &ArmoredCarEnemyCtrl::isFire);
    t.field("isWait", &ArmoredCarEnemyCtrl::isWait).field("fitTime", &ArmoredCarEnemyCtrl::fitTime);
    t.op(Msg::BeAttack, &ArmoredCarEnemyCtrl::BeAttack).op("BeDestory", &ArmoredCarEnemyCtrl::BeDestory);
}

void ArmoredCarEnemyCtrl::Start() {
    if (!nav_Mesh.alive()) nav_Mesh = gameObject()->GetComponent<SiegeAgent>();
    HP = DefaultHP;
    Join();
    StartTick(kTick, [this] { Step(); });
    posGo = {eng::Rand().Range(0.f, 4.f), 0, eng::Rand().Range(-4.f, 4.f)};
}

void ArmoredCarEnemyCtrl::Step() {
    BarToCamera();
    eng::GameObject* p = Player();
    if (!p || !nav_Mesh.alive()) return;
    const eng::Transform& pt = p->transform();
    const glm::vec3 station = pt.position() + pt.forward() * posGo.x + pt.right() * posGo.y;
    const float a = PlayerDistance();
    auto drive = [&] {
        nav_Mesh->isStopped = false;
        nav_Mesh->SetDestination(station);
    };
    auto hold = [&] {
        isWait = !isWait;
        nav_Mesh->isStopped = true;
        FacePlayer();
    };
    // isWait makes the car approach in two stages. Coming from 60 away it stops at, say, 48 and
    // sets isWait; the next tick drives on until 30, where hold clears the flag. Then it stands
    // and fires while the hero is under 45.
    if (!isWait) {
        if (a > 50) drive();
        // Beyond 50 no shot can be fired, but AttackStep must still run for its flying branch.
        if (a > 50 || a < 45) AttackStep(a);
        else hold();
    } else if (a > 30) {
        drive();
        AttackStep(a);
    } else {
        hold();
    }
}

void ArmoredCarEnemyCtrl::AttackStep(float a) {
    // While the hero flies the car stops and its gun is off; once he is more than kGiveUp away it
    // takes the damage of BeDestory.
    if (GameManager::Instance()->isFlyStart) {
        nav_Mesh->isStopped = true;
        if (fitCtrl.alive()) fitCtrl->SetActive(false);
        if (a > kGiveUp) BeDestory();
    } else if (a < kFitDis) {
        Attack(10);
        eng::Log::Debug("FIRE");
    }
}

void ArmoredCarEnemyCtrl::Attack(int) {
    // Calls 1 to 15 are quiet, 16 to 49 fire, and call 51 sets the count back to 0. The count
    // moves only when Attack is called, so a burst broken off by distance resumes where it
    // stopped.
    fitTime += 1;
    if (fitTime > 15) AimShot(fitCtrl);
    if (fitTime > 50) {
        if (fitCtrl.alive()) fitCtrl->SetActive(false);
        fitTime = 0;
    }
    if (fitTime > 15 && fitTime < 50) Fit(0.1f, 1, AudioSpace::SoundType::装甲车开炮, 5);
}

void ArmoredCarEnemyCtrl::BeAttack(int damage) {
    eng::Log::Debug(gameObject()->name() + "受到了玩家攻击造成了" + std::to_string(damage) + "点伤害");
    Damage(damage);
}

void ArmoredCarEnemyCtrl::BeDestory() { Damage(1000); }

void ArmoredCarEnemyCtrl::Damage(int damage) {
    // A hit that Hurt turns down changes nothing here, not even the health bar.
    if (!Hurt(damage)) return;
    isFindPlayer = true;
    if (HP <= 0) {
        if (explotion) world().Destroy(world().Instantiate(*explotion, transform().position(), transform().rotation()), kWreckTime);
        Quit();
        AddCrime();
        world().Destroy(gameObject());
    }
    FillByHealth();
}
