/*
 * Holds two separate panels that share a class name. The global MainUI is the main HUD: it binds
 * its buttons in Start, polls coins, crime and level each frame, and passes clicks on to whichever
 * hero is in play, with lock checks and cooldowns for the skills. It also shows mission texts.
 * Modularity::MainUI is a smaller panel that turns stick movement and a few buttons into messages
 * or calls to the hero controllers it refers to. Both subscribe to EventCenter in Start and must
 * unsubscribe in OnDestroy.
 */
#include "game/freemode/world/MainUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/freemode/heroes/Gamemanager.h"
#include "game/freemode/heroes/ArticalTag.h"
#include "game/freemode/heroes/HulkEventCtrl.h"
#include "game/freemode/heroes/IRONEventCtrl.h"
#include "game/freemode/heroes/PlayerMoveCtrl.h"
#include "game/freemode/heroes/spider/SPROEEventCtrl.h"
#include "game/freemode/heroes/PlayerSkillCtrlBase.h"
#include "game/freemode/panels/RankUPPanel.h"
#include "game/freemode/FreemodeMessages.h"
#include "game/core/Messages.h"
#include "game/ui/Joystick.h"

// The two classes are registered under different qualified names; a change to one does not reach
// the other.
HC_REGISTER(MainUI, BasePanel)
HC_REGISTER(Modularity::MainUI, BasePanel)

using Modularity::HulkEventCtrl;

void MainUI::Describe(eng::TypeBuilder<MainUI>& t) {
    t.field("reload", &MainUI::reload).field("reloadAsk", &MainUI::reloadAsk).field("cirmeValueFile", &MainUI::cirmeValueFile);
    t.field("hpValueFile", &MainUI::hpValueFile).field("coinCount", &MainUI::coinCount);
    t.field("lvTrans", &MainUI::lvTrans).field("bloodTrans", &MainUI::bloodTrans);
    t.field("wuDiBtn", &MainUI::wuDiBtn).field("levelUpBtn", &MainUI::levelUpBtn).field("layzerBtn", &MainUI::layzerBtn);
    t.field("darkHoleBtn", &MainUI::darkHoleBtn).field("fitGroundBtn", &MainUI::fitGroundBtn);
    t.field("reCoverBtn", &MainUI::reCoverBtn).field("clearCrimeBtn", &MainUI::clearCrimeBtn);
    t.field("speedSwichBtn", &MainUI::speedSwichBtn).field("messionTrans", &MainUI::messionTrans);
    t.field("nowMess", &MainUI::nowMess).field("catchBtn", &MainUI::catchBtn).field("throwBtn", &MainUI::throwBtn);
    t.field("setBtn", &MainUI::setBtn).field("fitBtn", &MainUI::fitBtn).field("eventHulkCtrl", &MainUI::eventHulkCtrl);
    t.field("driveBtn", &MainUI::driveBtn).field("driveDownBtn", &MainUI::driveDownBtn);
    t.field("messionBord", &MainUI::messionBord).field("canGet", &MainUI::canGet);
    t.field("messionShow", &MainUI::messionShow).field("cirClearTrans", &MainUI::cirClearTrans);
    t.field("oldLevel", &MainUI::oldLevel).field("showClear", &MainUI::showClear).field("mesIndex", &MainUI::mesIndex);
    // BloodChange is overloaded, so the cast picks the version without arguments, the one that
    // redraws the bar.
    t.op(Msg::BloodChange, static_cast<void (MainUI::*)()>(&MainUI::BloodChange));
    t.op(Msg::OnLvChange, &MainUI::OnLvChange).op("InintJiNenngBtn", &MainUI::InintJiNenngBtn);
    t.op("MessionUIShow", &MainUI::MessionUIShow).op("HideMession", &MainUI::HideMession);
    t.op("OnCatchBtnClick", &MainUI::OnCatchBtnClick).op("OnThrowBtnClick", &MainUI::OnThrowBtnClick);
    t.op("OnFitBtnClick", &MainUI::OnFitBtnClick).op("OnSpeedSwichBtnClick", &MainUI::OnSpeedSwichBtnClick);
    t.op("OnSetBtnClick", &MainUI::OnSetBtnClick).op("OnReloadBtnClick", &MainUI::OnReloadBtnClick);
    t.op("OnWuDiBtnClick", &MainUI::OnWuDiBtnClick).op("OnLayZerClick", &MainUI::OnLayZerClick);
    t.op("OnDarkHoleClick", &MainUI::OnDarkHoleClick).op("OnFitGroundClick", &MainUI::OnFitGroundClick);
    t.op("OnReCoverClick", &MainUI::OnReCoverClick).op("OnClearCrimeBtnClick", &MainUI::OnClearCrimeBtnClick);
    t.op("OnBloodChange", &MainUI::OnBloodChange);
}

