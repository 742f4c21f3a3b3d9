#pragma once
// Mission mode's threat, beside the roaming spawner: the crime level held at its highest, seven soldiers
// and three jeeps in the top row, and the crime meter kept full. Other modes: nothing.
#include "engine/core/Registry.h"
#include "engine/core/Sequence.h"

namespace Modularity {

class ForEverCtrl : public eng::Component {
    HC_COMPONENT(ForEverCtrl)
public:
    static constexpr int kMissionSoldiers = 7, kMissionJeeps = 3;
    void Start() override;
    void Update() override;
    static void Describe(eng::TypeBuilder<ForEverCtrl>&) {}

private:
    static bool Mission();
    eng::Task Hold();
};

} // namespace Modularity
