/*
 * Drives a siege tank frame by frame: Update picks a destination for the SiegeAgent, swings the
 * turret, tips the barrel and, with the hero in the firing cone, starts the Shoot coroutine.
 * OnTriggerStay sets Stop, which Update reads and then clears. isAttack keeps one Shoot running at
 * a time, and lostPlayerCount, raised by the aim test, decides in Shoot whether buildings still
 * break. BeAttack, Executions and BeDestory all take hit points through Hurt and, at none left,
 * call Explode and then Boom, in that order.
 */
#include "game/freemode/siege/TankVehicle.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Rotation.h"
#include "engine/physics/Physics.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/PlayerEvent.h"
#include "game/freemode/siege/TankVer.h"

HC_REGISTER(TankVehicle, Enemy)

namespace {
// Checks the object and then each parent above it, so a hit on a child part counts for its tagged
// root. A null object gives false, which Shoot relies on when its ray reports no collider.
bool Tagged(eng::GameObject* o, const char* tag) {
    for (; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (o->CompareTag(tag)) return true;
    return false;
}
} // namespace

void TankVehicle::Describe(eng::TypeBuilder<TankVehicle>& t) {
    t.field("tankType", &TankVehicle::tankType).field("speed", &TankVehicle::speed).field("moveDis", &TankVehicle::moveDis);
    t.field("attackRangMax", &TankVehicle::attackRangMax).field("attackRangMin", &TankVehicle::attackRangMin);
    t.field("muzzleHorSpeed", &TankVehicle::muzzleHorSpeed).field("muzzleHorGameobject", &TankVehicle::muzzleHorGameobject);
    t.field("muzzleVerSpeed", &TankVehicle::muzzleVerSpeed).field("muzzleVerGameobject", &TankVehicle::muzzleVerGameobject);
    t.field("shakeTime", &TankVehicle::shakeTime).field("attackAngle", &TankVehicle::attackAngle);
    t.field("playerEvents", &TankVehicle::playerEvents).field("bullect", &TankVehicle::bullect);
    t.field("bullectTrans", &TankVehicle::bullectTrans).field("isFindPlayer", &TankVehicle::isFindPlayer);
    t.field("nav", &TankVehicle::nav).field("_moveTime", &TankVehicle::_moveTime).field("isAttack", &TankVehicle::isAttack);
    t.field("lostPlayerCount", &TankVehicle::lostPlayerCount).field("isEffecTwoTime", &TankVehicle::isEffecTwoTime);
    t.field("Stop", &TankVehicle::Stop);
    t.op(Msg::BeAttack, &TankVehicle::BeAttack).op("Executions", &TankVehicle::Executions);
    t.op("BeDestory", &TankVehicle::BeDestory).op("InitInvoke", &TankVehicle::InitInvoke);
}

void TankVehicle::Start() {
    // The string is the op name registered in Describe, so the two must be renamed together.
    Invoke("InitInvoke", 0.5f);
    if (!nav.alive()) nav = gameObject()->GetComponent<SiegeAgent>();
    Join();
    HP = DefaultHP;
}

void TankVehicle::InitInvoke() {
    if (!playerEvents.alive())
        if (eng::GameObject* p = Player()) playerEvents = p->GetComponent<Modularity::PlayerEvent>();
}

void TankVehicle::Update() {
    FillByHealth();
    BarToCamera();
    if (HP <= 0) {
        HP = 0;
        return;
    }
    eng::GameObject* p = Player();
    if (!p) return;
    const float d = PlayerDistance();
    // Sending the agent to where the tank already stands is what halts it. The timer starts over
    // as well, so a tank held up behind a vehicle waits out the two seconds again.
    if (d < moveDis || Stop) {
        if (nav.alive()) nav->SetDestination(transform().position());
        _moveTime = 0;
        eng::Log::Debug("ASDASDAD");
    }
    if (d > moveDis) {
        // The give-up distance is tested only on the waiting branch: at 80 away the tank destroys
        // itself while the two seconds run or while isFlyStart is set, but not once it is chasing.
        if (_moveTime >= 2 && !GameManager::Instance()->isFlyStart) {
            if (nav.alive()) nav->SetDestination(p->transform().position());
        } else {
            _moveTime += world().time().deltaTime;
            if (d > kGiveUp) {
                BeDestory();
                return;
            }
        }
    }
    if (muzzleHorGameobject.alive()) {
        eng::Transform& turret = muzzleHorGameobject->transform();
        glm::vec3 to = p->transform().position() - turret.position();
        to.y = 0;
        if (glm::length(to) > 1e-3f) {
            // muzzleHorSpeed works as a time, so smaller is faster: at 0.1 and a frame of 0.02
            // seconds the turret covers a fifth of the angle left. Zero or less snaps it round and
            // avoids the division.
            const float k = muzzleHorSpeed > 0 ? std::min(1.f, world().time().deltaTime / muzzleHorSpeed) : 1.f;
            turret.SetRotation(glm::slerp(turret.rotation(), eng::Rot::LookRotation(glm::normalize(to)), k));
        }
    }
    if (muzzleVerGameobject.alive())
        if (auto* ver = muzzleVerGameobject->GetComponent<TankVer>()) ver->RotateY(muzzleVerSpeed);
    // IsInFitArea stays on the left because it also counts the frame in lostPlayerCount; behind
    // isAttack it would stop counting during a shot.
    if (IsInFitArea() && !isAttack) StartCoroutine(Shoot());
    Stop = false; // until the next step's contacts say it again
}

void TankVehicle::OnTriggerStay(eng::Collider& other) {
    eng::GameObject* o = other.gameObject();
    if (o == gameObject() || !(Tagged(o, "Vehicle") || o->GetComponent<TankVehicle>())) return;
    eng::GameObject* p = Player();
    // Only a vehicle nearer the hero holds this one up: of two touching tanks at 40 and 45 away,
    // the one at 45 waits and the other drives on.
    if (p && glm::distance(o->transform().position(), p->transform().position()) < PlayerDistance()) Stop = true;
}

bool TankVehicle::IsInFitArea() {
    // Counts calls, one for each frame in which Update gets this far, whether or not a shot is
    // fired.
    ++lostPlayerCount;
    eng::GameObject* p = Player();
    if (!p || !muzzleHorGameobject.alive()) return false;
    const eng::Transform& turret = muzzleHorGameobject->transform();
    glm::vec3 to = p->transform().position() - turret.position();
    const float d = PlayerDistance();
    glm::vec3 f = turret.forward();
    to.y = f.y = 0;
    if (glm::length(to) < 1e-3f || glm::length(f) < 1e-3f) return false;
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
    const float a = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), glm::normalize(f)), -1.f, 1.f)));
    // The cone is split over both sides, so 15 degrees allows 7.5 to the left or right.
    if (d < attackRangMax && a <= attackAngle / 2) {
        eng::Log::Debug("目标处于打击范围内");
        return true;
    }
    return false;
}