void MainUI::Start() {
    InitPanelType();
    gameObject()->SetActive(true);
    if (fitBtn.alive()) btnList.push_back(fitBtn);
    Bind(wuDiBtn, [this] { OnWuDiBtnClick(); });
    // Bound to an empty action: a click on it does nothing here.
    Bind(levelUpBtn, [] {});
    Bind(layzerBtn, [this] { OnLayZerClick(); });
    Bind(darkHoleBtn, [this] { OnDarkHoleClick(); });
    Bind(fitGroundBtn, [this] { OnFitGroundClick(); });
    Bind(reCoverBtn, [this] { OnReCoverClick(); });
    Bind(clearCrimeBtn, [this] { OnClearCrimeBtnClick(); });
    world().After(0.5, gameObject(), [this] { InintJiNenngBtnAll(); });
    Bind(catchBtn, [this] { OnCatchBtnClick(); });
    Bind(throwBtn, [this] { OnThrowBtnClick(); });
    Bind(fitBtn, [this] { OnFitBtnClick(); });
    Bind(reload, [this] { OnReloadBtnClick(); });
    Bind(speedSwichBtn, [this] { OnSpeedSwichBtnClick(); });
    Bind(setBtn, [this] { OnSetBtnClick(); });
    Bind(driveBtn, [this] { OnDriveBtnClick(true); });
    Bind(driveDownBtn, [this] { OnDriveBtnClick(false); });
    GameManager::Instance()->nowScence = panelInfo.scenceType;
    EventCenter::AddListener(EventCentType::MESSION_UI, CallBack<std::string>(this, &MainUI::MessionUIShow));
    EventCenter::AddListener(EventCentType::COUCH, CallBack<bool>(this, &MainUI::ChangeCatchBtn));
    EventCenter::AddListener(EventCentType::BLOODCHANGE_UI, CallBack<int>(this, &MainUI::BloodChange));
    // Tells OnDestroy that there are listeners to remove; a panel destroyed before its Start has
    // none.
    subscribed_ = true;
    Modularity::Gamemanager::Instance()->isDriving = false;
    BloodChange();
}

void MainUI::OnDestroy() {
    if (!subscribed_) return;
    // Each removal names the same object and method as its AddListener in Start. Keep the two
    // lists in step, or the event centre goes on calling a destroyed panel.
    EventCenter::RemoveListener(EventCentType::MESSION_UI, CallBack<std::string>(this, &MainUI::MessionUIShow));
    EventCenter::RemoveListener(EventCentType::COUCH, CallBack<bool>(this, &MainUI::ChangeCatchBtn));
    EventCenter::RemoveListener(EventCentType::BLOODCHANGE_UI, CallBack<int>(this, &MainUI::BloodChange));
}

void MainUI::SetFill(const eng::Ref<eng::GameObject>& o, float f) {
    if (!o.alive()) return;
    if (auto* img = o->GetComponent<eng::ui::Image>()) img->SetFillAmount(f);
}

void MainUI::SetText(eng::Transform* t, const std::string& s) {
    if (!t) return;
    if (auto* text = t->gameObject()->GetComponent<eng::ui::Text>()) text->SetText(s);
}

// Prefers the controller on the current player and falls back to the one set in the field. It can
// return null, and callers take that to mean another kind of hero, so the field must be empty for
// those heroes' own skills to be reached.
HulkEventCtrl* MainUI::Hulk() const {
    if (Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing(); gm && gm->player.alive())
        if (auto* h = gm->player->GetComponent<HulkEventCtrl>()) return h;
    return eventHulkCtrl.get();
}

