/*
 * Runs the hostage mission: OnEnable sets up the site and announces it, then Update polls the
 * guards and, once none remain, hands over to the next mission and leaves a report in
 * MessionSendStat.
 */
#include "game/freemode/world/MessionOneCtrl.h"

#include <string>

#include "engine/core/World.h"

HC_REGISTER(MessionOneCtrl, eng::Component)

void MessionOneCtrl::OnEnable() {
    ShowMessionChild(mession, "Enemy", true);
    ShowMessionChild(mession, "Pos", false);
    MessionCenter::Say(world(), kStart);
}

void MessionOneCtrl::Update() {
    if (!mession.alive()) return;
    eng::Transform* guards = mession->transform().Find("Enemy");
    // Child objects are counted, not health: a guard still parented here keeps the mission open.
    if (!guards || !guards->children().empty()) return;
    MessionCenter::Say(world(), kDone);
    eng::Transform* parent = transform().parent();
    eng::Transform* grand = parent ? parent->parent() : nullptr;
    gameObject()->SetActive(false);
    mession->SetActive(false);
    if (grand)
        if (eng::Transform* next = grand->Find(kNext)) next->gameObject()->SetActive(true);
    if (parent) parent->gameObject()->SetActive(false);
    if (mes.alive()) mes->STATMSG = kReport;
}
