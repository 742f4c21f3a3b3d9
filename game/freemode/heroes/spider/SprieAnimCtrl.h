#pragma once
// The spider hero's animator access: parameters by name and layer weights, as the strong hero's.
#include "game/freemode/heroes/BaseAnimCtrl.h"

namespace Modularity {

class SprieAnimCtrl : public BaseAnimCtrl {
    HC_COMPONENT(SprieAnimCtrl)
public:
    static void Describe(eng::TypeBuilder<SprieAnimCtrl>&) {}
};

} // namespace Modularity
