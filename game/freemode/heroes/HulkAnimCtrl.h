#pragma once
// The strong hero's animator access: parameters by name, layer weights and the footstep clip event.
#include <string>

#include "game/freemode/heroes/BaseAnimCtrl.h"

namespace Modularity {

class HulkAnimCtrl : public BaseAnimCtrl {
    HC_COMPONENT(HulkAnimCtrl)
public:
    void SetAnim(const std::string& name, int v) { if (anim.alive()) anim->SetInteger(name, v); }
    void SetAnim(const std::string& name, float v) { if (anim.alive()) anim->SetFloat(name, v); }
    void SetAnim(const std::string& name, bool v) { if (anim.alive()) anim->SetBool(name, v); }
    void SetAnim(const std::string& name) { if (anim.alive()) anim->SetTrigger(name); }
    void SetLayerWeight(int layer, float w) { if (anim.alive() && layer < anim->layerCount()) anim->SetLayerWeight(layer, w); }
    // Footstep clip event.
    void FoorAudio();
    static void Describe(eng::TypeBuilder<HulkAnimCtrl>& t) { t.op("FoorAudio", &HulkAnimCtrl::FoorAudio); }
};

} // namespace Modularity
