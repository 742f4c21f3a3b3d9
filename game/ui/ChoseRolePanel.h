#pragma once
// Hero selection: one skin at a time, as a 3D model in the menu's display rig (child i of cameraPos is
// skin i) and as an information board; buy it with coins, watch a video to play it once, or start the
// game with it.
#include "game/core/BasePanel.h"

class ChoseRolePanel : public BasePanel {
    HC_COMPONENT(ChoseRolePanel)
public:
    eng::Ref<eng::ui::Button> getSkinBtn, doubleSkinBtn, fitBtn, backBtn;
    int index = 1;
    eng::Ref<eng::GameObject> cameraPos;
    eng::Ref<eng::GameObject> notHaveTrans;
    eng::Ref<eng::ui::Button> okBtn, noBtn, cancelBtn;

    void Start() override;
    void OnEnable() override;

    void OnChooseRole(int index);
    void InitRole();
    void OnBuySkin();
    void OnVideoBtnClick();
    void OnFitBtnClick();
    void OnVideoBtnClickGo();
    void OnNoBtn();
    void OnCancelBtn() { OnChooseRole(0); }
    void OnBackBtn();

    static void Describe(eng::TypeBuilder<ChoseRolePanel>& t);

private:
    int skin = 0; // the mode's pre-selected skin (alternative flow)
    eng::GameObject* Child(const char* path) const;
    void Show(const char* path, bool on) const;
    void ShowModel(int i) const; // only child i of cameraPos shown
    void UseSkin(int i, int portraitOf);
};
