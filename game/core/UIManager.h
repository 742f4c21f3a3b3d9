#pragma once
// The panel registry of a scene: panels register by (scene kind, panel kind) on their first activation,
// are scaled for the screen and hidden; anything can then show or hide a panel by kind. Also plays the
// button-press animations. One per scene (its own creation routine), not kept across scene loads.
#include <map>

#include <glm/glm.hpp>

#include "game/core/BaseMonoManger.h"
#include "game/core/GameEnums.h"

class UIManager : public BaseMonoManger<UIManager> {
    HC_COMPONENT(UIManager)
public:
    using ScenceType = ScencePanemlType::ScenceType;
    using PanelType = ScencePanemlType::PanelType;

    std::map<ScenceType, std::map<PanelType, eng::Ref<eng::GameObject>>> panelDic;
    glm::vec2 scenceSizeNew{0.f};
    glm::vec2 scenceSizeOld{1280.f, 720.f};
    glm::vec2 scaledo{1.f, 1.f};

    void Awake() override { InitPanel(); }

    void InitPanel();
    // The factors for a screen against the reference resolution (see InitPanel).
    static glm::vec2 ScaleFor(glm::vec2 screen, glm::vec2 reference);
    void AddPanel(ScenceType scenceType, PanelType panelType, eng::GameObject* trans);
    eng::GameObject* GetPanel(ScenceType scenceType, PanelType panelType);
    void ButtonDownAnimate(eng::Transform& trans, ScencePanemlType::TweenEffectTypeButton tweenEffectType);

    static void Describe(eng::TypeBuilder<UIManager>& t) {
        t.field("scenceSizeNew", &UIManager::scenceSizeNew)
            .field("scenceSizeOld", &UIManager::scenceSizeOld)
            .field("scaledo", &UIManager::scaledo);
    }
};
