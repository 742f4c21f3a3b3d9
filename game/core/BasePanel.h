#pragma once
// Base of every panel: registration with the scene's panel registry, switching to another panel, and
// the button feedback (animation plus click sound).
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/GameEnums.h"

class BasePanel : public eng::Component {
    HC_COMPONENT(BasePanel)
public:
    using ScenceType = ScencePanemlType::ScenceType;
    using PanelType = ScencePanemlType::PanelType;
    using TweenEffectTypeButton = ScencePanemlType::TweenEffectTypeButton;

    struct PanelInfo {
        HC_RECORD(PanelInfo)
        std::string name;
        ScenceType scenceType = ScenceType::MANUE;
        PanelType panelType = PanelType::MAIN;
        static void Describe(eng::TypeBuilder<PanelInfo>& t) {
            t.field("name", &PanelInfo::name).field("scenceType", &PanelInfo::scenceType).field("panelType", &PanelInfo::panelType);
        }
    };

    bool isTurning = false;
    PanelInfo panelInfo;
    std::vector<eng::Ref<eng::ui::Button>> btnList;

    // Registers this panel (which hides it). Subclasses call it on their first activation.
    virtual void InitPanelType();
    // After 0.5 s: TurnP(panelType, gameFalse). A second start while one is pending is dropped.
    eng::Task TurnPanel(PanelType panelType, bool gameFalse);
    // This panel's visibility becomes gameFalse, then the panel of that kind of this scene kind is shown.
    void TurnP(PanelType panelType, bool gameFalse, TweenEffectTypeButton panelShowEffectType);
    eng::GameObject* GetPanel(PanelType panelType, bool gameFalse, TweenEffectTypeButton panelShowEffectType);
    void TwingAndSound(eng::Transform& trans, TweenEffectTypeButton tweenEffectTypeButton);
    // The usual feedback of a pressed button: BIG animation and the click.
    void TwingAndSound(const eng::Ref<eng::ui::Button>& btn);
    // Binds a handler to a referenced button (nothing when the reference is empty).
    static void Bind(const eng::Ref<eng::ui::Button>& btn, std::function<void()> fn);

    static void Describe(eng::TypeBuilder<BasePanel>& t) {
        t.field("isTurning", &BasePanel::isTurning).field("panelInfo", &BasePanel::panelInfo).field("btnList", &BasePanel::btnList);
    }
};
