#pragma once
// Play-time rewards: seven rewards unlock one after another as their timers (lowered each second by the
// game manager) run out; six coin rewards and, last, skin 1. One press of the claim button takes one.
#include <string>

#include "game/core/BasePanel.h"

class ActivePanel : public BasePanel {
    HC_COMPONENT(ActivePanel)
public:
    static constexpr int kRewards = 7;
    static constexpr int kSkinReward = 6;

    eng::Ref<eng::ui::Button> getBtn, getAllBtn, closeBtn, getSkilBtn;
    eng::Ref<eng::GameObject> itemTrans; // child i shows reward i

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Refresh(); }

    void Refresh();
    void StartRole();
    void OnGetBtn();
    void OnGetAllBtnClick();
    void OnGetSkilBtnClick();
    void OnCloseBtnClick();

    // A countdown as "m:ss" (whole seconds).
    static std::string TimeText(int seconds);

    static void Describe(eng::TypeBuilder<ActivePanel>& t);

private:
    void SetGetInteractable(bool on);
};