// The blast of the hero's own "PaoDanExpo", copied where a shell lands.
eng::GameObject* TankVehicle::Shell() {
    eng::GameObject* p = Player();
    eng::Transform* fx = p ? p->transform().Find("PaoDanExpo") : nullptr;
    return fx ? fx->gameObject() : nullptr;
}

eng::Task TankVehicle::Shoot() {
    // Each way out of the coroutine has to clear this again, or the tank would not fire any more.
    isAttack = true;
    eng::Transform* mouth = muzzleHorGameobject.alive() ? muzzleHorGameobject->transform().Find("PaoKou") : nullptr;
    eng::GameObject* p = Player();
    if (!mouth || !p) {
        isAttack = false;
        co_return;
    }
    auto blast = [&](const glm::vec3& at) {
        if (eng::GameObject* fx = Shell()) {
            eng::GameObject* copy = world().Instantiate(*fx, at, glm::quat(1, 0, 0, 0));
            copy->SetActive(true);
            world().Destroy(copy, 0.75f);
        }
    };
    // Aims one unit above the hero's origin and puts the ray straight on him, even with the turret
    // half a cone off.
    mouth->LookAt(p->transform().position() + glm::vec3(0, 1, 0));
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(mouth->position(), mouth->forward(), hit, eng::Physics::Infinity, ~(1u << kSiegeLayer))) {
        isAttack = false;
        co_return;
    }
    eng::GameObject* struck = hit.collider ? hit.collider->gameObject() : nullptr;
    if (struck) eng::Log::Debug(struck->name());
    bool onHero = Tagged(struck, "Player");
    if (Tagged(struck, "Wall")) {
        blast(hit.point);
        co_await eng::Wait(kReload);
    } else if (Tagged(struck, "BuildingCanBroken")) {
        if (lostPlayerCount < kLoseTrack) struck->SendMessage(Msg::Broken.Optional());
        else eng::Log::Debug("你对目标失去了追踪");
        // Casts again along the same line to see whether the hero is now first in it. If so, his
        // damage comes after this reload and the half second below, 4.5 seconds in all.
        eng::RaycastHit again;
        onHero = eng::Physics::Raycast(mouth->position(), mouth->forward(), again) && again.collider &&
                 Tagged(again.collider->gameObject(), "Player");
        if (onHero) lostPlayerCount = 0;
        blast(again.point);
        co_await eng::Wait(kReload);
    }
    if (onHero) {
        if (bullect.alive()) bullect->SetActive(true);
        co_await eng::Wait(0.5f);
        eng::GameObject* fx = Shell();
        if (fx) fx->SetActive(true);
        // The ray settled the hit before the wait, so the hero is fetched anew and hurt wherever
        // he now stands.
        if (eng::GameObject* hero = Player()) hero->SendMessage(Msg::BeAttack.Optional(), kShellDamage);
        eng::Log::Debug("玩家受到坦克攻击");
        lostPlayerCount = 0;
        AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::坦克开炮, 2);
        co_await eng::Wait(kReload);
        if (fx = Shell(); fx) fx->SetActive(false);
        if (bullect.alive()) bullect->SetActive(false);
        // Cleared a second time because Update kept counting through the reload, some 240 frames
        // at 60 a second, close to kLoseTrack.
        lostPlayerCount = 0;
    }
    isAttack = false;
}

