#pragma once
// A coin gift: 500 coins, or 1000 for a video. Its buttons appear only after 2 s. The menu opens it from
// a gift button on the main panel (entryBtn), which goes away for the rest of the visit once the gift
// has been taken.
#include "game/core/BasePanel.h"

class GiftPanelGame : public BasePanel {
    HC_COMPONENT(GiftPanelGame)
public:
    static constexpr float kButtonDelay = 2.f;
    static constexpr int kCoins = 500, kVideoCoins = 1000;

    eng::Ref<eng::ui::Button> closeBtn, getBtn, doubleBtn;
    eng::Ref<eng::ui::Button> entryBtn; // what opens this panel (optional)

    void Start() override;
    void OnEnable() override;

    void Open(); // the entry's handler: shows the panel
    void ShowCloseBtn();
    void OnGetBtnClick();
    void OnDoubleBtnClick();
    void OnCloseBtnClick();

    static void Describe(eng::TypeBuilder<GiftPanelGame>& t);

private:
    void Taken(); // the gift is gone: the panel and its entry hide
};
