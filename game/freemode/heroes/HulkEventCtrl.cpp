#include "game/freemode/heroes/HulkEventCtrl.h"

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
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/HoldObject.h"
#include "game/freemode/heroes/HulkAnimCtrl.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"
#include "game/freemode/heroes/PosSwich.h"
#include "game/freemode/world/ParkedCar.h"
#include "game/core/Messages.h"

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
    if (info.nowUseMarital) {
        if (eng::Transform* mesh = transform().Find("default040"))
            if (auto* skin = mesh->gameObject()->GetComponent<eng::SkinnedMeshRenderer>())
                skin->material().mainTexture = info.nowUseMarital.ptr;
        if (meshRenderer.alive()) meshRenderer->texture = info.nowUseMarital;
    }
    if (eng::GameObject* role = world().Find("RoleRole"))
        if (auto* img = role->GetComponent<eng::ui::Image>(); img && info.nowUseRole) img->sprite = info.nowUseRole;
    auto skinIs = [&](size_t k) {
        return info.skinInfos.size() > k && info.nowUseMarital &&
               info.nowUseMarital.get() == info.skinInfos[k].spriteMaritalTexture.get();
    };
    for (auto& fx : fireFX)
        if (fx.alive() && skinIs(1)) fx->SetActive(true);
    for (auto& fx : lightFX)
        if (fx.alive() && skinIs(3)) fx->SetActive(true);
}

void HulkEventCtrl::Update() {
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
    case FitType::持有道具:
        a.SetAnim("FitType", 2);
        if (holdObject.alive() && holdObject->HasGrabable.alive())
            if (auto* tag = holdObject->HasGrabable->GetComponent<ArticalTag>()) tag->isFit = true;
        break;
    case FitType::出拳: a.SetAnim("FitType", 1); break;
    case FitType::出脚: a.SetAnim("FitType", 3); break;
    }
    isFit = 0;
    fitIndex += 1;
    a.SetAnim("FitIndex", 3);
    if (!isNextFit) StartCoroutine(ComboWindow());
}

eng::Task HulkEventCtrl::ComboWindow() {
    isNextFit = true;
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
    isNextFit = false;
}

void HulkEventCtrl::OnFit() {
    AttackEnemy();
    eng::Log::Debug("玩家发动一次攻击");
}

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
        return;
    }
    AttackCar();
}

void HulkEventCtrl::AttackCar() {
    const float reach = fitType == FitType::持有道具 ? kCarReachHolding : kCarReach;
    eng::GameObject* nearest = Gamemanager::Instance()->GetCar();
    if (!nearest || glm::distance(transform().position(), nearest->transform().position()) > reach) return;
    car = nearest;
    PosSwich::RotationAt(transform(), nearest->transform().position(), 0.2f);
    nearest->SendMessage(Msg::BeAttack, attackIdamage);
    AudioManager::Instance()->AudioPlayerEffect(SoundType::攻击, 1);
}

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
    if (hulkAnimCtrl.alive()) hulkAnimCtrl->SetAnim("Pick");
}

void HulkEventCtrl::OnThrowBtnClick() {
    if (hulkAnimCtrl.alive()) hulkAnimCtrl->SetAnim("PickDown");
}

void HulkEventCtrl::OnPick() {
    fitType = FitType::持有道具;
    if (!holdObject.alive() || !holdObject->BeGrabable.alive()) return;
    eng::GameObject* o = holdObject->BeGrabable.get();
    holdObject->HasGrabable = o;
    holdObject->BeGrabable = nullptr;
    ArticalTag* tag = o->GetComponent<ArticalTag>();
    if (tag) {
        tag->isGrabable = false;
        if (tag->articalType == ArticlesType::坦克炮口 && o->transform().parent())
            o->transform().parent()->gameObject()->SendMessage(Msg::BeAttackTerminates);
    }
    if (!catchTargetPos.alive()) return;
    // Carried, it is a ghost in the hand: no body pushing against the hero.
    if (auto* body = o->GetComponent<eng::Rigidbody>()) body->SetConstraints(126), body->SetVelocity({0, 0, 0});
    for (auto* c : o->GetComponents<eng::Collider>()) c->SetTrigger(true);
    o->transform().SetParent(&catchTargetPos->transform(), true);
    const glm::vec3 off = tag ? tag->catchPosOff : glm::vec3(0.f);
    eng::Ref<eng::GameObject> held(o);
    eng::Tweens::LocalMove(o->transform(), off, catchTargetTime).SetEase(eng::Ease::Linear).OnComplete([held] {
        if (!held.alive()) return;
        if (auto* t = held->GetComponent<ArticalTag>()) t->InitPos();
    });
}