void TankVehicle::BeAttack(int damage) {
    if (!Hurt(damage)) return;
    if (HP <= 0) {
        // Explode goes first: it unhooks the blast effect from the tank, which Boom then destroys.
        Explode(3);
        AddCrime();
        Boom();
        return;
    }
    Stages();
}

void TankVehicle::Stages() {
    eng::Transform* fx = transform().Find("Expore");
    if (!fx) return;
    // Plain hit points, not percent: 65 left lights the first child, 35 lights both.
    if (HP <= 70 && fx->childCount() > 0) fx->GetChild(0)->gameObject()->SetActive(true);
    if (HP <= 40 && fx->childCount() > 1) fx->GetChild(1)->gameObject()->SetActive(true);
}

void TankVehicle::Executions(int damage) {
    if (!Hurt(damage) || HP > 0) return;
    Explode(3);
    Boom();
    AddCrime();
}

void TankVehicle::BeDestory() {
    // Unlike the other two ways to die, this one adds no crime.
    if (!Hurt(10000) || HP > 0) return;
    Explode(3);
    Boom();
}

void TankVehicle::Explode(float after) {
    eng::Transform* explo = transform().Find("Expore/Explo");
    if (!explo) return;
    explo->SetParent(nullptr);
    explo->gameObject()->SetActive(true);
    world().Destroy(explo->gameObject(), after);
}

void TankVehicle::Boom() {
    if (eng::Transform* fx = transform().Find("Expore"))
        for (int k = 0; k < std::min(2, fx->childCount()); ++k) fx->GetChild(k)->gameObject()->SetActive(false);
    Quit();
    world().Destroy(gameObject());
}
