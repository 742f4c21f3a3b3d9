/*
 * Flies a helicopter enemy towards the hero at a constant height and fires at him in range. Step
 * does the moving, turning and shooting in each tick, with isWait remembering whether it is on its
 * way in. BeAttack takes the hits and handles death.
 */
#include "game/freemode/siege/ArmoredHelicopterEnemyCtrl.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "game/core/Messages.h"

HC_REGISTER(ArmoredHelicopterEnemyCtrl, Enemy)

void ArmoredHelicopterEnemyCtrl::Describe(eng::TypeBuilder<ArmoredHelicopterEnemyCtrl>& t) {
    t.field("isFindPlayer", &ArmoredHelicopterEnemyCtrl::isFindPlayer).field("fitCtrl", &ArmoredHelicopterEnemyCtrl::fitCtrl);
    t.field("randomHeight", &ArmoredHelicopterEnemyCtrl::randomHeight);
    t.field("weaponHorLm", &ArmoredHelicopterEnemyCtrl::weaponHorLm).field("weaponVerLm", &ArmoredHelicopterEnemyCtrl::weaponVerLm);
    t.field("explotion", &ArmoredHelicopterEnemyCtrl::explotion).field("isFire", &ArmoredHelicopterEnemyCtrl::isFire);
    t.field("isWait", &ArmoredHelicopterEnemyCtrl::isWait);
    t.op(Msg::BeAttack, &ArmoredHelicopterEnemyCtrl::BeAttack);
}

void ArmoredHelicopterEnemyCtrl::Start() {
    HP = DefaultHP;
    Join();
    StartTick(kTick, [this] { Step(); });
    randomHeight = eng::Rand().Range(0, 9);
}

void ArmoredHelicopterEnemyCtrl::Step() {
    BarToCamera();
    eng::GameObject* p = Player();
    if (!p) return;
    const glm::vec3 at = p->transform().position(), me = transform().position();
    // When both positions coincide there is no direction to look in, so the turn is skipped.
    if (glm::distance(at, me) > 1e-3f) transform().LookAt(at);
    // Only x and z count: height affects neither the range nor the flight.
    glm::vec2 to(at.x - me.x, at.z - me.z);
    const float h = glm::length(to);
    // Two limits keep it from jittering at one. From 130 away it flies in past 120 down to 40 and
    // stops; if the hero then moves to 100 it stays, and it sets off again only beyond 120. h is
    // above 40 here, so the division below cannot meet zero.
    if ((isWait && h > kHover) || (!isWait && h > kFitDis)) {
        const glm::vec2 step = to / h;
        transform().SetPosition(me + glm::vec3(step.x, 0, step.y));
        isWait = true;
    } else {
        isWait = false;
    }
    if (h < kFitDis) {
        Attack(10);
        eng::Log::Debug("FIRE");
    } else if (fitCtrl.alive()) {
        fitCtrl->SetActive(false);
    }
}

// There is no burst counter: each tick in range aims and calls Fit.
void ArmoredHelicopterEnemyCtrl::Attack(int) {
    AimShot(fitCtrl);
    Fit(0.1f, 1, AudioSpace::SoundType::飞机开炮, 5);
}

void ArmoredHelicopterEnemyCtrl::BeAttack(int damage) {
    if (!Hurt(damage)) return;
    if (HP <= 0) {
        // The explosion is an object of its own, so it outlasts the helicopter and is removed
        // after kWreckTime.
        if (explotion) world().Destroy(world().Instantiate(*explotion, transform().position(), transform().rotation()), kWreckTime);
        Quit();
        world().Destroy(gameObject());
        AddCrime();
    }
    FillByHealth();
}
