/*
 * Declares a panel with two buttons and a handler for each; Start binds them, and Describe
 * registers the handlers by name as operations too.
 */
#pragma once
// The city's defeat panel: restart (for a video) or home.
#include "engine/ui/Button.h"
#include "game/core/BasePanel.h"

class DefeatPanel : public BasePanel {
    HC_COMPONENT(DefeatPanel)
public:
    eng::Ref<eng::ui::Button> againgBtn, homeBTn;

    void Start() override;
    void OnAgain();
    void OnHome();

    static void Describe(eng::TypeBuilder<DefeatPanel>& t) {
        t.field("againgBtn", &DefeatPanel::againgBtn).field("homeBTn", &DefeatPanel::homeBTn);
        t.op("OnAgain", &DefeatPanel::OnAgain).op("OnHome", &DefeatPanel::OnHome);
    }
};
