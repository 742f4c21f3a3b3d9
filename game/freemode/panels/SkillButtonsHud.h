#pragma once
// The city HUD as the reward panels see it: a panel that redraws one skill button. The HUD (MainUI in
// freemode/world) is one, so the panels reach it without including it.
#include "engine/core/GameObject.h"

class SkillButtonsHud {
public:
    virtual void InintJiNenngBtn(int jinnegEffectType) = 0;

    // The first live component of `hud` that is one, or none.
    static SkillButtonsHud* On(eng::GameObject* hud) {
        for (eng::Component* c : hud->GetComponents<eng::Component>())
            if (auto* s = dynamic_cast<SkillButtonsHud*>(c)) return s;
        return nullptr;
    }

protected:
    ~SkillButtonsHud() = default;
};
