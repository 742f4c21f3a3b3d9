#pragma once
// A tank depot: once the crime count reaches five it keeps three tanks out of it, each rolling out of
// the gate nearer the hero ("BornTrans_2" while he is south of the line, "BornTrans_1" past it).
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"
#include "game/freemode/world/BaseBorn.h"

namespace Modularity {

class TanksBorn : public BaseBorn {
    HC_COMPONENT(TanksBorn)
public:
    eng::Asset<eng::Template> tanks;
    eng::Ref<eng::GameObject> tanksTrans; // the tanks out of the depot

    static constexpr int kMaxTanks = 3;
    static constexpr int kCrimeNeeded = 5;
    static constexpr float kSouthOf = 49; // the hero's z below which the second gate is used
    static constexpr float kWait = 10;
    static constexpr float kRollOut = 2;

    void Start() override { StartCoroutine(Born()); }

    static void Describe(eng::TypeBuilder<TanksBorn>& t) {
        t.field("tanks", &TanksBorn::tanks).field("tanksTrans", &TanksBorn::tanksTrans);
    }

private:
    eng::Task Born();
};

} // namespace Modularity
