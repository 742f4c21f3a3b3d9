/*
 * Handles the buttons of a pause and settings panel. Start binds them, after making a settings
 * button from the home button where none is set. The sound and vibration switches flip flags kept
 * in GameManager, while closing and going home undo the pause: they bring back the object in
 * cameraTrans or load the menu scene.
 */
#include "game/ui/SetPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/settings/SettingsScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"

HC_REGISTER(SetPanel, BasePanel)

namespace {
void Check(const eng::Ref<eng::ui::Button>& b, bool on) {
    if (b.alive())
        if (eng::Transform* c = b->transform().Find("Check")) c->gameObject()->SetActive(on);
}
} // namespace

// ---- settings ------------------------------------------------------------------------------------

void SetPanel::Start() {
    InitPanelType();
    Bind(homeBtn, [this] { OnHome(); });
    Bind(closeBtn, [this] { OnCloseBtn(); });
    Bind(soundBtn, [this] { OnSound(); });
    Bind(movingBtn, [this] { OnMoving(); });
    if (!settingsBtn.alive() && homeBtn.alive()) {
        // A pause panel authored without the button gets one like its home button, just below it.
        eng::GameObject* home = homeBtn->gameObject();
        // A home button without a parent passes nullptr on, so the copy is then made without one
        // too.
        eng::Transform* parent = home->transform().parent();
        eng::GameObject* copy = world().Instantiate(*home, parent ? parent->gameObject() : nullptr);
        copy->SetName("SettingsBtn");
        auto& r = eng::ui::RectOf(copy);
        // With the home button at y -100 and 60 high, the copy lands at -100 - (60 + 15) = -175.
        r.SetAnchoredPosition(r.anchoredPosition() - glm::vec2(0, eng::ui::RectOf(home).sizeDelta.y + 15));
        if (auto* label = copy->GetComponentInChildren<eng::ui::Text>(true)) label->SetText("更多设置");
        settingsBtn = copy->GetComponent<eng::ui::Button>();
        if (settingsBtn.alive()) settingsBtn->RemoveAllListeners(); // the copy's handlers are the home button's
    }
    Bind(settingsBtn, [this] { OnSettings(); });
}

void SetPanel::OnSettings() {
    AudioManager::Instance()->PlayBtnAudio(AudioSpace::SoundType::BTN01);
    eng::ui::SettingsScreen::Open(world()); // over the pause, which stays as it is
}

void SetPanel::OnHome() {
    AudioManager::Instance()->PlayBtnAudio(AudioSpace::SoundType::BTN01);
    if (panelInfo.scenceType == ScenceType::GAME) {
        // The fight HUD sets the time scale to 0 when it opens the settings, so it goes back to 1
        // before the menu scene loads. Outside a game the panel is just hidden and the time scale
        // is left alone.
        world().SetTimeScale(1);
        world().LoadScene(kMenuScene);
    } else {
        gameObject()->SetActive(false);
        OnClose();
    }
}

void SetPanel::OnCloseBtn() {
    AudioManager::Instance()->PlayBtnAudio(AudioSpace::SoundType::BTN01);
    gameObject()->SetActive(false);
    OnClose();
    world().SetTimeScale(1);
}

void SetPanel::OnSound() {
    GameManager* gm = GameManager::Instance();
    gm->audioMute = !gm->audioMute;
    AudioManager* audio = AudioManager::Instance();
    // The flag is flipped first, so this passes the level of the new state: 0 when just muted, 0.8
    // when just unmuted. The click sound comes last, after that level has been handed over.
    audio->AudioMute(gm->audioMute ? 0.f : 0.8f);
    Check(soundBtn, !gm->audioMute);
    audio->PlayBtnAudio(AudioSpace::SoundType::BTN01);
}

void SetPanel::OnMoving() {
    GameManager* gm = GameManager::Instance();
    gm->isShake = !gm->isShake;
    Check(movingBtn, !gm->isShake);
}

// Reached from the close button and from home outside a game. An unset cameraTrans leaves nothing
// to do.
void SetPanel::OnClose() {
    if (cameraTrans.alive()) cameraTrans->SetActive(true);
}