void MainUI::Update() {
    GameManager* gm = GameManager::Instance();
    SetText(transform().Find("CoinBack/CoinCount"), std::to_string(gm->manager->playerInfo.playerCoin));
    const float fill = CrimeFill(gm->cirmeLV, gm->cirmeValue);
    SetFill(cirmeValueFile, fill);
    // A change of crime level, up or down, opens a 10 second window for the clear-crime prompt.
    if (gm->cirmeLV != oldLevel) {
        showClear = 10;
        oldLevel = gm->cirmeLV;
    }
    if (gm->manager->GameType == 2 && cirClearTrans.alive()) {
        const bool show = showClear > 0 && fill > 0.1f;
        // The window runs down only while the prompt is visible; with the fill at 0.1 or less it
        // is hidden and the remaining time is kept.
        if (show) showClear -= world().time().deltaTime;
        cirClearTrans->SetActive(show);
    } else if (cirClearTrans.alive()) {
        cirClearTrans->SetActive(false);
    }
    OnLvChange();
}

void MainUI::BloodChange() {
    GameManager* gm = GameManager::Instance();
    // A game over at low health can leave the blood below zero: the bar shows empty, never a negative share.
    const float f = gm->defcultBlood > 0 ? std::max(0.f, float(gm->blood) / float(gm->defcultBlood)) : 0.f;
    SetFill(hpValueFile, f);
    // Rounded to the nearest whole percent: 37 of 80 is 0.4625 and shows as 46%.
    if (hpValueFile.alive()) SetText(hpValueFile->transform().Find("Text"), std::to_string(int(std::lround(f * 100))) + "%");
}

// The event version only logs the number; the bar is redrawn by the overload without arguments.
void MainUI::BloodChange(int blood) { eng::Log::Debug("生命值发生变化" + std::to_string(blood)); }

void MainUI::OnLvChange() {
    if (!lvTrans.alive()) return;
    const auto& p = GameManager::Instance()->manager->playerInfo;
    // The rank bar is full at 10 exp, so 4 exp fills it to 0.4.
    if (eng::Transform* rank = lvTrans->transform().Find("RankFile"))
        if (auto* img = rank->gameObject()->GetComponent<eng::ui::Image>()) img->SetFillAmount(float(p.exp) / 10.f);
    SetText(lvTrans->transform().Find("LV"), "Lv " + std::to_string(p.leve));
}

// Fills a different bar from BloodChange and from a different source: the blood stored in
// playerInfo, on a fixed scale of 100.
void MainUI::OnBloodChange() {
    if (!bloodTrans.alive()) return;
    if (eng::Transform* f = bloodTrans->transform().Find("BloodFile"))
        if (auto* img = f->gameObject()->GetComponent<eng::ui::Image>())
            img->SetFillAmount(float(GameManager::Instance()->manager->playerInfo.blood) / 100.f);
}

// ---- skill buttons -------------------------------------------------------------------------------------

void MainUI::InintJiNenngBtn(int type) {
    const eng::Ref<eng::ui::Button>* btn = nullptr;
    int slot = 0;
    // The type passed in is not the index into skillS: type 1 is the laser in slot 2, type 3 the
    // ground attack in slot 1. The slots must match those the click handlers give to SkillButton.
    switch (type) {
    case 0: btn = &wuDiBtn, slot = 0; break;
    case 1: btn = &layzerBtn, slot = 2; break;
    case 2: btn = &darkHoleBtn, slot = 3; break;
    case 3: btn = &fitGroundBtn, slot = 1; break;
    default: return;
    }
    const auto& skills = GameManager::Instance()->manager->playerInfo.skillS;
    if (!btn->alive() || size_t(slot) >= skills.size()) return;
    // Only dims the button. A locked skill can still be clicked, which is how SkillButton gets to
    // offer the unlock.
    if (auto* group = (*btn)->gameObject()->GetComponent<eng::ui::CanvasGroup>())
        group->alpha = skills[size_t(slot)].islock ? 0.5f : 1.f;
}

void MainUI::InintJiNenngBtnAll() {
    for (int type : {3, 0, 1, 2}) InintJiNenngBtn(type);
}

