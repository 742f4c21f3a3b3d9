#pragma once
// The menu's loading panel: each time it is shown it switches to the game scene of the chosen mode.
// A scene that cannot be loaded (damaged content) is told to the player on the panel, and after a
// moment the panel gives way to the menu again.
#include "game/core/BasePanel.h"

class LoadingPanel : public BasePanel {
    HC_COMPONENT(LoadingPanel)
public:
    static constexpr const char* kFailedText = "载入失败，请重新安装游戏";
    static constexpr double kFailedShowSeconds = 2.5;
    void Start() override { InitPanelType(); }
    // Shows after registration start the switch (the registration itself hides the panel).
    void OnEnable() override;
    eng::Task TurnScence();

private:
    eng::Task LoadFailed();
    std::string authoredText_;              // the panel's "loading" text, put back after a failure
    eng::Ref<eng::GameObject> hiddenCamera_; // the menu's camera rig, hidden while loading
};
