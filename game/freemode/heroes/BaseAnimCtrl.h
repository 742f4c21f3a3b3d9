/*
 * Passes parameter and layer changes on to the Animator that Awake finds on the same object, and
 * drops them silently while there is none.
 */
#pragma once
// The thin animator access of the city's heroes: parameters by name, layer weights.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"

namespace Modularity {

class BaseAnimCtrl : public eng::Component {
    HC_COMPONENT(BaseAnimCtrl)
public:
    eng::Ref<eng::Animator> anim;
    void Awake() override { anim = gameObject()->GetComponent<eng::Animator>(); }
    // The argument's type chooses the overload and so the kind of parameter: 1 sets an integer,
    // 1.f a float, true a bool, and no value fires a trigger. A double such as 1.0 is ambiguous
    // and does not compile.
    void SetAnim(const std::string& name, int v) { if (anim.alive()) anim->SetInteger(name, v); }
    void SetAnim(const std::string& name, float v) { if (anim.alive()) anim->SetFloat(name, v); }
    void SetAnim(const std::string& name, bool v) { if (anim.alive()) anim->SetBool(name, v); }
    void SetAnim(const std::string& name) { if (anim.alive()) anim->SetTrigger(name); }
    // A layer index at or past the animator's layer count is ignored.
    void SetLayerWeight(int layer, float w) { if (anim.alive() && layer < anim->layerCount()) anim->SetLayerWeight(layer, w); }
    static void Describe(eng::TypeBuilder<BaseAnimCtrl>& t) { t.field("anim", &BaseAnimCtrl::anim); }
};

} // namespace Modularity
