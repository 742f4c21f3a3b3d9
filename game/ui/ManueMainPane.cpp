/*
 * Turns the main menu's buttons into a game mode, a panel change and a hero choice. The mode
 * buttons write GameType into the shared configuration: 1 siege, 2 story, 3 mission, 4 fight. Hero
 * selection reads it, so it has to be set before InitRole is called. The panel also runs each
 * frame to keep the coin text current.
 */
#include "game/ui/ManueMainPane.h"

#include "engine/settings/SettingsScreen.h"
#include "game/ads/AdsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/ui/ChoseRolePanel.h"

HC_REGISTER(ManueMainPane, BasePanel)

void ManueMainPane::Describe(eng::TypeBuilder<ManueMainPane>& t) {
    t.field("storyBtn", &ManueMainPane::storyBtn)
        .field("siegeBtn", &ManueMainPane::siegeBtn)
        .field("messionBtn", &ManueMainPane::messionBtn)
        .field("signBtn", &ManueMainPane::signBtn)
        .field("fightGameBtn", &ManueMainPane::fightGameBtn)
        .field("settingsBtn", &ManueMainPane::settingsBtn)
        .field("quitBtn", &ManueMainPane::quitBtn)
        .field("cointext", &ManueMainPane::cointext)
        .field("cameraPos", &ManueMainPane::cameraPos);
    t.op("CoinChange", &ManueMainPane::CoinChange);
}

void ManueMainPane::InitPanelType() {
    BasePanel::InitPanelType();
    gameObject()->SetActive(true);
}

void ManueMainPane::Start() {
    InitPanelType();
    GameManager::Instance()->nowScence = panelInfo.scenceType;
    Bind(signBtn, [this] { OnSignBtn(); });
    Bind(siegeBtn, [this] { OnSiegeBtn(); });
    Bind(messionBtn, [this] { OnMessionBtn(); });
    Bind(storyBtn, [this] { OnStoryBtn(); });
    Bind(fightGameBtn, [this] { OnFightGameBtn(); });
    Bind(settingsBtn, [this] { OnSettingsBtn(); });
    Bind(quitBtn, [this] { OnQuitBtn(); });
    CoinChange();
    AudioManager::Instance()->PlayBgAudio(AudioSpace::SoundType::BG);
}

// Update calls this each frame, so coins spent or won in other panels show up without their
// telling this one.
void ManueMainPane::CoinChange() {
    if (cointext.alive()) cointext->SetText(std::to_string(GameManager::Instance()->manager->playerInfo.playerCoin));
}

// Looked up at each use and null when hero selection is not registered; callers then skip the hero
// step and still change panels.
ChoseRolePanel* ManueMainPane::Role() {
    eng::GameObject* p = UIManager::Instance()->GetPanel(panelInfo.scenceType, PanelType::CHOSEROLE);
    return p ? p->GetComponent<ChoseRolePanel>() : nullptr;
}

void ManueMainPane::OnSignBtn() {
    TurnP(PanelType::SIGN, true, TweenEffectTypeButton::BIG);
    TwingAndSound(signBtn);
    // Skin 1 is the one GiftPanel gives away.
    if (auto* role = Role()) role->OnChooseRole(1);
}

void ManueMainPane::OnSiegeBtn() {
    StartCoroutine(TurnPanel(PanelType::CHOOSELEVEL, true));
    TwingAndSound(siegeBtn);
    if (cameraPos.alive()) cameraPos->SetActive(false);
    // InitRole derives its skin from GameType, so this comes first; mode 1 leads it to skin 2.
    GameManager::Instance()->manager->GameType = 1;
    if (auto* role = Role()) role->InitRole();
}

void ManueMainPane::OnMessionBtn() { OpenHeroSelection(messionBtn, 3, 2); }

void ManueMainPane::OnStoryBtn() { OpenHeroSelection(storyBtn, 2, 3); }

void ManueMainPane::OpenHeroSelection(const eng::Ref<eng::ui::Button>& btn, int gameType, int skin) {
    StartCoroutine(TurnPanel(PanelType::CHOSEROLE, true));
    TwingAndSound(btn);
    AdsManager::Instance()->InterstitialAds("无");
    GameManager::Instance()->manager->GameType = gameType;
    if (auto* role = Role()) {
        role->InitRole();
        // The last call decides: whatever InitRole selected, index ends at skin, which is 2 for
        // mission and 3 for story. OnChooseRole throws if the player data has no such skin.
        role->OnChooseRole(skin);
    }
}

void ManueMainPane::OnFightGameBtn() {
    // Mode 4 has no case in ChoseRolePanel::OnEnable, so the explicit choice of skin 1 below
    // settles the selection.
    GameManager::Instance()->manager->GameType = 4;
    StartCoroutine(TurnPanel(PanelType::CHOSEROLE, true));
    AdsManager::Instance()->InterstitialAds("无");
    if (auto* role = Role()) {
        role->InitRole();
        role->OnChooseRole(1);
    }
}

void ManueMainPane::OnSettingsBtn() {
    TwingAndSound(settingsBtn);
    eng::ui::SettingsScreen::Open(world());
}

void ManueMainPane::OnQuitBtn() {
    TwingAndSound(quitBtn);
    world().RequestQuit();
}
