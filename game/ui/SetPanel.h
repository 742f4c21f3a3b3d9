#pragma once
// The settings panel of every mode: sound and vibration switches, close, home.
#include "engine/ui/Button.h"
#include "game/core/BasePanel.h"

// The scene the home buttons of every panel go back to.
inline constexpr const char* kMenuScene = "ManueScence";

class SetPanel : public BasePanel {
    HC_COMPONENT(SetPanel)
public:
    eng::Ref<eng::ui::Button> closeBtn, soundBtn, movingBtn, homeBtn;
    eng::Ref<eng::ui::Button> settingsBtn; // the desktop's settings screen
    eng::Ref<eng::GameObject> cameraTrans;

    void Start() override;
    void OnHome();
    void OnCloseBtn();
    void OnSound();
    void OnMoving();
    void OnSettings();
    void OnClose();

    static void Describe(eng::TypeBuilder<SetPanel>& t) {
        t.field("closeBtn", &SetPanel::closeBtn).field("soundBtn", &SetPanel::soundBtn).field("movingBtn", &SetPanel::movingBtn);
        t.field("homeBtn", &SetPanel::homeBtn).field("cameraTrans", &SetPanel::cameraTrans).field("settingsBtn", &SetPanel::settingsBtn);
        t.op("OnHome", &SetPanel::OnHome).op("OnCloseBtn", &SetPanel::OnCloseBtn).op("OnSound", &SetPanel::OnSound).op("OnMoving", &SetPanel::OnMoving);
    }
};
