#pragma once
// What puts enemies into the city: the squads and the roaming threat.
#include "engine/core/Registry.h"

namespace Modularity {

class BaseBorn : public eng::Component {
    HC_COMPONENT(BaseBorn)
public:
    static void Describe(eng::TypeBuilder<BaseBorn>&) {}
};

} // namespace Modularity
