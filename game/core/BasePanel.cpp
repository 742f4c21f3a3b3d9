/*
 * Switches between panels of one scene kind and gives pressed buttons their feedback. Panels find
 * each other through UIManager, under the scene and panel kinds in panelInfo, so a target has to
 * be registered before a switch can show it.
 */
#include "game/core/BasePanel.h"

#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "game/core/AudioManager.h"
#include "game/core/UIManager.h"

HC_REGISTER(BasePanel, eng::Component)
HC_REGISTER_RECORD(BasePanel::PanelInfo)

void BasePanel::InitPanelType() { UIManager::Instance()->AddPanel(panelInfo.scenceType, panelInfo.panelType, gameObject()); }

eng::Task BasePanel::TurnPanel(PanelType panelType, bool gameFalse) {
    if (isTurning) {
        co_await eng::NextFrame();
        co_return;
    }
    isTurning = true;
    co_await eng::Wait(0.5);
    // Cleared before the switch, so a panel hidden by TurnP can start a new turn once it is shown
    // again.
    isTurning = false;
    eng::Log::Debug(std::string("跳转至") + EnumName(panelType));
    TurnP(panelType, gameFalse, TweenEffectTypeButton::BIG);
}

void BasePanel::TurnP(PanelType panelType, bool gameFalse, TweenEffectTypeButton) {
    // Visibility is set before the target is shown, so a panel turning to its own kind with
    // gameFalse false ends up visible.
    gameObject()->SetActive(gameFalse);
    if (eng::GameObject* p = UIManager::Instance()->GetPanel(panelInfo.scenceType, panelType)) p->SetActive(true);
}

// Unlike TurnP, this leaves the target as it is: the caller gets it, or null, and decides whether
// to show it.
eng::GameObject* BasePanel::GetPanel(PanelType panelType, bool gameFalse, TweenEffectTypeButton) {
    gameObject()->SetActive(gameFalse);
    return UIManager::Instance()->GetPanel(panelInfo.scenceType, panelType);
}

void BasePanel::TwingAndSound(eng::Transform& trans, TweenEffectTypeButton kind) {
    UIManager::Instance()->ButtonDownAnimate(trans, kind);
    AudioManager* audio = AudioManager::Instance();
    audio->AudioPlay(audio->btnAduio.get(), AudioSpace::SoundType::BTN01);
}

void BasePanel::TwingAndSound(const eng::Ref<eng::ui::Button>& btn) {
    if (btn.alive()) TwingAndSound(btn->transform(), TweenEffectTypeButton::BIG);
}

void BasePanel::Bind(const eng::Ref<eng::ui::Button>& btn, std::function<void()> fn) {
    if (btn.alive()) btn->AddListener(std::move(fn));
}
