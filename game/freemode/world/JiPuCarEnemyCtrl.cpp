/*
 * Runs the jeep's health and gun, while GroundPosMove on the same object does the driving. On
 * enabling it registers itself with that mover, whose decision loop then calls FitPlayer to turn,
 * check the range and start Shot. Damage goes the other way: BeAttack lowers HP, updates the bar
 * and passes the hit on to the mover. isFitPlayer is the gate that keeps shots from overlapping.
 */
#include "game/freemode/world/JiPuCarEnemyCtrl.h"

#include "engine/core/World.h"
#include "engine/core/base/Random.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/PosSwich.h"
#include "game/freemode/world/BornEnemySystem.h"
#include "game/freemode/world/CityEnemies.h"
#include "game/freemode/world/GroundPosMove.h"
#include "game/freemode/world/SliodeEnemyCtrl.h"

HC_REGISTER(Modularity::JiPuCarEnemyCtrl, Modularity::BaseEnemy)

namespace Modularity {

void JiPuCarEnemyCtrl::Describe(eng::TypeBuilder<JiPuCarEnemyCtrl>& t) {
    t.field("_groundPosMove", &JiPuCarEnemyCtrl::_groundPosMove).field("defaultHp", &JiPuCarEnemyCtrl::defaultHp);
    t.field("_bloodScale", &JiPuCarEnemyCtrl::_bloodScale).field("_bloodhideTime", &JiPuCarEnemyCtrl::_bloodhideTime);
    t.field("_bloodInvokeTime", &JiPuCarEnemyCtrl::_bloodInvokeTime).field("_bloodLoseTime", &JiPuCarEnemyCtrl::_bloodLoseTime);
    t.field("_bloodDoMoving", &JiPuCarEnemyCtrl::_bloodDoMoving).field("fitArea", &JiPuCarEnemyCtrl::fitArea);
    t.field("fitDamageArea", &JiPuCarEnemyCtrl::fitDamageArea).field("fitFrequency", &JiPuCarEnemyCtrl::fitFrequency);
    t.field("fitCtrl", &JiPuCarEnemyCtrl::fitCtrl).field("isFitPlayer", &JiPuCarEnemyCtrl::isFitPlayer);
    t.field("bornEnemySystem", &JiPuCarEnemyCtrl::bornEnemySystem);
    t.op(Msg::BeAttack, &JiPuCarEnemyCtrl::BeAttack).op("FitPlayer", &JiPuCarEnemyCtrl::FitPlayer);
}

void JiPuCarEnemyCtrl::OnEnable() {
    _groundPosMove = gameObject()->GetComponent<GroundPosMove>();
    if (_groundPosMove.alive()) _groundPosMove->SetJiPuCarDefacult(this);
    // Whatever HP holds now becomes the full mark for the bar, so HP has to be set before the jeep
    // is enabled.
    defaultHp = HP;
    HideBloodBar(hpCube.get(), _bloodScale);
}

void JiPuCarEnemyCtrl::OnDisable() {
    // A flag left set by an unfinished shot would make Shot return at once when the jeep is used
    // again.
    isFitPlayer = false;
    if (fitCtrl.alive()) fitCtrl->SetActive(false);
    LeaveWhenHidden(*this, bornEnemySystem.get(), kRemoveAfter);
}

void JiPuCarEnemyCtrl::BeAttack(int idamager) {
    // A wreck takes no more hits, so Die runs once. With 30 HP a hit of 50 gives -20, which is set
    // to 0 before the bar is drawn.
    if (HP <= 0) return;
    HP -= idamager;
    DamageStages(*gameObject(), HP, defaultHp);
    if (HP <= 0) {
        HP = 0;
        ShowBlood();
        Die();
        return;
    }
    if (_groundPosMove.alive()) _groundPosMove->BeAttack();
    ShowBlood();
}

void JiPuCarEnemyCtrl::ShowBlood() {
    // The bar takes a percentage: 75 of 150 gives 50. The casts avoid integer division, and a zero
    // defaultHp gives 0.
    ShowBloodBar(*this, hpCube.get(), HP > 0 && defaultHp > 0 ? float(HP) / float(defaultHp) * 100.f : 0.f,
                 {_bloodScale, _bloodhideTime, _bloodInvokeTime, _bloodLoseTime, _bloodDoMoving, bloodHide_});
}

// Called on each decision of the mover, about every 0.2 s. The jeep turns to the hero at any
// distance, but fires only inside fitArea, both ends included. The speed argument is not used.
void JiPuCarEnemyCtrl::FitPlayer(float) {
    if (!_groundPosMove.alive() || !_groundPosMove->target.alive()) return;
    const glm::vec3 him = _groundPosMove->target->transform().position();
    PosSwich::RotationAt(transform(), him, kTurnTime);
    const float d = glm::distance(transform().position(), him);
    if (fitArea.x <= d && d <= fitArea.y) {
        StartCoroutine(Shot());
        if (isFitPlayer) AudioManager::Instance()->AudioPlayerEffect(AudioSpace::SoundType::装甲车开炮, 2);
    } else if (fitCtrl.alive()) {
        fitCtrl->SetActive(false);
    }
}

eng::Task JiPuCarEnemyCtrl::Shot() {
    // FitPlayer asks far more often than the gun fires: with fitFrequency at 1, about one call in
    // five gets past this.
    if (isFitPlayer) co_return;
    isFitPlayer = true;
    AimAtHero(fitCtrl.get());
    co_await eng::Wait(fitFrequency);
    // The damage falls due at the end of the wait, and the gate opens only after it.
    GameManager::Instance()->BloodChange(SliodeEnemyCtrl::Damage(fitDamageArea, eng::Rand().Range(0.f, 1.f)));
    isFitPlayer = false;
    if (fitCtrl.alive()) fitCtrl->SetActive(false);
}

} // namespace Modularity
