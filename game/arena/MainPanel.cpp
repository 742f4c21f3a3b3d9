/*
 * Adds the arena's own controls to the shared fight HUD. StartMore wires the pick-up and throw
 * buttons and applies the skill locks once, OnNote sets isThrowBtn when PlayerCtrl tells of a
 * weapon taken up or thrown, and UpdateMore redraws the punch button and fades the skill buttons
 * from that flag. InitMiniMap stands apart from these and can be run again, since it reuses the
 * markers already there.
 */
#include "game/arena/MainPanel.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"

HC_REGISTER(FightingSpace::MainPanel, FightHud)

namespace FightingSpace {

void MainPanel::Describe(eng::TypeBuilder<MainPanel>& t) {
    t.field("skill_PickUp", &MainPanel::skill_PickUp).field("skill_Thorw", &MainPanel::skill_Thorw);
    t.field("lvShowJiange", &MainPanel::lvShowJiange).field("lvShowJiangeFix", &MainPanel::lvShowJiangeFix);
    t.field("miniMap", &MainPanel::miniMap).field("playerCtrl", &MainPanel::playerCtrl);
    t.field("isThrowBtn", &MainPanel::isThrowBtn).field("boxingFit", &MainPanel::boxingFit).field("weaponFit", &MainPanel::weaponFit);
    t.op("InitMiniMap", &MainPanel::InitMiniMap);
}

void MainPanel::InitMiniMap() {
    LvCtrl* lv = LvCtrl::Find();
    if (!lv || !miniMap.alive() || lv->levelConfig.empty()) return;
    const auto& table = lv->levelConfig;
    const auto& last = table.back().levelPos;
    const float lastZ = last.alive() ? last->transform().position().z : 0.f;
    eng::Transform& map = miniMap->transform();
    const float count = float(table.size());
    for (size_t k = 0; k < table.size(); ++k) {
        // Children run short one at a time, so a single copy is enough to make index k exist.
        if (int(k) >= map.childCount()) {
            if (map.childCount() == 0) return; // nothing authored to copy
            eng::GameObject* copy = world().Instantiate(*map.GetChild(0)->gameObject(), miniMap.get());
            copy->SetName("Marker_" + std::to_string(k));
        }
        auto* rt = map.GetChild(int(k))->gameObject()->GetComponent<eng::ui::RectTransform>();
        if (!rt) continue;
        // A last entry at z 0 would divide by zero: every marker then sits at the start.
        const float z = table[k].levelPos.alive() ? table[k].levelPos->transform().position().z : 0.f;
        const float along = std::abs(lastZ) > 1e-6f ? z / lastZ : 0.f;
        // Evenly spaced levels end up lvShowJiange apart: with 4 entries at z 15, 30, 45 and 60
        // and a spacing of 600, the first marker gets 15 / 60 * 4 * 600 = 600 and the second 1200.
        rt->SetAnchoredPosition({along * count * float(lvShowJiange), rt->anchoredPosition().y});
    }
}

void MainPanel::ApplyLocks() {
    FightLevel* lv = FightLevel::Current(world());
    if (!lv) return;
    eng::Ref<eng::ui::Button> btns[3] = {dodgeBtn, skill_01Btn, skill_02Btn};
    // The order of btns has to match the lock indices 0, 1 and 2; a shorter skill list leaves the
    // remaining buttons as they are.
    for (int k = 0; k < 3 && k < int(lv->Skills().size()); ++k) {
        if (!btns[k].alive()) continue;
        const bool locked = lv->Locked(k);
        btns[k]->SetInteractable(!locked);
        if (eng::Transform* clock = btns[k]->transform().Find("Clock")) clock->gameObject()->SetActive(locked);
    }
}

void MainPanel::StartMore() {
    Bind(skill_PickUp, [this] {
        // The fighter is looked up at each press, so one that appears after the HUD still works;
        // the cast ignores a fighter of another class.
        if (auto* p = dynamic_cast<PlayerCtrl*>(Fighter()); p && ActionAllowed()) p->OnPickUp();
    });
    Bind(skill_Thorw, [this] {
        if (auto* p = dynamic_cast<PlayerCtrl*>(Fighter()); p && ActionAllowed()) p->OnThrow();
    });
    ApplyLocks();
}

void MainPanel::OnNote(FightNote note, int value) {
    if (note != FightNote::WEAPON_HELD) return;
    isThrowBtn = value != 0;
    if (value)
        if (eng::Transform* b = Child("PickUpBtn")) b->gameObject()->SetActive(false);
    if (eng::Transform* b = Child("ThrowBtn")) b->gameObject()->SetActive(value != 0);
}

void MainPanel::UpdateMore() {
    if (eng::Transform* fit = Child("FitBtn"))
        if (auto* img = fit->gameObject()->GetComponent<eng::ui::Image>()) {
            const Sprite& s = isThrowBtn ? weaponFit : boxingFit;
            if (s) img->SetSprite(s.ptr);
        }
    // Only the alpha changes here: the objects stay active, and the clickable state set by
    // ApplyLocks is kept.
    for (auto* b : {&dodgeBtn, &skill_01Btn, &skill_02Btn})
        if (b->alive())
            if (auto* g = (*b)->gameObject()->GetComponent<eng::ui::CanvasGroup>()) g->SetAlpha(isThrowBtn ? 0.f : 1.f);
    // Half of FighterHP is shown as the percentage: 200 reads 100%, and 75 gives 37.5, rounded to
    // 38%.
    if (FightFighter* p = Fighter())
        if (eng::Transform* t = Child("Hp/HPFile/Text"))
            if (auto* text = t->gameObject()->GetComponent<eng::ui::Text>())
                text->SetText(std::to_string(int(std::lround(p->FighterHP() * 0.5f))) + "%");
}

} // namespace FightingSpace
