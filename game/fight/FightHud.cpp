/*
 * Passes button presses to the current fighter, runs the cooldowns and keeps health, coins and the
 * combo counter up to date. Awake starts listening to the level's notes, Start binds the buttons
 * and subscribes to the combo event, and OnDestroy takes both back. The fighter is never stored
 * but asked from FightLevel at each press and frame, so it may change or be absent. Combo updates
 * come as events, each putting off the moment the counter hides itself.
 */
#include "game/fight/FightHud.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/ui/Text.h"
#include "game/core/EventCenter.h"

HC_REGISTER(FightHud, BasePanel)

void FightHud::Describe(eng::TypeBuilder<FightHud>& t) {
    t.field("fitBtn", &FightHud::fitBtn).field("dodgeBtn", &FightHud::dodgeBtn).field("skill_01Btn", &FightHud::skill_01Btn);
    t.field("skill_02Btn", &FightHud::skill_02Btn).field("setBtn", &FightHud::setBtn).field("artWord", &FightHud::artWord);
    t.field("scaleFitCounts", &FightHud::scaleFitCounts).field("doScaleTimeFitCounts", &FightHud::doScaleTimeFitCounts);
    t.op("HideFitCounts", &FightHud::HideFitCounts);
}

void FightHud::Awake() {
    listener_ = FightLevel::Listen(world(), [this](FightNote note, int value) {
        const bool mine = FightLevel::IsLevelPanel(gameObject());
        if (note == FightNote::LEVEL_SHOWN && mine) gameObject()->SetActive(false);
        if (note == FightNote::FIGHT_STARTED && mine) gameObject()->SetActive(true);
        // The form gets every note, also when this panel is not the level's own, and after the
        // panel was switched on or off above.
        OnNote(note, value);
    });
}

FightFighter* FightHud::Fighter() const {
    FightLevel* lv = FightLevel::Current(world());
    return lv ? lv->Fighter() : nullptr;
}

bool FightHud::ActionAllowed() const {
    FightFighter* p = Fighter();
    // Without a fighter the index is -1 and the answer is no, so callers may use Fighter()
    // unchecked after a yes. Indexes 0 to 2 allow a new press, anything higher blocks it.
    const int index = p ? p->ActionIndex() : -1;
    return index >= 0 && index <= 2;
}

void FightHud::Start() {
    InitPanelType();
    gameObject()->SetActive(true);
    Bind(fitBtn, [this] {
        if (ActionAllowed()) Fighter()->OnFit();
    });
    struct Action {
        eng::Ref<eng::ui::Button>* btn;
        const char* line;
        int steps;
        void (FightFighter::*call)();
    };
    // Each handler below copies its row, since this array is gone once Start returns. The steps
    // are cooldown ticks of 0.01 s, so nominally 0.25 s for the dodge, 2 s and 1 s for the skills.
    const Action actions[] = {{&dodgeBtn, "玩家闪避", 25, &FightFighter::OnDodge},
                              {&skill_01Btn, "玩家技能1 攻击", 200, &FightFighter::OnSkill_01},
                              {&skill_02Btn, "玩家技能2 攻击", 100, &FightFighter::OnSkill_02}};
    for (const Action& a : actions) {
        eng::Ref<eng::ui::Button> btn = *a.btn;
        Bind(btn, [this, a, btn] {
            if (!ActionAllowed()) return;
            eng::Log::Debug(a.line);
            StartCoroutine(Cooldown(btn, a.steps));
            (Fighter()->*a.call)();
        });
    }
    Bind(setBtn, [this] {
        TurnP(PanelType::SET, true, TweenEffectTypeButton::BIG);
        // Freezes the fight behind the settings; nothing in this class sets the scale back.
        world().SetTimeScale(0);
    });
    EventCenter::AddListener(EventCentType::FIT_COUNT, CallBack<int, bool>(this, &FightHud::EventFitCountUI));
    subscribed_ = true;
    StartMore();
}

void FightHud::OnDestroy() {
    if (listener_) FightLevel::Unlisten(world(), listener_);
    listener_ = 0;
    // The object may be destroyed before Start ever ran, so only a subscription really made is
    // removed. The callback is built again from the same object and method to match the one added.
    if (subscribed_) EventCenter::RemoveListener(EventCentType::FIT_COUNT, CallBack<int, bool>(this, &FightHud::EventFitCountUI));
    subscribed_ = false;
}

eng::Task FightHud::Cooldown(eng::Ref<eng::ui::Button> btn, int iceLength) {
    if (!btn.alive()) co_return;
    eng::Transform* iceT = btn->transform().Find("Ice");
    eng::ui::Image* ice = iceT ? iceT->gameObject()->GetComponent<eng::ui::Image>() : nullptr;
    if (ice) ice->SetFillAmount(1);
    for (int k = 0; k < iceLength; ++k) {
        // Goes from 1 to 0 in equal parts: 25 steps take 0.04 each.
        if (ice) ice->SetFillAmount(ice->fillAmount - 1.f / float(iceLength));
        // Repeated at every step, so if something else makes the button clickable during the
        // cooldown, the next step undoes it.
        if (btn.alive()) btn->SetInteractable(false);
        co_await eng::Wait(0.01f);
    }
    if (btn.alive()) btn->SetInteractable(true);
}

void FightHud::Update() {
    if (FightFighter* p = Fighter())
        if (eng::Transform* hp = Child("Hp/HPFile"))
            if (auto* img = hp->gameObject()->GetComponent<eng::ui::Image>()) img->SetFillAmount(p->FighterHP() / 200.f);
    if (eng::Transform* t = Child("Coin/t"))
        if (auto* text = t->gameObject()->GetComponent<eng::ui::Text>())
            text->SetText(std::to_string(ManagerVars::GetManagerVars()->playerInfo.playerCoin));
    UpdateMore();
}

void FightHud::HideFitCounts() {
    if (eng::Transform* f = Child("FitCounts")) f->gameObject()->SetActive(false);
}

void FightHud::EventFitCountUI(int count, bool show) {
    eng::Transform* counts = Child("FitCounts");
    // Either a count of -1 or show being false ends the combo at once.
    if (count == -1 || !show) {
        HideFitCounts();
        return;
    }
    // Restarts the two seconds; a timer left from the hit before would hide the counter too early.
    CancelInvoke("HideFitCounts");
    Invoke("HideFitCounts", 2);
    eng::Transform* grid = Child("FitCounts/NumberGrid");
    if (doTw.made()) { // the last pop, running or over: each update pops from the normal size
        doTw.Pause();
        if (grid) grid->SetLocalScale(glm::vec3(1.f));
    }
    if (counts) counts->gameObject()->SetActive(true);
    if (grid) doTw = eng::Tweens::Scale(*grid, scaleFitCounts, doScaleTimeFitCounts).SetLink(gameObject());
    auto digit = [this](const char* path, int d, bool on) {
        eng::Transform* t = Child(path);
        if (!t) return;
        t->gameObject()->SetActive(on);
        // A digit without a sprite in artWord keeps the picture it had.
        if (on && d >= 0 && d < int(artWord.size()) && artWord[size_t(d)])
            if (auto* img = t->gameObject()->GetComponent<eng::ui::Image>()) img->SetSprite(artWord[size_t(d)].ptr);
    };
    // 23 shows 3 in "S" and 2 in "T"; 7 shows alone in "S_1".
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