void HulkEventCtrl::Throw() {
    fitType = FitType::出拳;
    eng::Log::Debug("扔掉物体");
    if (!holdObject.alive()) return;
    eng::Ref<eng::GameObject> thrown = holdObject->HasGrabable;
    holdObject->HasGrabable = nullptr;
    if (!thrown.alive()) return;
    eng::GameObject* o = thrown.get();
    o->transform().SetParent(nullptr, true);
    for (auto* c : o->GetComponents<eng::Collider>()) c->SetTrigger(true);
    if (auto* tag = o->GetComponent<ArticalTag>()) tag->isFit = true;
    eng::Tweens::Scale(o->transform(), 1.f, 0.2f).OnComplete([thrown] {
        if (!thrown.alive()) return;
        for (auto* c : thrown->GetComponents<eng::Collider>()) c->SetTrigger(false);
        thrown->world().Destroy(thrown.get(), 1.2f);
    });
    const eng::Transform& me = transform();
    o->transform().SetPosition(me.position() + me.forward() + glm::vec3(0, 1, 0));
    if (auto* body = o->GetComponent<eng::Rigidbody>()) {
        body->SetConstraints(0);
        body->SetUseGravity(true);
        body->AddForce(1500.f * me.forward() + glm::vec3(0, 500, 0));
    }
}

// ---- cars -----------------------------------------------------------------------------------------------------

void HulkEventCtrl::SetCarPrompt(bool on) {
    if (!mainUITrans.alive()) return;
    if (eng::Transform* p = mainUITrans->transform().Find("EnterDrive")) p->gameObject()->SetActive(on);
}

void HulkEventCtrl::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject* o = other.gameObject();
    Gamemanager* gm = Gamemanager::Instance();
    if (o->CompareTag("Car") && o->name() == "Door" && o->transform().parent()) {
        SetCarPrompt(true);
        gm->driveCar = o->transform().parent()->gameObject();
        gm->driveCar->SendMessage(Msg::StopCar);
    }
    if (gm->wuDiTime && (o->CompareTag("Enemy") || o->CompareTag("Car"))) {
        // a car is touched through its door trigger: the blow is the car's
        eng::GameObject* hit = o->name() == "Door" && o->transform().parent() ? o->transform().parent()->gameObject() : o;
        hit->SendMessage(Msg::BeAttack.Optional(), kDashDamage);
    }
}

void HulkEventCtrl::OnTriggerExit(eng::Collider& other) {
    eng::GameObject* o = other.gameObject();
    if (!o->CompareTag("Car") || o->name() != "Door" || !o->transform().parent()) return;
    Gamemanager* gm = Gamemanager::Instance();
    SetCarPrompt(false);
    gm->driveCar = nullptr;
    o->transform().parent()->gameObject()->SendMessage(Msg::ReStart);
}

void HulkEventCtrl::OnDriveBtnClick() {
    Gamemanager* gm = Gamemanager::Instance();
    if (!gm->driveCar.alive()) return;
    auto* seat = gm->driveCar->GetComponent<eng::DrivableCar>();
    if (!seat) return;
    if (auto* parked = gm->driveCar->GetComponent<ParkedCar>(); parked && parked->wrecked) return; // burnt out
    driven_ = gm->driveCar;
    if (cameraDriveTrans.alive()) {
        if (auto* brain = cameraDriveTrans->GetComponent<eng::CameraBrain>()) brain->SetEnabled(false);
        if (auto* follow = cameraDriveTrans->GetComponent<eng::CarFollowCamera>()) follow->SetTarget(driven_.get());
    }
    gm->isDriving = true;
    SetCarPrompt(false); // seated: the hidden hero leaves no trigger to end the prompt
    eng::Tweens::Move(transform(), seat->doorTransform().position(), 0.2f);
    seat->SetEnabled(true);
    gameObject()->SetActive(false);
}

void HulkEventCtrl::OnDriveExcitBtnClick() {
    Gamemanager* gm = Gamemanager::Instance();
    if (cameraDriveTrans.alive()) {
        if (auto* brain = cameraDriveTrans->GetComponent<eng::CameraBrain>()) brain->SetEnabled(true);
        if (auto* follow = cameraDriveTrans->GetComponent<eng::CarFollowCamera>()) follow->SetTarget(nullptr);
    }
    gm->isDriving = false;
    if (driven_.alive())
        if (auto* seat = driven_->GetComponent<eng::DrivableCar>()) {
            seat->SetEnabled(false);
            // Out by the door, standing on the road beside the car.
            glm::vec3 door = seat->doorTransform().position();
            transform().SetPosition({door.x, transform().position().y, door.z});
            eng::Tweens::Move(transform(), {door.x, 0.f, door.z}, 0.2f);
        }
    driven_ = nullptr;
    gameObject()->SetActive(true);
}

// ---- skill buttons -----------------------------------------------------------------------------------------------

void HulkEventCtrl::OnWuDiBtnClick() {
    if (auto* s = gameObject()->GetComponent<PlayerSkillCtrlBase>()) s->OnWuDiBtnClick();
}
void HulkEventCtrl::OnLayZerClick() {
    if (auto* s = gameObject()->GetComponent<PlayerSkillCtrlBase>()) s->OnLayZerClick();
}
void HulkEventCtrl::OnFitGroundClick() {
    if (auto* s = gameObject()->GetComponent<PlayerSkillCtrlBase>()) s->OnFitGroundClick();
}
void HulkEventCtrl::OnDarkHoleClick() {
    if (auto* s = gameObject()->GetComponent<PlayerSkillCtrlBase>()) s->InitDarkHole();
}

} // namespace Modularity
