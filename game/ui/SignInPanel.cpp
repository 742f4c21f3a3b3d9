/*
 * Start leads into InitBtn, which reads the archive, binds the buttons, builds the row of day
 * entries and compares the stored date with today's. The panel turns on the archive's signInfo:
 * signTime is the last date seen, isSign says that a claim is still open, and signDay is the
 * zero-based entry to claim next. Both claim buttons go through SaveSignTime, which closes the
 * claim, moves the day on and saves.
 */
#include "game/ui/SignInPanel.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/ui/ChoseLevelPanel.h"

HC_REGISTER(SignInPanel, BasePanel)

void SignInPanel::Describe(eng::TypeBuilder<SignInPanel>& t) {
    t.field("getBtn", &SignInPanel::getBtn)
        .field("tripleBtn", &SignInPanel::tripleBtn)
        .field("closeBtn", &SignInPanel::closeBtn)
        .field("signItem", &SignInPanel::signItem)
        .field("isChaPing", &SignInPanel::isChaPing)
        .field("isSgin", &SignInPanel::isSgin)
        .field("itemSpacing", &SignInPanel::itemSpacing);
    t.op("InitBtn", &SignInPanel::InitBtn)
        .op("SaveSignTime", &SignInPanel::SaveSignTime)
        .op("OnGetBtnClick", &SignInPanel::OnGetBtnClick)
        .op("OnTripleBtnClick", &SignInPanel::OnTripleBtnClick)
        .op("OnCloseBtnClick", &SignInPanel::OnCloseBtnClick);
}

// tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 2 prints as 03. InitBtn compares the
// text with the archived one for equality, so a change of format would look like a new day.
std::string SignInPanel::Today() {
    std::tm now = eng::Clock::LocalNow();
    char text[40];
    std::snprintf(text, sizeof text, "%04d:%02d:%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    return text;
}

void SignInPanel::Start() {
    InitPanelType();
    InitBtn();
}

// While isUseNewADS is off the flag flips at each showing: starting from false, the first showing
// just sets it, the second clears it and requests the ad.
void SignInPanel::OnEnable() {
    if (MenuUi::Vars().ads.isUseNewADS) return;
    if (isChaPing) {
        isChaPing = false;
        AdsManager::Instance()->InterstitialAds("无");
    } else {
        isChaPing = true;
    }
}

void SignInPanel::SetClaimable(bool on) {
    for (auto* b : {&getBtn, &tripleBtn})
        if (b->alive()) (*b)->SetInteractable(on);
}

void SignInPanel::InitBtn() {
    GameManager* gm = GameManager::Instance();
    gm->GetArchive();
    Bind(getBtn, [this] { OnGetBtnClick(); });
    Bind(tripleBtn, [this] { OnTripleBtnClick(); });
    Bind(closeBtn, [this] { OnCloseBtnClick(); });

    SignInfo& sign = gm->manager->signInfo;
    // SaveSignTime leaves signDay at 6 after the sixth claim. The wrap to 0 has to come before the
    // loop, or no entry would get the mark.
    if (sign.signDay > kDays - 1) sign.signDay = 0;
    eng::Transform* area = transform().Find("SignArea");
    if (!signItem) throw eng::GameError("the sign-in panel has no day template (signItem)");
    if (!area) throw eng::GameError("the sign-in panel has no child \"SignArea\"");
    for (int i = 0; i < kDays; ++i) {
        eng::GameObject* item = world().Instantiate(*signItem, area->gameObject());
        // Centres the row on SignArea: six entries at a spacing of 140 run from x = -350 to x =
        // 350.
        item->transform().SetLocalPosition({(float(i) - (kDays - 1) / 2.f) * itemSpacing, 0.f, 0.f});
        MenuUi::SetText(item->transform(), "SignDay", "Day" + std::to_string(i + 1));
        eng::Transform* mark = item->transform().Find("CanSign");
        if (mark) mark->gameObject()->SetActive(sign.signDay == i);
        if (mark && sign.signDay == i) isSgin = mark->gameObject();
    }

    std::string today = Today();
    // Any date other than the stored one opens a claim, even an earlier one. On the same date
    // isSign keeps its stored value, so a claim already taken leaves both claim buttons disabled
    // below.
    if (sign.signTime != today) {
        sign.signTime = today;
        sign.isSign = true;
        gameObject()->SetActive(true);
        MenuUi::ShowHero(panelInfo.scenceType, 1);
    }
    if (!sign.isSign) SetClaimable(false);
}

void SignInPanel::SaveSignTime() {
    SetClaimable(false);
    GameManager* gm = GameManager::Instance();
    SignInfo& sign = gm->manager->signInfo;
    sign.signDay += 1;
    sign.isSign = false;
    gm->SetArchive();
}

void SignInPanel::OnGetBtnClick() {
    SaveSignTime();
    TwingAndSound(getBtn);
    GameManager* gm = GameManager::Instance();
    gm->CoinChange(100);
    const auto& skins = gm->manager->playerInfo.skinInfos;
    if (skins.size() > 1 && skins[1].isLock) MenuUi::ShowHero(panelInfo.scenceType, 0);
    else TurnP(PanelType::GIFT, false, TweenEffectTypeButton::BIG);
    gameObject()->SetActive(false);
    AdsManager::Instance()->InterstitialAds("无");
}

void SignInPanel::OnTripleBtnClick() {
    TwingAndSound(tripleBtn);
    eng::Ref<SignInPanel> self(this);
    // The coins and the day's claim wait for this callback. The panel may be gone by then, hence
    // the Ref and the alive test instead of a bare this.
    AdsManager::Instance()->InitRewardVideoAds(1, [self] {
        if (!self.alive()) return;
        GameManager::Instance()->CoinChange(300);
        self->SaveSignTime();
        self->StartCoroutine(self->TurnPanel(PanelType::MAIN, false));
    }, "签到双倍金币");
}

void SignInPanel::OnCloseBtnClick() {
    TwingAndSound(closeBtn);
    gameObject()->SetActive(false);
    AdsManager::Instance()->InterstitialAds("无");
}
