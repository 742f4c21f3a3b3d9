/*
 * Runs a foot soldier's health and shooting. Blows arrive through BeAttack or BeAttackCar, lower
 * HP, and end in the health bar or in Die. FitPlayer checks the distance to the target held by
 * _groundPosMove and sets the attack animation; the damage then comes either from the timed Shot
 * coroutine or, with fitWithAnim set, from FitCallBack. Both ways meet in HitPlayer. The squad or
 * spawner that owns the soldier is set through SetInfo and told when he leaves.
 */
#include "game/freemode/world/SliodeEnemyCtrl.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/FreemodeMessages.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/world/BornEnemyGroup.h"
#include "game/freemode/world/BornEnemySystem.h"
#include "game/freemode/world/CityEnemies.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/SoldierEnemyAnimCtrl.h"

HC_REGISTER(Modularity::SliodeEnemyCtrl, Modularity::BaseEnemy)

namespace Modularity {

void SliodeEnemyCtrl::Describe(eng::TypeBuilder<SliodeEnemyCtrl>& t) {
    t.field("_groundPosMove", &SliodeEnemyCtrl::_groundPosMove).field("_soldierEnemyAnimCtrl", &SliodeEnemyCtrl::_soldierEnemyAnimCtrl);
    t.field("defaultHp", &SliodeEnemyCtrl::defaultHp).field("_bloodScale", &SliodeEnemyCtrl::_bloodScale);
    t.field("_bloodhideTime", &SliodeEnemyCtrl::_bloodhideTime).field("_bloodInvokeTime", &SliodeEnemyCtrl::_bloodInvokeTime);
    t.field("_bloodLoseTime", &SliodeEnemyCtrl::_bloodLoseTime).field("_bloodDoMoving", &SliodeEnemyCtrl::_bloodDoMoving);
    t.field("fitArea", &SliodeEnemyCtrl::fitArea).field("fitDamageArea", &SliodeEnemyCtrl::fitDamageArea);
    t.field("fitFrequency", &SliodeEnemyCtrl::fitFrequency).field("fitWithAnim", &SliodeEnemyCtrl::fitWithAnim);
    t.field("fitCtrl", &SliodeEnemyCtrl::fitCtrl).field("fitType", &SliodeEnemyCtrl::fitType);
    t.field("isFitPlayer", &SliodeEnemyCtrl::isFitPlayer).field("bornEnemyGroup", &SliodeEnemyCtrl::bornEnemyGroup);
    t.field("bornEnemySystem", &SliodeEnemyCtrl::bornEnemySystem);
    t.op(Msg::BeAttack, &SliodeEnemyCtrl::BeAttack).op(Msg::BeAttackCar, &SliodeEnemyCtrl::BeAttackCar);
    t.op(Msg::FitCallBack, &SliodeEnemyCtrl::FitCallBack).op("FitPlayer", &SliodeEnemyCtrl::FitPlayer);
}

void SliodeEnemyCtrl::SetInfo(BornEnemyGroup* group) { bornEnemyGroup = group; }
void SliodeEnemyCtrl::SetInfo(BornEnemySystem* system) { bornEnemySystem = system; }

void SliodeEnemyCtrl::OnEnable() {
    // Whatever HP holds at this moment counts as a full bar until the next enable.
    defaultHp = HP;
    _groundPosMove = gameObject()->GetComponent<GroundPosMove>();
    _soldierEnemyAnimCtrl = gameObject()->GetComponent<SoldierEnemyAnimCtrl>();
    if (_groundPosMove.alive()) _groundPosMove->SetSoldierDefacult(_soldierEnemyAnimCtrl.get(), this);
    HideBloodBar(hpCube.get(), _bloodScale);
    if (_soldierEnemyAnimCtrl.alive()) _soldierEnemyAnimCtrl->ChangeAnimator(EnemyStatusType::IDLE, 1);
}

void SliodeEnemyCtrl::OnDisable() {
    if (bornEnemySystem.alive()) bornEnemySystem->Leave(gameObject());
    // A shot still waiting when the soldier is disabled would otherwise leave the flag set, and
    // Shot refuses to start while it is.
    isFitPlayer = false;
    if (fitCtrl.alive()) fitCtrl->SetActive(false);
}

void SliodeEnemyCtrl::BeAttack(int idamager) {
    // A dead soldier takes no more blows, so Die can't drop its coins a second time from here.
    if (HP <= 0) return;
    // Raised before the damage is taken, so a fatal blow alerts the others as well.
    GroundPosMove::Alarm(world(), transform().position());
    HP -= idamager;
    if (HP > 0) {
        if (_groundPosMove.alive()) _groundPosMove->BeAttack();
        ShowBlood();
        return;
    }
    // An overkill would leave HP negative: 3 HP minus 10 gives -7, which is brought to 0 before
    // the bar is drawn.
    HP = 0;
    ShowBlood();
    Die();
    if (bornEnemyGroup.alive()) bornEnemyGroup->Leave(gameObject());
    if (bornEnemySystem.alive()) bornEnemySystem->Leave(gameObject());
    world().Destroy(gameObject(), kRemoveAfter);
}

void SliodeEnemyCtrl::BeAttackCar() {
    if (HP <= 0) return;
    HP -= kCarDamage;
    if (HP <= 0) {
        HP = 0;
        Die();
        // The bar is hidden at once here, without the last drain to zero that BeAttack shows.
        if (hpCube.alive()) hpCube->SetActive(false);
        return;
    }
    if (_groundPosMove.alive()) _groundPosMove->BeAttack();
    ShowBlood();
}

void SliodeEnemyCtrl::Die() {
    if (auto vars = ManagerVars::GetManagerVars(); vars && vars->res.money)
        for (int k = 0; k < 2; ++k) {
            eng::Random& r = eng::Rand();
            const float a = r.Range(-1.f, 1.f), b = r.Range(-1.f, 1.f);
            // Each coin starts 2 units up and up to 1 unit away along each of the soldier's
            // forward and right axes, so the two seldom start on one spot.
            const glm::vec3 at = transform().position() + glm::vec3(0, 2, 0) + transform().forward() * a + transform().right() * b;
            world().Instantiate(*vars->res.money, at, glm::quat(1, 0, 0, 0));
        }
    if (_soldierEnemyAnimCtrl.alive()) _soldierEnemyAnimCtrl->SetAnimtorParametar("DieType", 1);
    BaseEnemy::Die();
}

// ---- the health bar -------------------------------------------------------------------------------------

void SliodeEnemyCtrl::ShowBlood() {
    // The bar takes a percentage: 4 HP of 10 gives 40. A defaultHp of 0 gives an empty bar instead
    // of a division by zero.
    ShowBloodBar(*this, hpCube.get(), defaultHp > 0 ? float(HP) / float(defaultHp) * 100.f : 0.f,
                 {_bloodScale, _bloodhideTime, _bloodInvokeTime, _bloodLoseTime, _bloodDoMoving, bloodHide_});
}

// ---- shooting -----------------------------------------------------------------------------------------------

void SliodeEnemyCtrl::FitPlayer(float speed) {
    if (!_groundPosMove.alive() || !_groundPosMove->target.alive()) return;
    const float d = glm::distance(transform().position(), _groundPosMove->target->transform().position());
    auto* anim = _soldierEnemyAnimCtrl.get();
    // Both ends of the band count. With fitArea (3, 5) he attacks at 3, 4 or 5 units, but at 2 or
    // 6 the attack type goes back to 0.
    if (fitArea.x <= d && d <= fitArea.y) {
        if (anim) anim->ChangeAnimator(EnemyStatusType::ATTACK, speed != 0 ? 3 : fitType);
        // With fitWithAnim set no timer starts, since the animation's callback deals the hit;
        // doing both would hurt the hero twice.
        if (!fitWithAnim) StartCoroutine(Shot());
    } else if (anim) {
        anim->ChangeAnimator(EnemyStatusType::ATTACK, 0);
    }
}

eng::Task SliodeEnemyCtrl::Shot() {
    // FitPlayer may be called again while a shot is waiting; this keeps one shot in flight at a
    // time, so hits come at least fitFrequency seconds apart.
    if (isFitPlayer) co_return;
    isFitPlayer = true;
    AimAtHero(fitCtrl.get());
    co_await eng::Wait(fitFrequency);
    HitPlayer();
    isFitPlayer = false;
    if (fitCtrl.alive()) fitCtrl->SetActive(false);
}

void SliodeEnemyCtrl::FitCallBack() {
    if (fitWithAnim) HitPlayer();
}

void SliodeEnemyCtrl::HitPlayer() {
    GroundPosMove::Alarm(world(), transform().position()); // the shot heard round about
    if (_groundPosMove.alive() && _groundPosMove->target.alive()) {
        glm::vec3 at = _groundPosMove->target->transform().position();
        // Aiming at his own height turns the soldier without tipping him up or down. The distance
        // test below skips a hero straight above or below, who would leave no direction to face.
        at.y = transform().position().y;
        if (glm::distance(at, transform().position()) > 1e-3f) transform().LookAt(at);
    }
    GameManager::Instance()->BloodChange(Damage(fitDamageArea, eng::Rand().Range(0.f, 1.f)));
    AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::普通敌人攻击, 1);
}

int SliodeEnemyCtrl::Damage(const glm::vec2& range, float draw01) {
    // draw01 runs from 0 to 1 across the range: for (5, 10), 0 gives 5, 1 gives 10, and 0.5 gives
    // 7.5, which lround takes to 8.
    return int(std::lround(range.x + (range.y - range.x) * draw01));
}

} // namespace Modularity
