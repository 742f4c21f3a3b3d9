/*
 * Runs a blast area that works only while its object is active. OnEnable grows it from nothing,
 * schedules Hide and spawns the effect; Hide switches the object off, so activating it again
 * repeats the whole run. Both skills share this code and differ only in their numbers and the
 * small hooks they override.
 */
#include "game/fight/Skill_01Ctrl.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/Messages.h"
#include "game/ui/HitImpact.h"

HC_REGISTER(FightingSpace::SkillAreaBase, eng::Component)
HC_REGISTER(FightingSpace::Skill_01Ctrl, FightingSpace::SkillAreaBase)
HC_REGISTER(FightingSpace::Skill_02Ctrl, FightingSpace::SkillAreaBase)

namespace FightingSpace {

void SkillAreaBase::Hide() { gameObject()->SetActive(false); }

void SkillAreaBase::OnEnable() {
    eng::Transform& tr = transform();
    tr.SetLocalScale(glm::vec3(0.f));
    // The growth takes 0.05 s and the base ShowTime is 0.05 s too, so the area reaches full size
    // just as it goes; Skill_02Ctrl's 0.06 s leaves it 0.01 s longer.
    eng::Tweens::Scale(tr, attackArea, 0.05f).SetLink(gameObject());
    Invoke("Hide", ShowTime());
    if (eng::Transform* fx = tr.Find(Effect())) {
        glm::vec3 p = fx->position();
        if (OnGround()) p.y = 0;
        // The effect child is hidden together with the area, so a copy is shown instead and plays
        // on for 3 s.
        eng::GameObject* copy = world().Instantiate(*fx->gameObject(), p, fx->rotation());
        copy->SetActive(true);
        world().Destroy(copy, 3);
    }
    Shown();
}

void SkillAreaBase::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject* o = other.gameObject();
    if (!o || !o->CompareTag("Enemy")) return;
    o->SendMessage(Msg::BeAttack, attackDamage);
    o->SendMessage(Msg::BeHitBig);
    HitImpact::Effects(*o, attackDamage, BlowKind::Blast, transform().position());
}

} // namespace FightingSpace
