#pragma once
#include "engine/core/Registry.h"
#include "game/core/Messages.h"

namespace Modularity {

// A car parked in the street: in the city's car list while shown; blows wear it down to a wreck, which
// pays coins and experience.
class ParkedCar : public eng::Component {
    HC_COMPONENT(ParkedCar)
public:
    static constexpr int kWreckCoins = 100, kWreckExp = 5;
    int blood = 1000;
    bool wrecked = false;
    void OnEnable() override;
    void OnDisable() override;
    void BeAttack(int damage);
    void StopCar() {}
    void ReStart() {}
    static void Describe(eng::TypeBuilder<ParkedCar>& t) {
        t.field("blood", &ParkedCar::blood).field("wrecked", &ParkedCar::wrecked);
        t.op(Msg::BeAttack, &ParkedCar::BeAttack).op(Msg::StopCar, &ParkedCar::StopCar).op(Msg::ReStart, &ParkedCar::ReStart);
    }
};

} // namespace Modularity
