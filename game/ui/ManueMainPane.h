#pragma once
// The menu's main panel: the coin balance, the menu music, the four modes and the daily sign-in; on the
// desktop also the settings screen and a quit button.
#include "engine/ui/Text.h"
#include "game/core/BasePanel.h"

class ChoseRolePanel;

class ManueMainPane : public BasePanel {
    HC_COMPONENT(ManueMainPane)
public:
    eng::Ref<eng::ui::Button> storyBtn, siegeBtn, messionBtn, signBtn, fightGameBtn;
    // The desktop's own: the settings screen and leaving the game.
    eng::Ref<eng::ui::Button> settingsBtn, quitBtn;
    eng::Ref<eng::ui::Text> cointext;
    eng::Ref<eng::GameObject> cameraPos;

    void InitPanelType() override; // registers, then shows itself again
    void Start() override;
    void Update() override { CoinChange(); }
    void CoinChange();

    void OnSignBtn();
    void OnSiegeBtn();
    void OnMessionBtn();
    void OnStoryBtn();
    void OnFightGameBtn();
    void OnSettingsBtn();
    void OnQuitBtn();

    static void Describe(eng::TypeBuilder<ManueMainPane>& t);

private:
    ChoseRolePanel* Role(); // hero selection, through the panel registry
    // Story and mission: the mode, then hero selection on that skin.
    void OpenHeroSelection(const eng::Ref<eng::ui::Button>& btn, int gameType, int skin);
};