// Common path of the four skill buttons. It takes one method for the Hulk controller and one for
// the other heroes' base class, since the two are called through different types, and runs the one
// that fits the hero in play.
void MainUI::SkillButton(int slot, void (HulkEventCtrl::*skill)(), void (Modularity::PlayerSkillCtrlBase::*own)(), int cooldown,
                         const eng::Ref<eng::ui::Button>& btn) {
    const auto& skills = GameManager::Instance()->manager->playerInfo.skillS;
    // The cast turns a negative slot into a huge number, so this one test covers both ends of the
    // list.
    if (size_t(slot) >= skills.size()) return;
    // Locked: shows the panel for this slot and leaves before the skill or its cooldown starts.
    if (skills[size_t(slot)].islock) {
        if (eng::Transform* parent = transform().parent())
            if (eng::Transform* win = parent->Find("GameWinrPanel")) {
                win->gameObject()->SetActive(true);
                if (auto* rank = win->gameObject()->GetComponent<RankUPPanel>()) rank->InitShowSkill(slot);
            }
        return;
    }
    if (HulkEventCtrl* h = Hulk()) (h->*skill)();
    else if (Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing(); gm && gm->player.alive())
        if (auto* own_ = gm->player->GetComponent<Modularity::PlayerSkillCtrlBase>()) (own_->*own)();
    StartCoroutine(StartJiNnegLengQue(cooldown, btn));
}

// The button is taken by value because the coroutine outlives the call; a reference could dangle
// after the first wait.
eng::Task MainUI::StartJiNnegLengQue(int iceLength, eng::Ref<eng::ui::Button> btn) {
    if (!btn.alive() || iceLength <= 0) co_return;
    eng::ui::Image* ice = nullptr;
    if (eng::Transform* t = btn->transform().Find("IceFile")) ice = t->gameObject()->GetComponent<eng::ui::Image>();
    if (ice) ice->SetFillAmount(1);
    for (int k = 0; k < iceLength; ++k) {
        // Checked after every wait, as the button may have gone meanwhile. It covers ice as well,
        // a raw pointer to an image on the button's child.
        if (!btn.alive()) co_return;
        // Takes an equal share each step: with iceLength 100 the fill drops by 0.01 every 0.01 s,
        // nominally one second in all.
        if (ice) ice->SetFillAmount(ice->fillAmount - 1.f / float(iceLength));
        // Repeated on each step, so the button stays off even if something else switches it on
        // during the cooldown.
        btn->SetInteractable(false);
        co_await eng::Wait(0.01f);
    }
    if (btn.alive()) btn->SetInteractable(true);
}

using Modularity::PlayerSkillCtrlBase;
// The slot decides which lock is checked, the two methods what happens, and the last two arguments
// which button cools down and for how long. All must belong to the same skill.
void MainUI::OnWuDiBtnClick() {
    SkillButton(0, &HulkEventCtrl::OnWuDiBtnClick, &PlayerSkillCtrlBase::OnWuDiBtnClick, kDashCooldown, wuDiBtn);
}
void MainUI::OnLayZerClick() {
    SkillButton(2, &HulkEventCtrl::OnLayZerClick, &PlayerSkillCtrlBase::OnLayZerClick, kLaserCooldown, layzerBtn);
}
// The method has another name on the base class: InitDarkHole takes the place of OnDarkHoleClick
// there.
void MainUI::OnDarkHoleClick() {
    SkillButton(3, &HulkEventCtrl::OnDarkHoleClick, &PlayerSkillCtrlBase::InitDarkHole, kBlackHoleCooldown, darkHoleBtn);
}
void MainUI::OnFitGroundClick() {
    SkillButton(1, &HulkEventCtrl::OnFitGroundClick, &PlayerSkillCtrlBase::OnFitGroundClick, kGroundPoundCooldown, fitGroundBtn);
}

void MainUI::OnReCoverClick() {
    AdsManager::Instance()->InitRewardVideoAds(1, [] {
        // The player is looked up when the reward arrives, not when the button is pressed, since
        // the hero may have changed or gone while the ad ran.
        if (Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing(); gm && gm->player.alive())
            if (auto* s = gm->player->GetComponent<Modularity::PlayerSkillCtrlBase>()) s->OnGiftRecower();
    }, "恢复生命");
}

void MainUI::OnClearCrimeBtnClick() {
    GameManager* gm = GameManager::Instance();
    auto& coins = gm->manager->playerInfo.playerCoin;
    // Too few coins: nothing happens. Having exactly the price is enough.
    if (coins < kClearCrimePrice) return;
    coins -= kClearCrimePrice;
    for (eng::GameObject* e : world().FindGameObjectsWithTag("Enemy")) {
        auto* tag = e->GetComponent<Modularity::ArticalTag>();
        // The blow of 1000 goes through the normal damage path, so a jeep with 150 HP blows up as
        // if shot. Objects marked as NPCs are spared; those without the tag component are hit.
        if (!tag || !tag->isNPC) e->SendMessage(Msg::BeAttack, 1000);
    }
    // Reset after the blows, so crime added on the spot by those deaths is wiped as well.
    gm->cirmeValue = 0;
    gm->cirmeLV = 0;
    SetFill(cirmeValueFile, 0);
}

