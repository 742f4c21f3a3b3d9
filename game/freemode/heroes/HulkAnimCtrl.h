#pragma once
// The strong hero's animator access, with his footstep clip event.
#include "game/freemode/heroes/BaseAnimCtrl.h"

namespace Modularity {

class HulkAnimCtrl : public BaseAnimCtrl {
    HC_COMPONENT(HulkAnimCtrl)
public:
    // Footstep clip event.
    void FoorAudio();
    static void Describe(eng::TypeBuilder<HulkAnimCtrl>& t) { t.op("FoorAudio", &HulkAnimCtrl::FoorAudio); }
};

} // namespace Modularity
