#pragma once
// The animation side of a city enemy: its state machine, found when it is made, and the last status set.
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace Modularity {

enum class EnemyStatusType { IDLE = 0, WALK = 1, RUN = 2, ATTACK = 3, DIE = 4, BEATTAK = 5, SPECIAL = 6 };

class BaseAnimatorCtrl : public eng::Component {
    HC_COMPONENT(BaseAnimatorCtrl)
public:
    eng::Ref<eng::Animator> m_animtor;
    EnemyStatusType enemyStatusType = EnemyStatusType::IDLE;

    void Awake() override { m_animtor = gameObject()->GetComponent<eng::Animator>(); }

    static void Describe(eng::TypeBuilder<BaseAnimatorCtrl>& t) {
        t.field("m_animtor", &BaseAnimatorCtrl::m_animtor).field("enemyStatusType", &BaseAnimatorCtrl::enemyStatusType);
    }

protected:
    // The state machine, found again if it was missing.
    eng::Animator* Anim() {
        if (!m_animtor.alive()) m_animtor = gameObject()->GetComponent<eng::Animator>();
        return m_animtor.get();
    }
};

} // namespace Modularity