eng::Task MainUI::CriMeClear() {
    // Holds crime at zero for about 1.5 s, 15 rounds of 0.1 s, cancelling whatever is added in
    // between.
    for (int k = 0; k < 15; ++k) {
        GameManager* gm = GameManager::Instance();
        gm->cirmeValue = 0;
        gm->cirmeLV = 0;
        SetFill(cirmeValueFile, 0);
        co_await eng::Wait(0.1f);
    }
}

// ---- hero actions ------------------------------------------------------------------------------------------

void MainUI::OnCatchBtnClick() {
    // canGet says whether catching is unlocked. If not, the click opens the same panel as a locked
    // skill, with entry 4.
    if (canGet) {
        if (throwBtn.alive()) throwBtn->gameObject()->SetActive(true);
        if (HulkEventCtrl* h = Hulk()) h->OnCatchBtnClick();
        return;
    }
    if (eng::Transform* parent = transform().parent())
        if (eng::Transform* win = parent->Find("GameWinrPanel")) {
            win->gameObject()->SetActive(true);
            if (auto* rank = win->gameObject()->GetComponent<RankUPPanel>()) rank->InitShowSkill(4);
        }
}

void MainUI::OnThrowBtnClick() {
    if (throwBtn.alive()) throwBtn->gameObject()->SetActive(false);
    if (HulkEventCtrl* h = Hulk()) h->OnThrowBtnClick();
}

void MainUI::OnFitBtnClick() {
    if (HulkEventCtrl* h = Hulk()) h->OnFitClick();
}

void MainUI::OnDriveBtnClick(bool isDrive) {
    HulkEventCtrl* h = Hulk();
    auto show = [this](const char* path, bool on) {
        if (eng::Transform* t = transform().Find(path)) t->gameObject()->SetActive(on);
    };
    // The flying hero has his own way in and out; the HUD follows only once he is seated.
    Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing();
    // Looked for only when there is no Hulk controller, so at most one of h and iron is set. A
    // non-null iron also means gm is not null.
    auto* iron = !h && gm && gm->player.alive() ? gm->player->GetComponent<Modularity::IRONEventCtrl>() : nullptr;
    if (iron) {
        if (isDrive) iron->OnDriveBtnClick();
        else iron->OnDriveExcitBtnClick();
        // If isDriving does not match the request after the call, the hero has not got in or out
        // yet and the HUD keeps its present buttons.
        if (gm->isDriving != isDrive) return;
    }
    if (isDrive) {
        if (h) h->OnDriveBtnClick();
        if (driveDownBtn.alive()) driveDownBtn->gameObject()->SetActive(true);
        if (driveBtn.alive()) driveBtn->gameObject()->SetActive(false);
        show("Jinneg_Btn", false);
        show("DriveUI", true);
    } else {
        if (h) h->OnDriveExcitBtnClick();
        if (driveDownBtn.alive()) driveDownBtn->gameObject()->SetActive(false);
        show("Jinneg_Btn", true);
        show("DriveUI", false);
        if (driveBtn.alive()) driveBtn->gameObject()->SetActive(true);
    }
}

void MainUI::OnSpeedSwichBtnClick() {
    Modularity::Gamemanager* gm = Modularity::Gamemanager::Existing();
    if (!gm || !gm->player.alive()) return;
    // Anything other than exactly 4 goes to 4, so the first press from an unusual speed such as 6
    // slows down. Comparing floats works here because 4 and 8 are exact.
    auto next = [](float speed) { return speed == 4 ? 8.f : 4.f; };
    if (auto* move = gm->player->GetComponent<Modularity::PlayerMoveCtrl>()) move->speed = next(move->speed);
    else if (auto* spider = gm->player->GetComponent<Modularity::SPROEEventCtrl>()) spider->speed = next(spider->speed);
}

