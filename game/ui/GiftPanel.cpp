/*
 * Offers skin 1 for a video and holds back the close button for a while after each showing.
 * OnEnable hides that button and schedules ShowCloseBtn by name. The reward leaves the panel open,
 * so the player still leaves through OnCloseBtnClick.
 */
#include "game/ui/GiftPanel.h"

#include "game/ads/AdsManager.h"
#include "game/ui/ChoseLevelPanel.h"

HC_REGISTER(GiftPanel, BasePanel)

void GiftPanel::Describe(eng::TypeBuilder<GiftPanel>& t) {
    t.field("closeBtn", &GiftPanel::closeBtn).field("getBtn", &GiftPanel::getBtn);
    t.op("ShowCloseBtn", &GiftPanel::ShowCloseBtn)
        .op("OnGetBtnClick", &GiftPanel::OnGetBtnClick)
        .op("OnCloseBtnClick", &GiftPanel::OnCloseBtnClick);
}

void GiftPanel::Start() {
    InitPanelType();
    Bind(getBtn, [this] { OnGetBtnClick(); });
    Bind(closeBtn, [this] { OnCloseBtnClick(); });
}

void GiftPanel::OnEnable() {
    if (closeBtn.alive()) closeBtn->gameObject()->SetActive(false);
    // The delay counts from this showing: one scheduled by an earlier showing (the one at scene start
    // among them) would bring the buttons early.
    CancelInvoke("ShowCloseBtn");
    // The string must match the op name in Describe and the CancelInvoke above.
    Invoke("ShowCloseBtn", kCloseDelay);
}

void GiftPanel::ShowCloseBtn() {
    if (!closeBtn.alive()) return;
    TwingAndSound(closeBtn);
    closeBtn->gameObject()->SetActive(true);
}

void GiftPanel::OnGetBtnClick() {
    eng::Ref<GiftPanel> self(this);
    AdsManager::Instance()->InitRewardVideoAds(1, [self] {
        if (!self.alive()) return;
        auto& skins = MenuUi::Vars().playerInfo.skinInfos;
        // Here isLock = true marks the skin as owned.
        if (skins.size() > 1) skins[1].isLock = true;
        if (self->getBtn.alive()) self->getBtn->gameObject()->SetActive(false);
    }, "获得签到皮肤");
}

void GiftPanel::OnCloseBtnClick() {
    gameObject()->SetActive(false);
    // Puts skin 0 back on display, since the menu's sign-in button had switched it to skin 1.
    MenuUi::ShowHero(panelInfo.scenceType, 0);
}
