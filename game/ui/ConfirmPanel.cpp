/*
 * Ties the time scale to the question: Ask saves it and sets it to zero, close puts it back for
 * either answer.
 */
#include "game/ui/ConfirmPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/BasePanel.h"

HC_REGISTER(ConfirmPanel, eng::Component)

void ConfirmPanel::Start() {
    if (bound_) return;
    bound_ = true;
    BasePanel::Bind(yesBtn, [this] { OnYes(); });
    BasePanel::Bind(noBtn, [this] { OnNo(); });
}

void ConfirmPanel::Ask(std::function<void()> yes) {
    Start(); // asked before its first frame shown
    yes_ = std::move(yes);
    // If asked again while open, the scale is already 0, and saving that would leave play frozen
    // after the answer.
    if (!gameObject()->activeSelf()) timeScale_ = world().time().timeScale;
    gameObject()->SetActive(true);
    world().SetTimeScale(0);
}

void ConfirmPanel::close() {
    gameObject()->SetActive(false);
    world().SetTimeScale(timeScale_);
}

void ConfirmPanel::OnYes() {
    // Taken out before closing, so yes runs with time restored and may itself call Ask.
    auto yes = std::move(yes_);
    yes_ = nullptr;
    close();
    if (yes) yes();
}

void ConfirmPanel::OnNo() {
    yes_ = nullptr;
    close();
}
