/*
 * Joins the flight stick to the hero's flight. The stick's listener stores its vertical value in
 * flySpeed, and LateUpdate spends it on the hero's controller, then lays out the skill buttons and
 * arrows. Clicks toggle flight and the start of a drag turns it on; both write isFly here and on
 * the hero, and LateUpdate goes by the hero's copy.
 */
#include "game/freemode/heroes/FlyBord.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/RectTransform.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"
#include "game/ui/Joystick.h"

HC_REGISTER(FlyBord, eng::Component)

void FlyBord::Describe(eng::TypeBuilder<FlyBord>& t) {
    t.field("isRefrecentClick", &FlyBord::isRefrecentClick).field("isFly", &FlyBord::isFly).field("flySpeed", &FlyBord::flySpeed);
    t.field("posRange", &FlyBord::posRange).field("handle", &FlyBord::handle).field("playerMoveCtrl", &FlyBord::playerMoveCtrl);
    t.field("joystickCtrl", &FlyBord::joystickCtrl).field("changeT", &FlyBord::changeT);
    t.field("jiGuangAirPos", &FlyBord::jiGuangAirPos).field("duckHoleAirPos", &FlyBord::duckHoleAirPos);
    t.field("jiGuangGroundPos", &FlyBord::jiGuangGroundPos).field("duckHoleGroundPos", &FlyBord::duckHoleGroundPos);
    t.field("airScale", &FlyBord::airScale);
    t.op("OnPointerClick", &FlyBord::OnPointerClick).op("ChangePlayerState", &FlyBord::ChangePlayerState);
    t.op("OnPointerDragStart", &FlyBord::OnPointerDragStart).op("OnPointerDragEnd", &FlyBord::OnPointerDragEnd);
    t.op("OnPointerDrag", &FlyBord::OnPointerDrag);
}

void FlyBord::Start() {
    // The listener captures this, so its id is kept for OnDestroy to remove it; otherwise the
    // stick could call into a destroyed component. An id of -1 means nothing was registered.
    if (joystickCtrl.alive())
        listener_ = joystickCtrl->OnValueChanged.AddListener([this](glm::vec2 v) { OnMove(v.x, v.y); });
}

void FlyBord::OnDestroy() {
    if (joystickCtrl.alive() && listener_ >= 0) joystickCtrl->OnValueChanged.RemoveListener(listener_);
    listener_ = -1;
}

Modularity::PlayerMoveCtrl* FlyBord::hero() {
    // Looked up again whenever the reference is dead, so a hero that appears late or is replaced
    // gets picked up. Callers must expect null.
    if (!playerMoveCtrl.alive())
        if (Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing(); gm && gm->player.alive())
            playerMoveCtrl = gm->player->GetComponent<Modularity::PlayerMoveCtrl>();
    return playerMoveCtrl.get();
}

void FlyBord::OnPointerClick() {
    // Off between drag start and drag end, so a click arriving during a drag cannot undo the
    // flight that the drag has just turned on.
    if (!isRefrecentClick) return;
    eng::Log::Debug("fly bord  :   Click");
    ChangePlayerState();
}

void FlyBord::ChangePlayerState() {
    isFly = !isFly;
    // The hero is given this flag's new value instead of having his own flipped, so the two agree
    // afterwards.
    if (Modularity::PlayerMoveCtrl* m = hero()) m->isFly = isFly;
}

void FlyBord::OnPointerDragStart() {
    eng::Log::Debug("fly bord  :   OnPointerDragStart");
    isRefrecentClick = false;
    Modularity::PlayerMoveCtrl* m = hero();
    // A drag only ever starts flight; landing takes ChangePlayerState or a change to the hero's
    // own flag.
    if (m && !m->isFly) isFly = true, m->isFly = true;
}

void FlyBord::OnPointerDragEnd() {
    eng::Log::Debug("fly bord  :   OnPointerDragEnd");
    isRefrecentClick = true;
}

void FlyBord::Arrange(bool flying) {
    eng::GameObject* group = world().Find("Jinneg_Btn");
    if (!group) return;
    auto at = [group](const char* path) -> eng::GameObject* {
        // A button missing from this HUD gives null and is skipped by both users of this lookup.
        eng::Transform* t = group->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    };
    for (const char* path : {kFitBtn, kWuDi, kFitGround})
        if (eng::GameObject* b = at(path)) b->SetActive(!flying);
    auto place = [&](const char* path, glm::vec2 pos, float scale) {
        eng::GameObject* b = at(path);
        if (!b) return;
        if (auto* rect = b->GetComponent<eng::ui::RectTransform>()) rect->SetAnchoredPosition(pos);
        b->transform().SetLocalScale(glm::vec3(scale));
    };
    place(kJiGuang, flying ? jiGuangAirPos : jiGuangGroundPos, flying ? airScale : 1.f);
    place(kDuckHole, flying ? duckHoleAirPos : duckHoleGroundPos, flying ? airScale : 1.f);
}

void FlyBord::LateUpdate() {
    Modularity::PlayerMoveCtrl* m = hero();
    const bool flying = m && m->isFly;
    // A frame's move is flySpeed times 0.5: a full push lifts him 0.5, and -0.4 lowers him 0.2.
    if (flying && m->controller.alive()) m->controller->Move(glm::vec3(0, 1, 0) * flySpeed * kLift);
    Arrange(flying);
    if (handle.alive()) {
        // At exactly zero neither arrow shows.
        if (eng::Transform* up = handle->transform().Find("UP")) up->gameObject()->SetActive(flySpeed > 0);
        if (eng::Transform* down = handle->transform().Find("Down")) down->gameObject()->SetActive(flySpeed < 0);
    }
}