void MainUI::OnSetBtnClick() {
    AdsManager::Instance()->InterstitialAds("无");
    if (eng::GameObject* set = UIManager::Instance()->GetPanel(panelInfo.scenceType, PanelType::SET)) {
        set->SetActive(true);
        UIManager::Instance()->ButtonDownAnimate(set->transform(), TweenEffectTypeButton::BIG);
    }
    // Stops world time while the settings are open; this method does not start it again.
    world().SetTimeScale(0);
}

void MainUI::OnReloadBtnClick() {
    eng::World& w = world();
    // Captures the world rather than this panel, so the answer does not depend on the HUD still
    // being there. Without a dialog the scene loads at once.
    if (reloadAsk.alive()) reloadAsk->Ask([&w] { w.LoadScene(kReloadScene); });
    else w.LoadScene(kReloadScene);
}

// ---- mission board ----------------------------------------------------------------------------------------------

void MainUI::MessionUIShow(std::string info) {
    eng::Log::Debug(std::string("messionShow ") + (messionShow ? "True" : "False"));
    // One message at a time: a text that arrives while the board is up is dropped, not queued.
    if (messionShow || !messionBord.alive()) return;
    messionShow = true;
    messionBord->SetActive(true);
    SetText(messionBord->transform().Find("Info"), info);
    if (auto* group = messionBord->GetComponent<eng::ui::CanvasGroup>()) {
        group->alpha = 0;
        // The tween can end after the HUD is destroyed, so the callback tests this reference
        // before it touches the panel.
        eng::Ref<eng::GameObject> self(gameObject());
        eng::Tweens::Field(*group, &eng::ui::CanvasGroup::alpha, 1.f, 0.5f).OnComplete([this, self] {
            if (self.alive()) world().After(2, self, [this] { HideMession(); });
        });
    } else {
        // With no group to fade, 2.5 s matches the other path's 0.5 s fade and 2 s of reading
        // time.
        world().After(2.5, gameObject(), [this] { HideMession(); });
    }
}

void MainUI::GetMessNow(const std::string& mes) {
    // Only the current mission can be completed; a late or repeated report of another one is
    // ignored. The index then picks the next text, 1 and 2 having one each, and the player is told
    // of it.
    if (mes != nowMess) return;
    mesIndex += 1;
    eng::Log::Debug("FDDAFEW" + std::to_string(mesIndex) + nowMess);
    nowMess = mesIndex == 1 ? "Q the Human" : mesIndex == 2 ? "Destroy Enemy Veh" : "";
    if (messionTrans.alive()) SetText(messionTrans->transform().Find("Mession"), nowMess);
    if (GameManager::Instance()->player.alive()) GameManager::Instance()->player->SendMessage(Msg::MessionTward, nowMess);
}

// Shows the mission banner over and over until the missions are done or the banner is gone.
eng::Task MainUI::MessionTrans() {
    co_await eng::Wait(0.5f);
    if (GameManager::Instance()->player.alive()) GameManager::Instance()->player->SendMessage(Msg::MessionTward, nowMess);
    while (messionTrans.alive()) {
        // Looked at once per round, so a finished series can leave the banner object in use until
        // the next round, up to 30 s later.
        if (mesIndex > 2) {
            messionTrans->SetActive(false);
            co_return;
        }
        if (eng::Transform* m = messionTrans->transform().Find("Mession")) {
            m->SetLocalPosition({533, 0, 0});
            messionTrans->SetActive(true);
            eng::Tweens::ScaleAxis(messionTrans->transform(), 1, 1.f, 0.5f);
            eng::Ref<eng::GameObject> bar = messionTrans;
            // The text crosses from 533 to -603 in 20 s, then the bar folds up in 0.25 s. With
            // rounds 30 s apart this leaves nearly 10 s without a banner. The callbacks hold a
            // reference to the bar and not to this panel.
            eng::Tweens::LocalMoveX(*m, -603, 20).OnComplete([bar] {
                if (!bar.alive()) return;
                eng::Tweens::ScaleAxis(bar->transform(), 1, 0.f, 0.25f).OnComplete([bar] {
                    if (bar.alive()) bar->SetActive(false);
                });
            });
        }
        co_await eng::Wait(30.f);
    }
}

// ---- the flight-stick adapter --------------------------------------------------------------------------------------

