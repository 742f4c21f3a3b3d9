/*
 * Turns the strong hero's buttons, animation events and trigger contacts into blows, carrying,
 * throwing, car use and skills. Button handlers mostly just set animator values, while OnFit,
 * OnPick and Throw do the actual work. A blow tries an enemy, then a car, then a building, and
 * fitType decides its reach. While Gamemanager's wuDiTime is on, Update also strikes whatever the
 * hero runs into, once per touch.
 */
#include "game/freemode/heroes/HulkEventCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkinnedMesh.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/control/DrivableCar.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraRig.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/ManagerVars.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/heroes/CarSeat.h"
#include "game/freemode/heroes/FreeCamera.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/HoldObject.h"
#include "game/freemode/heroes/HulkAnimCtrl.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"
#include "game/freemode/heroes/PosSwich.h"
#include "game/freemode/world/CarCtrl.h"
#include "game/core/Messages.h"
#include "game/ui/HitImpact.h"

HC_REGISTER(Modularity::HulkEventCtrl, eng::Component)

namespace Modularity {

using AudioSpace::SoundType;

// ---- the strong hero ---------------------------------------------------------------------------------------

void HulkEventCtrl::Describe(eng::TypeBuilder<HulkEventCtrl>& t) {
    t.field("mainUITrans", &HulkEventCtrl::mainUITrans).field("cameraDriveTrans", &HulkEventCtrl::cameraDriveTrans);
    t.field("fitType", &HulkEventCtrl::fitType).field("fitIndex", &HulkEventCtrl::fitIndex);
    t.field("isNextFit", &HulkEventCtrl::isNextFit).field("isFit", &HulkEventCtrl::isFit);
    t.field("attackIdamage", &HulkEventCtrl::attackIdamage).field("hulkAnimCtrl", &HulkEventCtrl::hulkAnimCtrl);
    t.field("enemy", &HulkEventCtrl::enemy).field("car", &HulkEventCtrl::car);
    t.field("fireFX", &HulkEventCtrl::fireFX).field("lightFX", &HulkEventCtrl::lightFX);
    t.field("meshRenderer", &HulkEventCtrl::meshRenderer).field("holdObject", &HulkEventCtrl::holdObject);
    t.field("catchTargetPos", &HulkEventCtrl::catchTargetPos).field("catchTargetTime", &HulkEventCtrl::catchTargetTime);
    t.op("OnFitClick", &HulkEventCtrl::OnFitClick).op("OnFit", &HulkEventCtrl::OnFit);
    t.op("FitEnd", &HulkEventCtrl::FitEnd).op("ExcitFit", &HulkEventCtrl::ExcitFit);
    t.op("IdleChange", &HulkEventCtrl::IdleChange).op("OnCatchBtnClick", &HulkEventCtrl::OnCatchBtnClick);
    t.op("OnPick", &HulkEventCtrl::OnPick).op("OnThrowBtnClick", &HulkEventCtrl::OnThrowBtnClick);
    t.op("Throw", &HulkEventCtrl::Throw).op("OnDriveBtnClick", &HulkEventCtrl::OnDriveBtnClick);
    t.op("OnDriveExcitBtnClick", &HulkEventCtrl::OnDriveExcitBtnClick).op("OnWuDiBtnClick", &HulkEventCtrl::OnWuDiBtnClick);
    t.op("OnLayZerClick", &HulkEventCtrl::OnLayZerClick).op("OnFitGroundClick", &HulkEventCtrl::OnFitGroundClick);
    t.op("OnDarkHoleClick", &HulkEventCtrl::OnDarkHoleClick);
}

void HulkEventCtrl::Start() {
    hulkAnimCtrl = gameObject()->GetComponent<HulkAnimCtrl>();
    const auto vars = ManagerVars::GetManagerVars();
    const auto& info = vars->playerInfo;
    // The chosen texture goes both to the skinned mesh under "default040" and to meshRenderer;
    // with none chosen, both keep their own.
    if (info.nowUseMarital) {
        if (eng::Transform* mesh = transform().Find("default040"))
            if (auto* skin = mesh->gameObject()->GetComponent<eng::SkinnedMeshRenderer>())
                skin->material().mainTexture = info.nowUseMarital.ptr;
        if (meshRenderer.alive()) meshRenderer->texture = info.nowUseMarital;
    }
    if (eng::GameObject* role = world().Find("RoleRole"))
        if (auto* img = role->GetComponent<eng::ui::Image>(); img && info.nowUseRole) img->sprite = info.nowUseRole;
    // Tells whether the texture in use is that of entry k. The size is tested first, so a list
    // with fewer entries simply gives false.
    auto skinIs = [&](size_t k) {
        return info.skinInfos.size() > k && info.nowUseMarital &&
               info.nowUseMarital.get() == info.skinInfos[k].spriteMaritalTexture.get();
    };
    // Effects belong to a skin by its position in skinInfos: entry 1 turns on fireFX, entry 3
    // lightFX. Nothing here turns them off.
    for (auto& fx : fireFX)
        if (fx.alive() && skinIs(1)) fx->SetActive(true);
    for (auto& fx : lightFX)
        if (fx.alive() && skinIs(3)) fx->SetActive(true);
}

void HulkEventCtrl::Update() {
    DashContacts();
    // Carrying takes precedence and gives 1; otherwise 0 when the enemy last struck is nearer than
    // 2 units, and 2 when it is not.
    float idle = 2;
    if (fitType == FitType::持有道具) idle = 1;
    else if (enemy.alive() && glm::distance(enemy->transform().position(), transform().position()) < 2.f) idle = 0;
    IdleChange(idle);
}

void HulkEventCtrl::IdleChange(float idleType) {
    if (hulkAnimCtrl.alive()) hulkAnimCtrl->SetAnim("IdleType", idleType);
}

// ---- combo --------------------------------------------------------------------------------------------------

void HulkEventCtrl::OnFitClick() {
    if (!hulkAnimCtrl.alive()) return;
    HulkAnimCtrl& a = *hulkAnimCtrl;
    switch (fitType) {
    // Marks the carried object as striking; FitEnd takes the mark away again.
    case FitType::持有道具:
        a.SetAnim("FitType", 2);
        if (holdObject.alive() && holdObject->HasGrabable.alive())
            if (auto* tag = holdObject->HasGrabable->GetComponent<ArticalTag>()) tag->isFit = true;
        break;
    case FitType::出拳: a.SetAnim("FitType", 1); break;
    case FitType::出脚: a.SetAnim("FitType", 3); break;
    }
    // Restarting the count prolongs a ComboWindow that is already running, so a further click
    // needs no second coroutine.
    isFit = 0;
    fitIndex += 1;
    a.SetAnim("FitIndex", 3);
    if (!isNextFit) StartCoroutine(ComboWindow());
}

eng::Task HulkEventCtrl::ComboWindow() {
    isNextFit = true;
    // Five steps of 0.2 seconds without a click end the combo. A click at 0.7 seconds sets the
    // count back to 0, the steps at 0.8 to 1.6 bring it to 5, and the window closes at 1.6.
    while (isFit < 5) {
        co_await eng::Wait(0.2f);
        isFit += 1;
    }
    isFit = 0;
    if (hulkAnimCtrl.alive()) {
        hulkAnimCtrl->SetAnim("FitType", 0);
        hulkAnimCtrl->SetAnim("FitIndex", 0);
        hulkAnimCtrl->SetAnim("BeAttack", false);
    }
    // Cleared after the animator is back at rest; from here on the next click opens a new window.
    isNextFit = false;
}

// The blow lands here and not in OnFitClick, which only chooses the animation.
void HulkEventCtrl::OnFit() {
    AttackEnemy();
    eng::Log::Debug("玩家发动一次攻击");
}

// Strikes the first listed enemy within reach and stops, so one blow hits one target. The list is
// ordered nearest first by Gamemanager's half-second pass. Only when no enemy is in reach does the
// blow go on to AttackCar.
void HulkEventCtrl::AttackEnemy() {
    Gamemanager* gm = Gamemanager::Instance();
    const float reach = fitType == FitType::持有道具 ? kEnemyReachHolding : kEnemyReach;
    const glm::vec3 me = transform().position();
    for (auto& e : gm->enemyList) {
        if (!e.alive() || glm::distance(me, e->transform().position()) > reach) continue;
        AudioManager::Instance()->AudioPlayerEffect(SoundType::攻击, 1);
        enemy = e;
        PosSwich::RotationAt(transform(), e->transform().position(), 0.2f);
        e->SendMessage(Msg::BeAttack, attackIdamage);
        if (e.alive()) HitImpact::Landed(*e, attackIdamage, fitType == FitType::持有道具 ? BlowKind::Heavy : fitType == FitType::出脚 ? BlowKind::Kick : BlowKind::Punch, me);
        return;
    }
    AttackCar();
}

void HulkEventCtrl::AttackCar() {
    const float reach = fitType == FitType::持有道具 ? kCarReachHolding : kCarReach;
    // Only the front car of the list is considered; if it is missing or too far, the blow passes
    // on to a building.
    eng::GameObject* nearest = Gamemanager::Instance()->GetCar();
    if (!nearest || glm::distance(transform().position(), nearest->transform().position()) > reach) {
        AttackBuilding();
        return;
    }
    car = nearest;
    PosSwich::RotationAt(transform(), nearest->transform().position(), 0.2f);
    nearest->SendMessage(Msg::BeAttack, attackIdamage);
    AudioManager::Instance()->AudioPlayerEffect(SoundType::攻击, 1);
}

namespace {
// The breakable building a collider's object is part of, or null.
eng::GameObject* Breakable(eng::GameObject* o) {
    // Climbs from the collider's object to the root. The "DesGroup" test comes before the tag test
    // and ends the climb, so a piece under DesGroup under a tagged building gives null, while a
    // wall directly under that building gives the building.
    for (; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
        if (o->name() == "DesGroup") return nullptr; // its pieces are rubble, not the building
        if (o->CompareTag("BuildingCanBroken")) return o;
    }
    return nullptr;
}
} // namespace

void HulkEventCtrl::AttackBuilding() {
    // A wall within reach of the fists (its face, not its middle: a building is broad).
    const float reach = fitType == FitType::持有道具 ? kBuildingReachHolding : kBuildingReach;
    const glm::vec3 chest = transform().position() + glm::vec3(0, kDashTouchHeight, 0);
    // The mask takes in every layer but the hero's, so his own colliders are not found.
    for (eng::Collider* c : eng::Physics::OverlapSphere(chest, reach, ~(1u << PlayerMoveCtrl::kHeroLayer))) {
        eng::GameObject* b = Breakable(c->gameObject());
        if (!b) continue;
        b->SendMessage(Msg::Broken);
        AudioManager::Instance()->AudioPlayerEffect(SoundType::攻击, 1);
        // Stops after the first breakable found, so a building with several colliders in reach is
        // told only once per blow.
        return;
    }
}

// Ends one swing, not the combo: the animator goes back to rest, but isNextFit stays set until
// ComboWindow runs out.
void HulkEventCtrl::FitEnd(int) {
    if (holdObject.alive() && holdObject->HasGrabable.alive())
        if (auto* tag = holdObject->HasGrabable->GetComponent<ArticalTag>()) tag->isFit = false;
    if (isNextFit && hulkAnimCtrl.alive()) {
        hulkAnimCtrl->SetAnim("FitType", 0);
        hulkAnimCtrl->SetAnim("FitIndex", 0);
    }
}

// ---- carrying -----------------------------------------------------------------------------------------------

void HulkEventCtrl::OnCatchBtnClick() {
    // Only starts the animation; the object is taken in OnPick. The throw button leaves the
    // release to Throw in the same way.
    if (hulkAnimCtrl.alive()) hulkAnimCtrl->SetAnim("Pick");
}

void HulkEventCtrl::OnThrowBtnClick() {
    if (hulkAnimCtrl.alive()) hulkAnimCtrl->SetAnim("PickDown");
}

void HulkEventCtrl::OnPick() {
    eng::GameObject* o = holdObject.alive() ? holdObject->Take() : nullptr;
    if (!o) return; // nothing came into the hands: he does not carry
    fitType = FitType::持有道具;
    ArticalTag* tag = o->GetComponent<ArticalTag>();
    if (tag) {
        // HoldObject ignores anything not grabable, so the carried object cannot be noticed again
        // as something in reach.
        tag->isGrabable = false;
        // The parent has to be told now, because SetParent below puts the hand in its place.
        if (tag->articalType == ArticlesType::坦克炮口 && o->transform().parent())
            o->transform().parent()->gameObject()->SendMessage(Msg::BeAttackTerminates);
    }
    // Without a hand to attach to, the object counts as held but stays where it is.
    if (!catchTargetPos.alive()) return;
    // Carried, it is a ghost in the hand: no body pushing against the hero.
    if (auto* body = o->GetComponent<eng::Rigidbody>()) body->SetConstraints(126), body->SetVelocity({0, 0, 0});
    for (auto* c : o->GetComponents<eng::Collider>()) c->SetTrigger(true);
    o->transform().SetParent(&catchTargetPos->transform(), true);
    const glm::vec3 off = tag ? tag->catchPosOff : glm::vec3(0.f);
    // The tween may finish after the object is gone, so the callback holds a reference it can
    // test, not the raw pointer.
    eng::Ref<eng::GameObject> held(o);
    eng::Tweens::LocalMove(o->transform(), off, catchTargetTime).SetEase(eng::Ease::Linear).OnComplete([held] {
        if (!held.alive()) return;
        if (auto* t = held->GetComponent<ArticalTag>()) t->InitPos();
    });
}

void HulkEventCtrl::Throw() {
    // Set before the checks, so he goes back to punching even when there was nothing to throw.
    fitType = FitType::出拳;
    eng::Log::Debug("扔掉物体");
    if (!holdObject.alive()) return;
    eng::Ref<eng::GameObject> thrown = holdObject->Release();
    if (!thrown.alive()) return;
    eng::GameObject* o = thrown.get();
    // Detached from the hand first, or it would go on following the hero's arm.
    o->transform().SetParent(nullptr, true);
    for (auto* c : o->GetComponents<eng::Collider>()) c->SetTrigger(true);
    // Marks it as striking in flight, as OnFitClick does for a swing.
    if (auto* tag = o->GetComponent<ArticalTag>()) tag->isFit = true;
    const eng::Transform& me = transform();
    const glm::vec3 chest = me.position() + glm::vec3(0, 1, 0), way = me.forward();
    auto* body = o->GetComponent<eng::Rigidbody>();
    // The speed it leaves the hands with: the throw's push over one physics step.
    const float speed = body ? kThrowPush * world().time().fixedDeltaTime / std::max(body->mass(), 1e-3f) : 0.f;
    // It leaves the hands where there is room for it, short of a wall, and stops being a ghost (which
    // lets it out past the hero) before it would fly into one.
    float room = kThrowReach + speed * kThrowGhostTime;
    eng::RaycastHit wall;
    // The ray is longer than the flight by kThrowRoom, so a wall counts as soon as that margin
    // would touch it. Room is then the wall's distance less the margin, never below zero.
    if (eng::Physics::Raycast(chest, way, wall, room + kThrowRoom, ~(1u << PlayerMoveCtrl::kHeroLayer)))
        room = std::max(0.f, wall.distance - kThrowRoom);
    const float release = std::min(kThrowReach, room);
    // Time to cover the rest of the room. With a wall 3 away, a margin of 0.5, a reach of 1 and a
    // speed of 10, room is 2.5, release is at 1 and the ghost lasts 0.15 seconds, unless
    // kThrowGhostTime is shorter. A wall closer than the reach gives 0. At speed zero the full
    // time is used, which avoids dividing by zero.
    const float ghost = speed > 0 ? std::min((room - release) / speed, kThrowGhostTime) : kThrowGhostTime;
    o->transform().SetPosition(chest + way * release);
    auto solid = [thrown] {
        if (thrown.alive())
            for (auto* c : thrown->GetComponents<eng::Collider>()) c->SetTrigger(false);
    };
    // The tween's completion serves as the timer that makes the colliders solid; with no ghost
    // time left they become solid at once.
    if (ghost > 0) eng::Tweens::Scale(o->transform(), 1.f, ghost).OnComplete(solid);
    else solid();
    // Counted from the longest possible ghost time, so the object has at least 1.2 seconds as a
    // solid body before it goes.
    world().Destroy(o, kThrowGhostTime + 1.2f);
    if (body) {
        // The constraints set in OnPick are lifted before the push. The upward 500 is not part of
        // speed, which covers only the push along the hero's forward axis.
        body->SetConstraints(0);
        body->SetUseGravity(true);
        body->AddForce(kThrowPush * way + glm::vec3(0, 500, 0));
    }
}

// ---- cars -----------------------------------------------------------------------------------------------------

void HulkEventCtrl::SetCarPrompt(bool on) { CarSeat::SetPrompt(mainUITrans.get(), on); }

void HulkEventCtrl::OnTriggerEnter(eng::Collider& other) {
    if (CarSeat::AtDoor(other)) SetCarPrompt(true);
    // Trigger contacts share dashTouching_ with DashContacts, so something met both ways in one
    // touch is struck once.
    if (Gamemanager::Instance()->wuDiTime) DashInto(other.gameObject());
}

namespace {
// What a blow on a collider's object strikes: the enemy or car it is part of (a car's door or parts
// count for the car), or null.
eng::GameObject* Struck(eng::GameObject* o) {
    // Climbs to the nearest object tagged "Enemy" or "Car". If that object is itself named "Door",
    // its parent is struck instead, so a handle under a tagged door leads to the car the door
    // hangs on.
    while (o && !o->CompareTag("Enemy") && !o->CompareTag("Car"))
        o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr;
    if (o && o->name() == "Door" && o->transform().parent()) o = o->transform().parent()->gameObject();
    return o;
}
// What the dash strikes by touching a collider: a breakable building, or an enemy or car.
eng::GameObject* DashTarget(eng::GameObject* o) {
    // A breakable building wins over an enemy or car further up or down the same chain of parents.
    eng::GameObject* building = Breakable(o);
    return building ? building : Struck(o);
}
} // namespace

void HulkEventCtrl::DashInto(eng::GameObject* o) {
    eng::GameObject* hit = DashTarget(o);
    if (!hit) return;
    for (auto& t : dashTouching_)
        if (t.get() == hit) return; // one blow a touch
    // Remembered for as long as the touch lasts; DashContacts rebuilds this list on every update.
    dashTouching_.emplace_back(hit);
    if (hit->CompareTag("BuildingCanBroken")) hit->SendMessage(Msg::Broken);
    else hit->SendMessage(Msg::BeAttack.Optional(), kDashDamage);
}

void HulkEventCtrl::DashContacts() {
    // The hero's capsule raises no contacts with solid bodies: what he runs into is looked for around him.
    std::vector<eng::Ref<eng::GameObject>> was;
    // Takes over the last update's touches and leaves the current list empty. What is no longer
    // near drops out and can be struck again, and when the dash is off everything is forgotten.
    was.swap(dashTouching_);
    if (!Gamemanager::Instance()->wuDiTime) return;
    std::vector<eng::GameObject*> now;
    const glm::vec3 centre = transform().position() + glm::vec3(0, kDashTouchHeight, 0);
    for (eng::Collider* c : eng::Physics::OverlapSphere(centre, kDashTouchRadius, ~(1u << PlayerMoveCtrl::kHeroLayer)))
        if (eng::GameObject* hit = DashTarget(c->gameObject())) now.push_back(hit);
    // Something already touched is carried over without a blow, and only new contacts reach
    // DashInto. A car touched for three updates is struck in the first; after one update apart,
    // the next touch strikes it again.
    for (eng::GameObject* hit : now) {
        bool touching = false;
        for (auto& w : was) touching |= w.get() == hit;
        if (touching) dashTouching_.emplace_back(hit);
        else DashInto(hit);
    }
}

void HulkEventCtrl::OnTriggerExit(eng::Collider& other) {
    if (CarSeat::LeftDoor(other)) SetCarPrompt(false);
}

// What GetIn returns is kept so that OnDriveExcitBtnClick can hand the same object to GetOut.
void HulkEventCtrl::OnDriveBtnClick() { driven_ = CarSeat::GetIn(*gameObject(), cameraDriveTrans.get(), mainUITrans.get()); }

void HulkEventCtrl::OnDriveExcitBtnClick() {
    CarSeat::GetOut(*gameObject(), cameraDriveTrans.get(), driven_.get());
    // Forgotten after getting out, so a second press does not pass the old car again.
    driven_ = nullptr;
}

// ---- skill buttons -----------------------------------------------------------------------------------------------

void HulkEventCtrl::OnWuDiBtnClick() {
    // The skill buttons are passed to the PlayerSkillCtrlBase on the same object; a hero without
    // one ignores the press.
    if (auto* s = gameObject()->GetComponent<PlayerSkillCtrlBase>()) s->OnWuDiBtnClick();
}
void HulkEventCtrl::OnLayZerClick() {
    if (auto* s = gameObject()->GetComponent<PlayerSkillCtrlBase>()) s->OnLayZerClick();
}
void HulkEventCtrl::OnFitGroundClick() {
    if (auto* s = gameObject()->GetComponent<PlayerSkillCtrlBase>()) s->OnFitGroundClick();
}
void HulkEventCtrl::OnDarkHoleClick() {
    // This button calls InitDarkHole directly, where the other three call the skill method of
    // their own name.
    if (auto* s = gameObject()->GetComponent<PlayerSkillCtrlBase>()) s->InitDarkHole();
}

} // namespace Modularity
