#pragma once
// What puts enemies into the city: the squads and the roaming threat.
#include "engine/core/Registry.h"

namespace Modularity {

class BaseBorn : public eng::Component {
    HC_COMPONENT(BaseBorn)
public:
    // Names a new member after its kind and its number among its spawner's births ("Soldier_3" for the
    // third copy of "Soldier"), so that members of one kind are told apart by their paths (the state
    // dump's lists of enemies, nearest first, among them).
    static void NameBorn(eng::GameObject& member, int& born);
    static void Describe(eng::TypeBuilder<BaseBorn>&) {}

protected:
    int born_ = 0; // members made so far
};

} // namespace Modularity