namespace Modularity {

void MainUI::Describe(eng::TypeBuilder<MainUI>& t) {
    t.field("catchBtn", &MainUI::catchBtn).field("throwBtn", &MainUI::throwBtn).field("fitBtn", &MainUI::fitBtn);
    t.field("eventHulkCtrl", &MainUI::eventHulkCtrl).field("eventIRONCtrl", &MainUI::eventIRONCtrl);
    t.field("joystick", &MainUI::joystick);
    t.op("OnXunHangDown", &MainUI::OnXunHangDown).op("OnFlyDown", &MainUI::OnFlyDown);
    t.op("ChangeCatchBtn", &MainUI::ChangeCatchBtn);
    t.op(Msg::BloodChange, static_cast<void (MainUI::*)()>(&MainUI::BloodChange));
}

void MainUI::Awake() {
    Bind(catchBtn, [this] { OnCatchBtnClick(); });
    Bind(throwBtn, [this] { OnThrowBtnClick(); });
    Bind(fitBtn, [this] { OnFitBtnClick(); });
    // The id is kept because the listener captures this panel and has to be removed in OnDestroy.
    if (joystick.alive())
        if (auto* stick = joystick->GetComponent<::Joystick>())
            stickListener_ = stick->OnValueChanged.AddListener([this](glm::vec2 v) { UpDownChange(v); });
}

void MainUI::UpDownChange(glm::vec2 v) {
    if (!eventIRONCtrl.alive()) return;
    // Sideways movement is ignored, and up to 0.1 either way counts as released: 0.1 sends the end
    // message, while 0.5 and -0.5 are passed on with their sign.
    if (std::fabs(v.y) <= 0.1f) eventIRONCtrl->SendMessage(Msg::EndMoveVer);
    else eventIRONCtrl->SendMessage(Msg::MoveVer, v.y);
}

void MainUI::Start() {
    EventCenter::AddListener(EventCentType::COUCH, CallBack<bool>(this, &MainUI::ChangeCatchBtn));
    EventCenter::AddListener(EventCentType::BLOODCHANGE_UI, CallBack<int>(this, &MainUI::BloodChange));
    subscribed_ = true;
    eng::Log::Debug("SDADASD");
}

void MainUI::OnDestroy() {
    // Handled apart from subscribed_, since the stick is hooked up in Awake and the events only in
    // Start; a panel may have the first without the second.
    if (stickListener_ >= 0 && joystick.alive())
        if (auto* stick = joystick->GetComponent<::Joystick>()) stick->OnValueChanged.RemoveListener(stickListener_);
    stickListener_ = -1;
    if (!subscribed_) return;
    EventCenter::RemoveListener(EventCentType::COUCH, CallBack<bool>(this, &MainUI::ChangeCatchBtn));
    EventCenter::RemoveListener(EventCentType::BLOODCHANGE_UI, CallBack<int>(this, &MainUI::BloodChange));
}

void MainUI::ChangeCatchBtn(bool on) {
    eng::Log::Debug("1~~~~~");
    if (catchBtn.alive()) catchBtn->gameObject()->SetActive(on);
}

void MainUI::BloodChange(int blood) { eng::Log::Debug("生命值发生变化" + std::to_string(blood)); }

// Swaps the catch button for the throw button at once, without the unlock check the main HUD
// makes.
void MainUI::OnCatchBtnClick() {
    if (catchBtn.alive()) catchBtn->gameObject()->SetActive(false);
    if (throwBtn.alive()) throwBtn->gameObject()->SetActive(true);
    if (eventHulkCtrl.alive()) eventHulkCtrl->OnCatchBtnClick();
}

void MainUI::OnThrowBtnClick() {
    // Does not bring the catch button back; that is left to ChangeCatchBtn when the event arrives.
    if (throwBtn.alive()) throwBtn->gameObject()->SetActive(false);
    if (eventHulkCtrl.alive()) eventHulkCtrl->OnThrowBtnClick();
}

void MainUI::OnFitBtnClick() {
    if (eventHulkCtrl.alive()) eventHulkCtrl->OnFitClick();
}

void MainUI::OnXunHangDown() {
    eng::Log::Debug("切换巡航模式");
    // This panel keeps no flight mode of its own: it only sends the request, and the receiver
    // decides what to switch to.
    if (eventIRONCtrl.alive()) eventIRONCtrl->SendMessage(Msg::ChangeFlyCruises);
}

void MainUI::OnFlyDown() {
    eng::Log::Debug("切换飞行模式");
    if (eventIRONCtrl.alive()) eventIRONCtrl->SendMessage(Msg::ChangeMove);
}

} // namespace Modularity
