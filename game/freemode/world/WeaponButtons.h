#pragma once
// The hero's weapon buttons on the city HUD: the fire button is held to fire the gun (gatling or laser
// bursts at the aim target) and, with rockets chosen, to launch a rocket salvo at it; the gun button
// switches gatling and laser; the special button switches rockets and wingmen (the wingmen then join
// the hero one a second). Each switch's caption names what is chosen.
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

namespace Modularity {
class PlayerSkillCtrlBase;
}

class WeaponButtons : public eng::Component {
    HC_COMPONENT(WeaponButtons)
public:
    eng::Ref<eng::ui::Button> fireBtn, gunBtn, specialBtn;
    bool holding = false; // the fire button is held down

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnGunBtnClick();
    void OnSpecialBtnClick();

    static void Describe(eng::TypeBuilder<WeaponButtons>& t);

private:
    Modularity::PlayerSkillCtrlBase* skills() const;
    void Release();
    void ShowChoices();
};
