#pragma once
// The boot scene's asynchronous loader: loads a scene with its activation held back, and counts the
// progress display up one percent per frame; the new scene comes in only after the display showed 100%.
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/core/BaseMonoManger.h"

class TarnLoadScene : public BaseMonoManger<TarnLoadScene> {
    HC_COMPONENT(TarnLoadScene)
public:
    eng::Ref<eng::ui::ProgressBar> slider;
    eng::Ref<eng::ui::Text> sliderText;
    int currentProgress = 0;
    int targetProgress = 0;

    // A boot scene loaded again (the level result's way home restarts through it) brings its own loader
    // with its own display: the one left from the earlier boot gives way to it.
    void Awake() override;
    void LoadSync(const std::string& targetScence);
    eng::Task LoadingScene(std::string targetScence);
    eng::Task LoadProgress();

    static void Describe(eng::TypeBuilder<TarnLoadScene>& t) {
        t.field("slider", &TarnLoadScene::slider)
            .field("sliderText", &TarnLoadScene::sliderText)
            .field("currentProgress", &TarnLoadScene::currentProgress)
            .field("targetProgress", &TarnLoadScene::targetProgress);
        t.op("LoadSync", &TarnLoadScene::LoadSync);
    }
};

// Starts the boot load of the menu on its first activation, through the loader on its own object.
class LoadingScence : public eng::Component {
    HC_COMPONENT(LoadingScence)
public:
    void Start() override;
};
