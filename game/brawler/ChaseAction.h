#pragma once
// A chase component of the unfinished behaviour-tree enemies; it does nothing.
#include "engine/core/Registry.h"

namespace FIGHT3D {

class ChaseAction : public eng::Component {
    HC_COMPONENT(ChaseAction)
public:
    static void Describe(eng::TypeBuilder<ChaseAction>&) {}
};

} // namespace FIGHT3D
