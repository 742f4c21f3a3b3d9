#pragma once
// The flying hero's animator access: the same thin access as the strong hero's.
#include "game/freemode/heroes/BaseAnimCtrl.h"

namespace Modularity {

class IRONAnimCtrl : public BaseAnimCtrl {
    HC_COMPONENT(IRONAnimCtrl)
public:
    static void Describe(eng::TypeBuilder<IRONAnimCtrl>&) {}
};

} // namespace Modularity
