#pragma once
#include "engine/core/Registry.h"
#include "game/fight/Skill_01Ctrl.h"

namespace FIGHT3D {

// The skill areas: when shown they hit every enemy nearer than the area's size.
class Skill_01Ctrl : public FightingSpace::Skill_01Ctrl {
    HC_COMPONENT(Skill_01Ctrl)
    void OnTriggerEnter(eng::Collider&) override {}

protected:
    void Shown() override;
};
class Skill_02Ctrl : public FightingSpace::Skill_02Ctrl {
    HC_COMPONENT(Skill_02Ctrl)
    void OnTriggerEnter(eng::Collider&) override {}

protected:
    void Shown() override;
};

} // namespace FIGHT3D
