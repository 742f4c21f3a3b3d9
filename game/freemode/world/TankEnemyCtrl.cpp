/*
 * Runs the tank's health, its turret parts and its cannon. OnEnable() notes full health and where
 * the tagged parts sit on the turret, and LateUpdate() puts them back there after the turret has
 * turned. Damage enters through BeAttack(), which hands Boom() to DamageStages() as a callback;
 * BeAttackTerminates() takes the same path with isTerminates set, which Boom() reads. FitPlayer()
 * checks the range and starts Shot(), where isFitPlayer keeps shots from overlapping.
 */
#include "game/freemode/world/TankEnemyCtrl.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/PosSwich.h"
#include "game/freemode/world/BornEnemySystem.h"
#include "game/freemode/world/CityEnemies.h"
#include "game/freemode/world/GroundPosMove.h"

HC_REGISTER(Modularity::TankEnemyCtrl, Modularity::BaseEnemy)

namespace Modularity {

void TankEnemyCtrl::Describe(eng::TypeBuilder<TankEnemyCtrl>& t) {
    t.field("_groundPosMove", &TankEnemyCtrl::_groundPosMove).field("defaultHp", &TankEnemyCtrl::defaultHp);
    t.field("_bloodScale", &TankEnemyCtrl::_bloodScale).field("_bloodhideTime", &TankEnemyCtrl::_bloodhideTime);
    t.field("_bloodInvokeTime", &TankEnemyCtrl::_bloodInvokeTime).field("_bloodLoseTime", &TankEnemyCtrl::_bloodLoseTime);
    t.field("horPaoKou", &TankEnemyCtrl::horPaoKou).field("_bloodDoMoving", &TankEnemyCtrl::_bloodDoMoving);
    t.field("isTerminates", &TankEnemyCtrl::isTerminates).field("ex", &TankEnemyCtrl::ex);
    t.field("fitArea", &TankEnemyCtrl::fitArea).field("fitDamageArea", &TankEnemyCtrl::fitDamageArea);
    t.field("fitFrequency", &TankEnemyCtrl::fitFrequency).field("horzontalRotateTime", &TankEnemyCtrl::horzontalRotateTime);
    t.field("isFitPlayer", &TankEnemyCtrl::isFitPlayer).field("bornEnemySystem", &TankEnemyCtrl::bornEnemySystem);
    t.op(Msg::BeAttack, &TankEnemyCtrl::BeAttack).op(Msg::BeAttackTerminates, &TankEnemyCtrl::BeAttackTerminates);
    t.op("FitPlayer", &TankEnemyCtrl::FitPlayer);
}

void TankEnemyCtrl::OnEnable() {
    _groundPosMove = gameObject()->GetComponent<GroundPosMove>();
    if (_groundPosMove.alive()) _groundPosMove->SetTankDefacult(this);
    // Full health is the HP held at this moment, not the default in the header; the damage stages
    // and the blood bar both measure against it.
    defaultHp = HP;
    HideBloodBar(hpCube.get(), _bloodScale);
    onTurret_.clear();
    if (!horPaoKou.alive()) return;
    // Parts of the tank itself that sit in front of the turret's ring (the barrel) ride on it.
    const eng::Transform& turret = horPaoKou->transform();
    for (auto& part : ex) {
        if (!part.alive() || part->transform().parent() != &transform() || !part->GetComponent<ArticalTag>()) continue;
        const glm::quat inv = glm::inverse(turret.localRotation());
        // The pose is stored in the turret's own frame. With the turret unrotated at (0, 2, 0) and
        // a barrel at (0, 2, 3), at is (0, 0, 3); after a quarter turn about y, LateUpdate() puts
        // the barrel at (3, 2, 0). Both local poses must share one parent, so the turret has to
        // hang directly on the tank too.
        onTurret_.push_back({part, inv * (part->transform().localPosition() - turret.localPosition()),
                             inv * part->transform().localRotation()});
    }
}

void TankEnemyCtrl::LateUpdate() {
    if (!horPaoKou.alive()) return;
    const eng::Transform& turret = horPaoKou->transform();
    for (auto& p : onTurret_) {
        // A part that Boom() has detached has another parent and must no longer be pulled back to
        // the turret.
        if (!p.part.alive() || p.part->transform().parent() != &transform()) continue;
        p.part->transform().SetLocalPosition(turret.localPosition() + turret.localRotation() * p.at);
        p.part->transform().SetLocalRotation(turret.localRotation() * p.turn);
    }
}

void TankEnemyCtrl::OnDisable() {
    // A shot cut off midway would not reach its own reset, and with the flag left true later calls
    // of Shot() would return at once.
    isFitPlayer = false;
    LeaveWhenHidden(*this, bornEnemySystem.get(), kRemoveAfter);
}

void TankEnemyCtrl::BeAttack(int idamager) {
    // A wreck takes no more hits, so Die() is not run again by later damage.
    if (HP <= 0) return;
    HP -= idamager;
    DamageStages(*gameObject(), HP, defaultHp, [this] { Boom(); });
    if (HP <= 0) {
        HP = 0;
        Die();
    } else if (_groundPosMove.alive()) {
        _groundPosMove->BeAttack();
    }
    // Comes after HP is clamped, so an overkill shows 0 and not a negative share. With 150 as full
    // health, a hit of 60 leaves 90 and a bar of 60.
    ShowBloodBar(*this, hpCube.get(), defaultHp > 0 ? float(HP) / float(defaultHp) * 100.f : 0.f,
                 {_bloodScale, _bloodhideTime, _bloodInvokeTime, _bloodLoseTime, _bloodDoMoving, bloodHide_});
}

void TankEnemyCtrl::BeAttackTerminates() {
    // Set before the damage, because Boom() can run inside BeAttack() and decides by this flag
    // which parts to keep.
    isTerminates = true;
    BeAttack(kTornOff);
}

void TankEnemyCtrl::Boom() {
    if (!gameObject()->GetComponent<eng::Rigidbody>()) gameObject()->AddComponent<eng::Rigidbody>()->SetConstraints(eng::FreezeRotation);
    eng::Random& r = eng::Rand();
    for (auto& part : ex) {
        if (!part.alive()) continue;
        eng::GameObject* o = part.get();
        const bool kept = isTerminates && o->GetComponent<ArticalTag>();
        if (o->GetComponents<eng::Collider>().empty()) o->AddComponent<eng::BoxCollider>();
        auto* body = o->GetComponent<eng::Rigidbody>();
        if (!body) (body = o->AddComponent<eng::Rigidbody>())->SetMass(kPartMass);
        o->transform().SetParent(nullptr, true);
        // By now it has a collider, a body and no parent; leaving here spares it the push and the
        // timed removal below.
        if (kept) continue; // the hands take it: a throwable now
        for (auto* c : o->GetComponents<eng::Collider>()) c->SetTrigger(false);
        body->SetConstraints(0);
        // blown off: up and away from the hull
        glm::vec3 out = o->transform().position() - transform().position();
        out.y = 0;
        // A part straight above the hull's centre has no sideways direction, and normalizing a
        // zero vector would give NaN, so a random one is used.
        out = glm::length(out) > 1e-3f ? glm::normalize(out) : glm::vec3(r.Range(-1.f, 1.f), 0, r.Range(-1.f, 1.f));
        // VelocityChange ignores mass, so these ranges are speeds whatever the part weighs.
        body->AddForce(out * r.Range(3.f, 5.f) + glm::vec3(0, r.Range(5.f, 8.f), 0), eng::ForceMode::VelocityChange);
        body->AddTorque(glm::vec3(r.Range(-4.f, 4.f), r.Range(-4.f, 4.f), r.Range(-4.f, 4.f)), eng::ForceMode::VelocityChange);
        world().Destroy(o, kPartsLast);
    }
    for (int stage : {0, 1})
        if (eng::GameObject* e = DamageEffect(*gameObject(), stage)) e->SetActive(false);
    GameManager* gm = GameManager::Instance();
    gm->AddExp(kBoomExp);
    gm->GetMessNow("Destroy Enemy Veh");
}

void TankEnemyCtrl::FitPlayer(float) {
    if (!_groundPosMove.alive() || !_groundPosMove->target.alive()) return;
    const float d = glm::distance(transform().position(), _groundPosMove->target->transform().position());
    // Both ends count: with the default 3 to 5, a target at 4 is fired on and one at 2 is too
    // close.
    if (fitArea.x <= d && d <= fitArea.y) StartCoroutine(Shot());
}

eng::Task TankEnemyCtrl::Shot() {
    // A call during a running shot is dropped, not queued. With the defaults the cannon fires two
    // seconds after the start: one of waiting, one of turning.
    if (isFitPlayer) co_return;
    isFitPlayer = true;
    co_await eng::Wait(fitFrequency);
    Gamemanager* gm = Gamemanager::Instance();
    if (horPaoKou.alive() && gm->player.alive())
        PosSwich::RotationAt(horPaoKou->transform(), gm->player->transform().position(), horzontalRotateTime);
    co_await eng::Wait(horzontalRotateTime);
    // HP is tested after the waits, as the tank may have been wrecked meanwhile; the flag is still
    // reset below.
    if (eng::Transform* muzzle = transform().Find(kMuzzle); muzzle && HP > 0) {
        AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::坦克开炮, 2);
        // Off and on again restarts the effect, which an object already active would not do.
        muzzle->gameObject()->SetActive(false);
        muzzle->gameObject()->SetActive(true);
        GameManager::Instance()->BloodChange(1);
        if (gm->player.alive())
            if (eng::Transform* crack = gm->player->transform().Find("FX_GroundCrack_Blast_01")) {
                crack->gameObject()->SetActive(false);
                crack->gameObject()->SetActive(true);
            }
        const float said = eng::Rand().Range(fitDamageArea.x, fitDamageArea.y);
        eng::Log::Debug("坦克对玩家发动一次攻击,攻击伤害为" + std::to_string(int(std::lround(said))));
    }
    isFitPlayer = false;
}

} // namespace Modularity
