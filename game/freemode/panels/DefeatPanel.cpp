/*
 * Both handlers set the time scale back to 1 and load a scene: OnAgain the active one again,
 * OnHome the menu. OnAgain also asks for a reward video, whose callback refills the blood.
 */
#include "game/freemode/panels/DefeatPanel.h"

#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/core/UIManager.h"
#include "game/ui/SetPanel.h"

HC_REGISTER(DefeatPanel, BasePanel)

void DefeatPanel::Start() {
    InitPanelType();
    Bind(againgBtn, [this] { OnAgain(); });
    Bind(homeBTn, [this] { OnHome(); });
}

void DefeatPanel::OnAgain() {
    world().SetTimeScale(1);
    TwingAndSound(againgBtn);
    world().LoadScene(world().activeScene().name);
    // The callback captures nothing and looks everything up when it runs, so it does not need this
    // panel to outlive the scene load.
    AdsManager::Instance()->InitRewardVideoAds(1, [] {
        // Full blood first, so that the HUD's refresh shows it.
        GameManager* gm = GameManager::Instance();
        gm->blood = gm->defcultBlood;
        if (eng::GameObject* hud = UIManager::Instance()->GetPanel(ScencePanemlType::ScenceType::GAME, ScencePanemlType::PanelType::MAIN))
            hud->SendMessage(Msg::BloodChange);
    }, "重新开始游戏");
}

void DefeatPanel::OnHome() {
    world().SetTimeScale(1);
    TwingAndSound(homeBTn);
    world().LoadScene(kMenuScene);
}
