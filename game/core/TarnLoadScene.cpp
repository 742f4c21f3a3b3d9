/*
 * Loads a scene behind a progress display. LoadingScene polls the load and raises targetProgress,
 * then waits while LoadProgress counts currentProgress up to it. Activation is released only after
 * that count reaches 100.
 */
#include "game/core/TarnLoadScene.h"

#include "engine/core/base/Text.h"

HC_REGISTER(TarnLoadScene, eng::Component)
HC_REGISTER(LoadingScence, eng::Component)

void TarnLoadScene::Awake() {
    if (TarnLoadScene* earlier = _instance.get(); earlier && earlier != this && !earlier->gameObject()->isDestroying())
        world().Destroy(earlier->gameObject());
    // Cleared first so the base Awake finds no earlier instance registered.
    _instance.reset();
    BaseMonoManger<TarnLoadScene>::Awake();
}

void TarnLoadScene::LoadSync(const std::string& targetScence) {
    currentProgress = 0;
    targetProgress = 0;
    if (auto* group = gameObject()->GetComponent<eng::ui::CanvasGroup>()) group->SetAlpha(1);
    StartCoroutine(LoadingScene(targetScence));
}

// Taken by value because the coroutine can outlive the caller's string.
eng::Task TarnLoadScene::LoadingScene(std::string targetScence) {
    std::string name = targetScence.empty() ? world().activeScene().name : targetScence;
    auto op = world().LoadSceneAsync(name);
    op->allowSceneActivation = false;
    while (!op->failed()) {
        float p = op->progress();
        // Progress 0.5 sets the target to 50; from 0.9 it jumps to 100.
        if (p < 0.9f) {
            targetProgress = int(p * 100);
            co_await LoadProgress();
            // LoadProgress returns without suspending when the target has not moved, so this wait
            // keeps the loop from spinning within one frame.
            co_await eng::NextFrame();
        } else {
            targetProgress = 100;
            co_await LoadProgress();
            op->allowSceneActivation = true;
            co_return;
        }
    }
}

eng::Task TarnLoadScene::LoadProgress() {
    while (currentProgress < targetProgress) {
        co_await eng::EndOfFrame();
        ++currentProgress;
        if (slider.alive()) slider->SetValue(float(currentProgress) / 100.f);
        if (sliderText.alive()) sliderText->SetText(eng::Text::FormatNumber(currentProgress, "0.00") + "%");
    }
}

void LoadingScence::Start() {
    if (auto* loader = gameObject()->GetComponent<TarnLoadScene>()) loader->LoadSync("ManueScence");
}
