#pragma once
// An attack component of the unfinished behaviour-tree enemies; it does nothing.
#include "engine/core/Registry.h"

namespace FIGHT3D {

class AttackAction : public eng::Component {
    HC_COMPONENT(AttackAction)
public:
    static void Describe(eng::TypeBuilder<AttackAction>&) {}
};

} // namespace FIGHT3D
