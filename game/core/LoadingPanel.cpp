/*
 * Turns the chosen game mode into a scene load. Showing the panel starts a coroutine that hides
 * the menu camera, applies the hero or fight choice and requests the scene. If that request fails,
 * a second coroutine restores the panel text and camera, then returns to the main panel.
 */
#include "game/core/LoadingPanel.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/CityHero.h"
#include "game/core/FightForm.h"
#include "game/core/GameManager.h"

HC_REGISTER(LoadingPanel, BasePanel)

namespace {
eng::ui::Text* PanelText(eng::GameObject& panel) {
    eng::Transform* t = panel.transform().Find("Text");
    return t ? t->gameObject()->GetComponent<eng::ui::Text>() : nullptr;
}
} // namespace

void LoadingPanel::OnEnable() {
    if (started()) StartCoroutine(TurnScence());
}

eng::Task LoadingPanel::TurnScence() {
    co_await eng::Wait(0.15);
    if (eng::GameObject* cam = world().Find("CameraTrans")) hiddenCamera_ = cam, cam->SetActive(false);
    co_await eng::Wait(0.5);
    int type = GameManager::Instance()->manager->GameType;
    std::string scene;
    if (type >= 1 && type <= 3) {
        // Apply must precede the load, because it selects the variant that the scene name resolves
        // to.
        CityHero::Apply(world());
        scene = CityHero::kScene;
    }
    else if (type == 4) {
        FightForm::Apply(world());
        scene = FightForm::kScene;
    }
    if (scene.empty()) co_return;
    // Built now, brought in at the end of the frame; a failure is known at once.
    auto op = world().LoadSceneAsync(scene);
    if (op->failed()) co_await LoadFailed();
}

eng::Task LoadingPanel::LoadFailed() {
    eng::ui::Text* text = PanelText(*gameObject());
    if (text) {
        // Captured only while empty, so a later failure cannot save the failure text as the
        // original.
        if (authoredText_.empty()) authoredText_ = text->text;
        text->SetText(kFailedText);
    }
    co_await eng::Wait(kFailedShowSeconds);
    if (text) text->SetText(authoredText_);
    if (hiddenCamera_.alive()) hiddenCamera_->SetActive(true);
    TurnP(PanelType::MAIN, false, TweenEffectTypeButton::BIG);
}
