/*
 * Runs the bomb mission as a race between two counters: timeLeft falls every frame while
 * checkOutC4 gathers defusing work from button presses and, if enabled, from standing near.
 * OnEnable resets both, Update compares them with their limits, and the mission ends through
 * either Defused or Explode.
 */
#include "game/freemode/world/MessionTwoCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/freemode/heroes/Gamemanager.h"

HC_REGISTER(MessionTwoCtrl, eng::Component)

void MessionTwoCtrl::Describe(eng::TypeBuilder<MessionTwoCtrl>& t) {
    t.field("mession", &MessionTwoCtrl::mession).field("mes", &MessionTwoCtrl::mes);
    t.field("checkOutC4", &MessionTwoCtrl::checkOutC4).field("c4", &MessionTwoCtrl::c4);
    t.field("c4Tips", &MessionTwoCtrl::c4Tips).field("isCheckC4", &MessionTwoCtrl::isCheckC4);
    t.field("checkBtn", &MessionTwoCtrl::checkBtn).field("timeLimit", &MessionTwoCtrl::timeLimit);
    t.field("timeLeft", &MessionTwoCtrl::timeLeft).field("timeText", &MessionTwoCtrl::timeText);
    t.field("blast", &MessionTwoCtrl::blast);
    t.op("CheckC4", &MessionTwoCtrl::CheckC4).op("CancleCheckC4", &MessionTwoCtrl::CancleCheckC4);
}

std::string MessionTwoCtrl::TimeShown(float left) {
    // Rounding up keeps 0:01 on show until the time is really gone: 60.2 becomes 61 and reads
    // "Bomb 1:01". Negative time is held at 0.
    const int s = std::max(0, int(std::ceil(left)));
    const std::string ss = std::to_string(s % 60);
    return "Bomb " + std::to_string(s / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}

void MessionTwoCtrl::Start() {
    if (checkBtn.alive()) checkBtn->AddListener([this] { CheckC4(); });
}

void MessionTwoCtrl::OnEnable() {
    ShowMessionChild(mession, "DollyCart1", false);
    ShowMessionChild(mession, "Enemy", true);
    ShowMessionChild(mession, "Pos", false);
    MessionCenter::Say(world(), kStart);
    // Both counters restart here, so enabling the mission again gives a full countdown and no
    // earlier work.
    checkOutC4 = 0;
    timeLeft = timeLimit;
    ShowTime(true);
}

void MessionTwoCtrl::OnDisable() {
    ShowTime(false);
    if (c4Tips.alive()) c4Tips->SetActive(false);
}

void MessionTwoCtrl::ShowTime(bool on) {
    if (!timeText.alive()) return;
    timeText->SetActive(on);
    if (auto* text = timeText->GetComponent<eng::ui::Text>()) text->SetText(TimeShown(timeLeft));
}

void MessionTwoCtrl::Update() {
    timeLeft -= world().time().deltaTime;
    ShowTime(true);
    // The countdown is tested before the work, so if both run out in the same frame the bomb goes
    // off.
    if (timeLeft <= 0) return Explode();
    Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing();
    // A missing hero or bomb counts as out of reach, which also clears the work below.
    const bool near = gm && gm->player.alive() && c4.alive() &&
                      glm::distance(gm->player->transform().position(), c4->transform().position()) <= kReach;
    if (near) {
        if (c4Tips.alive()) c4Tips->SetActive(true);
        if (isCheckC4) checkOutC4 += world().time().deltaTime;
        // By presses alone this takes seven, since six give 18 of the 20 seconds.
        if (checkOutC4 >= kDefuse) return Defused();
    } else {
        if (c4Tips.alive()) c4Tips->SetActive(false);
        // CheckC4 doesn't test the distance itself; work added from afar is wiped here on the next
        // frame.
        checkOutC4 = 0;
    }
    // Two presses give 6 / 20, a fill of 0.3.
    if (c4Tips.alive() && !c4Tips->transform().children().empty())
        if (auto* fill = c4Tips->transform().children()[0]->gameObject()->GetComponent<eng::ui::Image>())
            fill->SetFillAmount(checkOutC4 / kDefuse);
}

void MessionTwoCtrl::Defused() {
    gameObject()->SetActive(false);
    if (mession.alive()) mession->SetActive(false);
    if (c4Tips.alive()) c4Tips->SetActive(false);
    MessionCenter::Say(world(), kDone);
    if (mes.alive()) mes->STATMSG = kReport;
}

void MessionTwoCtrl::Explode() {
    timeLeft = 0;
    // Stops Update from running the explosion again on the next frame.
    SetEnabled(false);
    ShowTime(false);
    if (c4Tips.alive()) c4Tips->SetActive(false);
    if (c4.alive()) {
        if (blast.alive()) {
            blast->transform().SetPosition(c4->transform().position());
            blast->SetActive(true);
        }
        c4->SetActive(false);
    }
    MessionCenter::Say(world(), kBlown);
    // The blast takes the hero with it: the defeat panel, as when he falls.
    GameManager* gm = GameManager::Instance();
    // Passes the hero's whole blood as the amount, and at least 1 when it is already 0.
    gm->BloodChange(std::max(gm->blood, 1));
}
