/*
 * Passes a soldier's status on to his animator and ties his object's life to being enabled.
 * ChangeAnimator turns a status into one parameter, and the setters do nothing when there is no
 * animator. Disabling the component takes him out of his squad and then destroys the object, so he
 * can't be hidden for later use.
 */
#include "game/freemode/world/SoldierEnemyAnimCtrl.h"

#include "engine/core/World.h"
#include "game/freemode/world/BornEnemyGroup.h"
#include "game/freemode/world/TrafficSystem_3.h"

HC_REGISTER(Modularity::SoldierEnemyAnimCtrl, Modularity::BaseAnimatorCtrl)

namespace Modularity {

void SoldierEnemyAnimCtrl::Describe(eng::TypeBuilder<SoldierEnemyAnimCtrl>& t) {
    t.field("bornEnemyGroup", &SoldierEnemyAnimCtrl::bornEnemyGroup).field("bornEnemyGroupT", &SoldierEnemyAnimCtrl::bornEnemyGroupT);
    t.op("DesThis", &SoldierEnemyAnimCtrl::DesThis);
}

void SoldierEnemyAnimCtrl::ChangeAnimator(EnemyStatusType status, int specalIndex) {
    enemyStatusType = status;
    switch (status) {
    // The argument's type picks the overload: 0.f reaches SetFloat, while an int such as
    // specalIndex reaches SetInteger.
    case EnemyStatusType::IDLE: SetAnimtorParametar("MoveSpeed", 0.f); break;
    case EnemyStatusType::WALK: SetAnimtorParametar("MoveSpeed", 1.f); break;
    case EnemyStatusType::RUN: SetAnimtorParametar("MoveSpeed", 2.f); break;
    case EnemyStatusType::ATTACK:
    // Both statuses write AttackType and leave MoveSpeed as it was; likewise, the movement
    // statuses don't reset AttackType, so an attack ends only by a call with index 0.
    case EnemyStatusType::DIE: SetAnimtorParametar("AttackType", specalIndex); break;
    default: break;
    }
}

void SoldierEnemyAnimCtrl::SetAnimtorParametar(const std::string& name, int value) {
    if (eng::Animator* a = Anim()) a->SetInteger(name, value);
}
void SoldierEnemyAnimCtrl::SetAnimtorParametar(const std::string& name, float value) {
    if (eng::Animator* a = Anim()) a->SetFloat(name, value);
}
void SoldierEnemyAnimCtrl::SetAnimtorParametar(const std::string& name, bool value) {
    if (eng::Animator* a = Anim()) a->SetBool(name, value);
}
void SoldierEnemyAnimCtrl::SetAnimtorTrigger(const std::string& name) {
    if (eng::Animator* a = Anim()) a->SetTrigger(name);
}

void SoldierEnemyAnimCtrl::OnDisable() {
    if (bornEnemyGroup.alive()) bornEnemyGroup->Leave(gameObject());
    DesThis();
}

void SoldierEnemyAnimCtrl::BornInit(BornEnemyGroup* group) { bornEnemyGroup = group; }
void SoldierEnemyAnimCtrl::BornInit(::TrafficSystem_3* source) { bornEnemyGroupT = source; }

void SoldierEnemyAnimCtrl::DesThis() {
    // OnDisable may run as part of a destruction already under way, which must not be asked for
    // again.
    if (!gameObject()->isDestroying()) world().Destroy(gameObject());
}

} // namespace Modularity
