/*
 * Pays out a coin gift once, either at a click or after a video. Showing the panel runs OnEnable,
 * which hides two buttons and schedules their return through ShowCloseBtn. Both ways of taking the
 * gift end in Taken, which also removes the entry; closing does not, so the panel can be opened
 * again.
 */
#include "game/ui/GiftPanelGame.h"

#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"

HC_REGISTER(GiftPanelGame, BasePanel)

void GiftPanelGame::Describe(eng::TypeBuilder<GiftPanelGame>& t) {
    t.field("closeBtn", &GiftPanelGame::closeBtn)
        .field("getBtn", &GiftPanelGame::getBtn)
        .field("doubleBtn", &GiftPanelGame::doubleBtn)
        .field("entryBtn", &GiftPanelGame::entryBtn);
    t.op("Open", &GiftPanelGame::Open)
        .op("ShowCloseBtn", &GiftPanelGame::ShowCloseBtn)
        .op("OnGetBtnClick", &GiftPanelGame::OnGetBtnClick)
        .op("OnDoubleBtnClick", &GiftPanelGame::OnDoubleBtnClick)
        .op("OnCloseBtnClick", &GiftPanelGame::OnCloseBtnClick);
}

void GiftPanelGame::Start() {
    InitPanelType();
    Bind(closeBtn, [this] { OnCloseBtnClick(); });
    Bind(getBtn, [this] { OnGetBtnClick(); });
    Bind(doubleBtn, [this] { OnDoubleBtnClick(); });
    Bind(entryBtn, [this] { Open(); });
}

void GiftPanelGame::OnEnable() {
    // doubleBtn is not in this list, so the video offer can be used at once while closing and the
    // plain gift wait out the delay.
    for (auto* b : {&closeBtn, &getBtn})
        if (b->alive()) (*b)->gameObject()->SetActive(false);
    // The delay counts from this showing: one scheduled by an earlier showing (the one at scene start
    // among them) would bring the buttons early.
    CancelInvoke("ShowCloseBtn");
    Invoke("ShowCloseBtn", kButtonDelay);
}

// Activating the panel is enough to restart the delay, because OnEnable does the rest.
void GiftPanelGame::Open() {
    if (entryBtn.alive()) TwingAndSound(entryBtn);
    gameObject()->SetActive(true);
}

void GiftPanelGame::ShowCloseBtn() {
    for (auto* b : {&closeBtn, &getBtn})
        if (b->alive()) (*b)->gameObject()->SetActive(true);
}

void GiftPanelGame::Taken() {
    gameObject()->SetActive(false);
    if (entryBtn.alive()) entryBtn->gameObject()->SetActive(false);
}

void GiftPanelGame::OnGetBtnClick() {
    TwingAndSound(getBtn);
    GameManager::Instance()->CoinChange(kCoins);
    Taken();
}

void GiftPanelGame::OnDoubleBtnClick() {
    TwingAndSound(doubleBtn);
    eng::Ref<GiftPanelGame> self(this);
    AdsManager::Instance()->InitRewardVideoAds(1, [self] {
        if (!self.alive()) return;
        // The 1000 coins replace the 500 rather than adding to them, as this path never reaches
        // OnGetBtnClick.
        GameManager::Instance()->CoinChange(kVideoCoins);
        self->Taken();
    }, "Gift获得双倍金币");
}

void GiftPanelGame::OnCloseBtnClick() {
    gameObject()->SetActive(false);
    TwingAndSound(closeBtn);
}
