#pragma once
// The short-lived attack areas of the fighter's two skills, on its children "Skill_1Fit" and
// "Skill_2Fit": each showing grows the area, spawns its effect and hides it again; enemies touching it
// get "BeAttack" and a knock-down.
#include "engine/core/Registry.h"
#include "engine/physics/Physics.h"

namespace FightingSpace {

class SkillAreaBase : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(SkillAreaBase)
public:
    float attackArea = 0.7f;
    int attackDamage = 12;

    void OnEnable() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void Hide();

    static void Describe(eng::TypeBuilder<SkillAreaBase>& t) {
        t.field("attackArea", &SkillAreaBase::attackArea).field("attackDamage", &SkillAreaBase::attackDamage).op("Hide", &SkillAreaBase::Hide);
    }

protected:
    // How long the area stays, the effect child's name and whether the effect sits on the ground.
    virtual float ShowTime() const { return 0.05f; }
    virtual const char* Effect() const { return "skill-1"; }
    virtual bool OnGround() const { return true; }
    // After the area is shown and its effect spawned.
    virtual void Shown() {}
};

class Skill_01Ctrl : public SkillAreaBase {
    HC_COMPONENT(Skill_01Ctrl)
};

class Skill_02Ctrl : public SkillAreaBase {
    HC_COMPONENT(Skill_02Ctrl)
public:
    Skill_02Ctrl() {
        attackArea = 1.1789f;
        attackDamage = 11;
    }

protected:
    float ShowTime() const override { return 0.06f; }
    const char* Effect() const override { return "skill-2"; }
    bool OnGround() const override { return false; }
};

} // namespace FightingSpace
