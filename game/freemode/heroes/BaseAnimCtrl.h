#pragma once
// The thin animator access of the city's heroes.
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace Modularity {

class BaseAnimCtrl : public eng::Component {
    HC_COMPONENT(BaseAnimCtrl)
public:
    eng::Ref<eng::Animator> anim;
    void Awake() override { anim = gameObject()->GetComponent<eng::Animator>(); }
    static void Describe(eng::TypeBuilder<BaseAnimCtrl>& t) { t.field("anim", &BaseAnimCtrl::anim); }
};

} // namespace Modularity
