/*
 * Turns messages, button clicks and door contacts into flight, driving and automatic fire for the
 * flying hero. A coroutine started on the first enabling polls for a target and passes it to the
 * skill component, the animator and the gun's muzzle. Door contacts only set a flag, from which
 * Update works out the car prompt each frame; getting in and out share the car kept in driven_.
 * The flight state itself lives in PlayerMoveCtrl, which the stick messages change and the other
 * methods consult.
 */
#include "game/freemode/heroes/IRONEventCtrl.h"

#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/Tween.h"
#include "game/freemode/FreemodeMessages.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/heroes/CarSeat.h"
#include "game/freemode/heroes/FlyBord.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/IRONAnimCtrl.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"
#include "game/freemode/heroes/PosSwich.h"

HC_REGISTER(Modularity::IRONEventCtrl, eng::Component)

namespace Modularity {

void IRONEventCtrl::Describe(eng::TypeBuilder<IRONEventCtrl>& t) {
    t.field("playerMoveCtrl", &IRONEventCtrl::playerMoveCtrl).field("ironAnimCtrl", &IRONEventCtrl::ironAnimCtrl);
    t.field("zhunxing", &IRONEventCtrl::zhunxing).field("hunk", &IRONEventCtrl::hunk);
    t.field("leftFirePos", &IRONEventCtrl::leftFirePos).field("rightFirePos", &IRONEventCtrl::rightFirePos);
    t.field("fit", &IRONEventCtrl::fit).field("addSpeed", &IRONEventCtrl::addSpeed);
    t.field("mainUITrans", &IRONEventCtrl::mainUITrans).field("cameraDriveTrans", &IRONEventCtrl::cameraDriveTrans);
    t.op("OnDriveBtnClick", &IRONEventCtrl::OnDriveBtnClick).op("OnDriveExcitBtnClick", &IRONEventCtrl::OnDriveExcitBtnClick);
    t.op(Msg::MoveVer, &IRONEventCtrl::MoveVer).op(Msg::EndMoveVer, &IRONEventCtrl::EndMoveVer);
    t.op(Msg::ChangeMove, &IRONEventCtrl::ChangeMove).op(Msg::ChangeFlyCruises, &IRONEventCtrl::ChangeFlyCruises);
    t.op("MoveAudio", &IRONEventCtrl::MoveAudio).op("isCanMoveDown", &IRONEventCtrl::isCanMoveDown);
    t.op("KeepFire", &IRONEventCtrl::KeepFire);
}

void IRONEventCtrl::Start() {
    playerMoveCtrl = gameObject()->GetComponent<PlayerMoveCtrl>();
    ironAnimCtrl = gameObject()->GetComponent<IRONAnimCtrl>();
}

void IRONEventCtrl::OnEnable() {
    // His fire loop runs from his first showing on (hidden in a car, it holds its fire).
    if (fireLoop_) return;
    // Never cleared again, so hiding and showing the hero does not start a second loop beside the
    // first, which has no exit.
    fireLoop_ = true;
    StartCoroutine(IsStartFit());
}

void IRONEventCtrl::Update() {
    // Hovering and standing idle are told apart by the idle kind.
    if (ironAnimCtrl.alive() && playerMoveCtrl.alive()) ironAnimCtrl->SetAnim("IdleType", playerMoveCtrl->isFly ? 3.f : 2.f);
    // The way into a car is offered while he stands at its door, not while he hovers over it.
    Gamemanager* gm = Gamemanager::Instance();
    // Has to come before the prompt is set, so that the prompt for a wrecked car goes off in this
    // same frame.
    if (atDoor_ && !gm->driveCar.alive()) atDoor_ = false; // wrecked while he stood there
    // Worked out anew each frame: taking off at the door hides the prompt and landing there brings
    // it back, with no new trigger contact needed.
    CarSeat::SetPrompt(mainUITrans.get(), atDoor_ && playerMoveCtrl.alive() && !playerMoveCtrl->isFly);
}

void IRONEventCtrl::OnTriggerEnter(eng::Collider& other) {
    if (CarSeat::AtDoor(other)) atDoor_ = true;
}

void IRONEventCtrl::OnTriggerExit(eng::Collider& other) {
    // The comma keeps both actions under the condition, so leaving some other trigger changes
    // neither the flag nor the prompt.
    if (CarSeat::LeftDoor(other)) atDoor_ = false, CarSeat::SetPrompt(mainUITrans.get(), false);
}

void IRONEventCtrl::ShowFlyStick(bool on) {
    if (!playerMoveCtrl.alive() || !playerMoveCtrl->flyBord.alive()) return;
    playerMoveCtrl->flyBord->gameObject()->SetActive(on);
}

void IRONEventCtrl::OnDriveBtnClick() {
    if (!playerMoveCtrl.alive() || playerMoveCtrl->isFly) return; // he lands first
    driven_ = CarSeat::GetIn(*gameObject(), cameraDriveTrans.get(), mainUITrans.get());
    // Without a car he stays on foot, so the door flag and the flight stick must remain as they
    // were.
    if (!driven_.alive()) return;
    atDoor_ = false;
    ShowFlyStick(false);
}

void IRONEventCtrl::OnDriveExcitBtnClick() {
    // GetOut needs the car, so driven_ may be cleared only after this call.
    CarSeat::GetOut(*gameObject(), cameraDriveTrans.get(), driven_.get());
    driven_ = nullptr;
    ShowFlyStick(true);
}

// Each pass picks a target, drops it if it is being destroyed or is a passer-by, then either aims
// and fires or stops firing. The skill component is looked up anew every time and may be absent;
// he still turns and plays the animation then.
eng::Task IRONEventCtrl::IsStartFit() {
    for (;;) {
        PlayerSkillCtrlBase* skills = gameObject()->GetComponent<PlayerSkillCtrlBase>();
        // Seated in a car (hidden) he holds his fire.
        eng::GameObject* target = gameObject()->activeInHierarchy() ? Gamemanager::Instance()->GetZhunXingEnemy() : nullptr;
        if (target && target->isDestroying()) target = nullptr;
        // A passer-by in the sights is no enemy: he holds his fire.
        if (auto* tag = target ? target->GetComponent<ArticalTag>() : nullptr; tag && tag->isNPC) target = nullptr;
        if (target) {
            if (skills) skills->isFiring = true, skills->target = target;
            PosSwich::RotationAt(transform(), target->transform().position(), 0.2f);
            if (ironAnimCtrl.alive()) {
                ironAnimCtrl->SetAnim("IsFit", true);
                // The comparison is strict: 81 picks the right hand, exactly 80 the left. In
                // flight PlayerMoveCtrl::ChangeAnim writes 0, which means the left.
                const bool right = ironAnimCtrl->anim.alive() && ironAnimCtrl->anim->GetFloat("MoveDir") > kRightHandDir;
                const eng::Ref<eng::GameObject>& hand = right ? rightFirePos : leftFirePos;
                if (hunk.alive() && hand.alive()) {
                    // Repeated at every poll, so the muzzle follows a change of hand within about
                    // 0.1 s; the zero local position then puts it exactly on the hand.
                    hunk->transform().SetParent(&hand->transform(), false);
                    hunk->transform().SetLocalPosition({0, 0, 0});
                }
            }
        } else {
            // Only the firing flag goes down; the skill component keeps its last target.
            if (skills) skills->isFiring = false;
            if (ironAnimCtrl.alive()) ironAnimCtrl->SetAnim("IsFit", false);
        }
        co_await eng::Wait(kFirePoll);
    }
}

void IRONEventCtrl::MoveVer(float move) {
    if (!playerMoveCtrl.alive()) return;
    // Grows before it is used, so even the first call after EndMoveVer moves him. With dt 0.02, 0
    // becomes 0.02 and 7 becomes 7.174, after which it stays put: the limit stops growth but does
    // not clamp.
    addSpeed = GrowSpeed(addSpeed, world().time().deltaTime);
    if (!playerMoveCtrl->isFly) {
        // Sets isFly at once, so the next stick message does not start another one-unit lift while
        // this tween is running.
        playerMoveCtrl->OnFitFlyClick();
        eng::Transform& tr = transform();
        eng::Tweens::LocalMoveY(tr, tr.localPosition().y + 1, 0.2f).SetLink(gameObject());
    }
    if (playerMoveCtrl->isFlyCruises) return;
    // The sign of move decides between climbing and sinking; move 1 at addSpeed 4 gives a step of
    // 0.2.
    if (playerMoveCtrl->controller.alive())
        playerMoveCtrl->controller->Move(transform().up() * move * addSpeed * 0.05f);
}

void IRONEventCtrl::ChangeMove() {
    if (!playerMoveCtrl.alive() || !playerMoveCtrl->isFly) return;
    playerMoveCtrl->OnCloseFlyClick();
    // Landing ends the cruise too, since taking off does not reset it and he would otherwise start
    // the next flight cruising.
    playerMoveCtrl->isFlyCruises = false;
}

void IRONEventCtrl::ChangeFlyCruises() {
    if (playerMoveCtrl.alive()) playerMoveCtrl->isFlyCruises = !playerMoveCtrl->isFlyCruises;
}

} // namespace Modularity
