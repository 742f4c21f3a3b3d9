#pragma once
// The menu's loading panel: each time it is shown it switches to the game scene of the chosen mode.
#include "game/core/BasePanel.h"

class LoadingPanel : public BasePanel {
    HC_COMPONENT(LoadingPanel)
public:
    void Start() override { InitPanelType(); }
    // Shows after registration start the switch (the registration itself hides the panel).
    void OnEnable() override;
    eng::Task TurnScence();
};
