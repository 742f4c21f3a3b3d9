/*
 * Drives the fight HUD. Start binds the action buttons, which pass a press to the fighter only
 * while its animation state allows it, and subscribes to the hit-count event. Dodge and the two
 * skills also start a cooldown coroutine that owns their clickable state until it ends. Update
 * polls health, coins and the punch or throw look, whereas the combo counter changes only when its
 * event arrives and hides itself after a delay. The level controller supplies the fighter and the
 * skill locks, and is looked up anew at each use.
 */
#include "game/ui/fight/MainPanel.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/arena/LvCtrl.h"
#include "game/arena/PlayerCtrl.h"
#include "game/core/EventCenter.h"

HC_REGISTER(FightingSpace::MainPanel, BasePanel)

namespace FightingSpace {

void MainPanel::Describe(eng::TypeBuilder<MainPanel>& t) {
    t.field("fitBtn", &MainPanel::fitBtn).field("dodgeBtn", &MainPanel::dodgeBtn).field("skill_01Btn", &MainPanel::skill_01Btn);
    t.field("skill_02Btn", &MainPanel::skill_02Btn).field("skill_PickUp", &MainPanel::skill_PickUp);
    t.field("skill_Thorw", &MainPanel::skill_Thorw).field("setBtn", &MainPanel::setBtn);
    t.field("lvShowJiange", &MainPanel::lvShowJiange).field("lvShowJiangeFix", &MainPanel::lvShowJiangeFix);
    t.field("miniMap", &MainPanel::miniMap).field("artWord", &MainPanel::artWord).field("playerCtrl", &MainPanel::playerCtrl);
    t.field("scaleFitCounts", &MainPanel::scaleFitCounts).field("doScaleTimeFitCounts", &MainPanel::doScaleTimeFitCounts);
    t.field("isThrowBtn", &MainPanel::isThrowBtn).field("boxingFit", &MainPanel::boxingFit).field("weaponFit", &MainPanel::weaponFit);
    // EventFitCountUI gives the name HideFitCounts to Invoke and CancelInvoke as a string, so a
    // rename has to cover all of these places.
    t.op("HideFitCounts", &MainPanel::HideFitCounts).op("InitMiniMap", &MainPanel::InitMiniMap);
}

void MainPanel::InitMiniMap() {
    LvCtrl* lv = LvCtrl::Find();
    if (!lv || !miniMap.alive() || lv->levelConfig.empty()) return;
    const auto& table = lv->levelConfig;
    const auto& last = table.back().levelPos;
    // The last entry's z is the full length that the others are measured against, so levelConfig
    // is expected to run in order of distance.
    const float lastZ = last.alive() ? last->transform().position().z : 0.f;
    eng::Transform& map = miniMap->transform();
    const float count = float(table.size());
    for (size_t k = 0; k < table.size(); ++k) {
        // Missing markers are added one at a time while the loop runs; each copy is expected to
        // become child k, which is fetched right below.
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
        // Three entries at z 10, 20 and 40 with the default 600 give fractions 0.25, 0.5 and 1,
        // times 3 * 600, so x is 450, 900 and 1800. The authored y is kept.
        rt->SetAnchoredPosition({along * count * float(lvShowJiange), rt->anchoredPosition().y});
    }
}

// Not cached, so a change of the controller's player takes effect at the next call. The result is
// null without a controller, a live player or its PlayerCtrl.
PlayerCtrl* MainPanel::Fighter() const {
    LvCtrl* lv = LvCtrl::Find();
    return lv && lv->player.alive() ? lv->player->GetComponent<PlayerCtrl>() : nullptr;
}

bool MainPanel::ActionAllowed() const {
    PlayerCtrl* p = Fighter();
    // An index above 2 blocks new actions. A true result also proves that Fighter() is not null,
    // which the button handlers rely on when they call it straight afterwards.
    return p && p->anim.alive() && p->anim->animIndex <= 2;
}

void MainPanel::ApplyLocks() {
    LvCtrl* lv = LvCtrl::Find();
    if (!lv) return;
    eng::Ref<eng::ui::Button> btns[3] = {dodgeBtn, skill_01Btn, skill_02Btn};
    // Bounded by the lock list as well as by the three buttons; a button with no entry in the list
    // keeps its present state.
    for (int k = 0; k < 3 && k < int(lv->fightGameSkills.size()); ++k) {
        if (!btns[k].alive()) continue;
        const bool locked = lv->fightGameSkills[size_t(k)].islock;
        btns[k]->SetInteractable(!locked);
        if (eng::Transform* clock = btns[k]->transform().Find("Clock")) clock->gameObject()->SetActive(locked);
    }
}

void MainPanel::Start() {
    InitPanelType();
    gameObject()->SetActive(true);
    Bind(fitBtn, [this] {
        if (ActionAllowed()) Fighter()->OnFit();
    });
    struct Action {
        eng::Ref<eng::ui::Button>* btn;
        const char* line;
        int steps;
        void (PlayerCtrl::*call)();
    };
    // The number is the cooldown length in steps of 0.01 s: nominally 0.25 s for the dodge, 2 s
    // for the first skill and 1 s for the second.
    const Action actions[] = {{&dodgeBtn, "玩家闪避", 25, &PlayerCtrl::OnDodge},
                              {&skill_01Btn, "玩家技能1 攻击", 200, &PlayerCtrl::OnSkill_01},
                              {&skill_02Btn, "玩家技能2 攻击", 100, &PlayerCtrl::OnSkill_02}};
    for (const Action& a : actions) {
        eng::Ref<eng::ui::Button> btn = *a.btn;
        // The table entry and the button reference are captured by value, because the actions
        // array is gone once Start returns.
        Bind(btn, [this, a, btn] {
            if (!ActionAllowed()) return;
            eng::Log::Debug(a.line);
            StartCoroutine(Cooldown(btn, a.steps));
            (Fighter()->*a.call)();
        });
    }
    Bind(skill_PickUp, [this] {
        if (ActionAllowed()) Fighter()->OnPickUp();
    });
    Bind(skill_Thorw, [this] {
        if (ActionAllowed()) Fighter()->OnThrow();
    });
    Bind(setBtn, [this] {
        // The game stands still behind the settings panel; that panel's close and home handlers
        // set the time scale back to 1.
        TurnP(PanelType::SET, true, TweenEffectTypeButton::BIG);
        world().SetTimeScale(0);
    });
    EventCenter::AddListener(EventCentType::FIT_COUNT, CallBack<int, bool>(this, &MainPanel::EventFitCountUI));
    subscribed_ = true;
    ApplyLocks();
}

void MainPanel::OnDestroy() {
    // Removal builds the callback from the same object and method as the subscription in Start.
    // The flag skips it for a panel destroyed before Start ran. Leaving the listener in place
    // would let a later hit count reach a destroyed panel.
    if (subscribed_) EventCenter::RemoveListener(EventCentType::FIT_COUNT, CallBack<int, bool>(this, &MainPanel::EventFitCountUI));
    subscribed_ = false;
}

// Takes the reference by value since the coroutine outlives the click that started it. Without an
// "Ice" image the cooldown still runs, just without the visible fill.
eng::Task MainPanel::Cooldown(eng::Ref<eng::ui::Button> btn, int iceLength) {
    if (!btn.alive()) co_return;
    eng::Transform* iceT = btn->transform().Find("Ice");
    eng::ui::Image* ice = iceT ? iceT->gameObject()->GetComponent<eng::ui::Image>() : nullptr;
    if (ice) ice->SetFillAmount(1);
    for (int k = 0; k < iceLength; ++k) {
        // Each step removes an equal share: with 25 steps the fill drops by 0.04 a time, from 1 to
        // about 0.
        if (ice) ice->SetFillAmount(ice->fillAmount - 1.f / float(iceLength));
        // Repeated at every step, so that other code enabling the button meanwhile, such as
        // ApplyLocks, doesn't end the cooldown early.
        if (btn.alive()) btn->SetInteractable(false);
        co_await eng::Wait(0.01f);
    }
    if (btn.alive()) btn->SetInteractable(true);
}

void MainPanel::Update() {
    if (eng::Transform* fit = Child("FitBtn"))
        if (auto* img = fit->gameObject()->GetComponent<eng::ui::Image>()) {
            const Sprite& s = isThrowBtn ? weaponFit : boxingFit;
            // An unset sprite leaves the current picture in place instead of blanking the button.
            if (s) img->SetSprite(s.ptr);
        }
    // Only the alpha changes while the throw button is in use; the objects stay active, and
    // buttons without a CanvasGroup are left alone.
    for (auto* b : {&dodgeBtn, &skill_01Btn, &skill_02Btn})
        if (b->alive())
            if (auto* g = (*b)->gameObject()->GetComponent<eng::ui::CanvasGroup>()) g->SetAlpha(isThrowBtn ? 0.f : 1.f);
    if (PlayerCtrl* p = Fighter()) {
        // Full health is 200, so HP 150 fills 0.75 of the bar and reads 75%. The text rounds
        // halves up: HP 101 gives 50.5 and reads 51%.
        if (eng::Transform* hp = Child("Hp/HPFile"))
            if (auto* img = hp->gameObject()->GetComponent<eng::ui::Image>()) img->SetFillAmount(p->HP / 200.f);
        if (eng::Transform* t = Child("Hp/HPFile/Text"))
            if (auto* text = t->gameObject()->GetComponent<eng::ui::Text>())
                text->SetText(std::to_string(int(std::lround(p->HP * 0.5f))) + "%");
    }
    if (eng::Transform* t = Child("Coin/t"))
        if (auto* text = t->gameObject()->GetComponent<eng::ui::Text>())
            text->SetText(std::to_string(ManagerVars::GetManagerVars()->playerInfo.playerCoin));
}

void MainPanel::HideFitCounts() {
    if (eng::Transform* f = Child("FitCounts")) f->gameObject()->SetActive(false);
}

void MainPanel::EventFitCountUI(int count, bool show) {
    eng::Transform* counts = Child("FitCounts");
    // A count of -1 or show being false ends the combo at once, without waiting for the delayed
    // hide.
    if (count == -1 || !show) {
        HideFitCounts();
        return;
    }
    // The pending hide is dropped before a new one is set, so the two seconds count from the
    // latest hit. Hits at 0 s and 1.5 s hide the counter at 3.5 s; without the cancel it would
    // vanish at 2 s.
    CancelInvoke("HideFitCounts");
    Invoke("HideFitCounts", 2);
    eng::Transform* grid = Child("FitCounts/NumberGrid");
    if (doTw.made()) { // the last pop, running or over: each update pops from the normal size
        // Paused before the scale is reset, as a running tween would go on writing its own scale
        // and overlap the new pop.
        doTw.Pause();
        if (grid) grid->SetLocalScale(glm::vec3(1.f));
    }
    if (counts) counts->gameObject()->SetActive(true);
    if (grid) doTw = eng::Tweens::Scale(*grid, scaleFitCounts, doScaleTimeFitCounts).SetLink(gameObject());
    auto digit = [this](const char* path, int d, bool on) {
        eng::Transform* t = Child(path);
        if (!t) return;
        t->gameObject()->SetActive(on);
        // The digit is also the index into artWord. A digit without a sprite there still has its
        // object shown, with the picture it had.
        if (on && d >= 0 && d < int(artWord.size()) && artWord[size_t(d)])
            if (auto* img = t->gameObject()->GetComponent<eng::ui::Image>()) img->SetSprite(artWord[size_t(d)].ptr);
    };
    // S_1 stands alone for one digit, while T and S form a pair: 7 shows S_1 as 7, and 37 shows T
    // as 3 and S as 7. Each branch switches off the other layout's objects, so no digit of the
    // previous count remains.
    if (count > 9) {
        digit("FitCounts/NumberGrid/S_1", 0, false);
        digit("FitCounts/NumberGrid/S", count % 10, true);
        digit("FitCounts/NumberGrid/T", count / 10, true);
    } else {
        digit("FitCounts/NumberGrid/S_1", count % 10, true);
        digit("FitCounts/NumberGrid/S", 0, false);
        digit("FitCounts/NumberGrid/T", 0, false);
    }
}

} // namespace FightingSpace
