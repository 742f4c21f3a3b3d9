#pragma once
// The gift after a sign-in claim: skin 1 for a video. Its close button appears only after 2 s.
#include "game/core/BasePanel.h"

class GiftPanel : public BasePanel {
    HC_COMPONENT(GiftPanel)
public:
    static constexpr float kCloseDelay = 2.f;

    eng::Ref<eng::ui::Button> closeBtn, getBtn;

    void Start() override;
    void OnEnable() override;

    void ShowCloseBtn();
    void OnGetBtnClick();
    void OnCloseBtnClick();

    static void Describe(eng::TypeBuilder<GiftPanel>& t);
};
