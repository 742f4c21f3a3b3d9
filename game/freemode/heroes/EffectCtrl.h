#pragma once
#include "engine/core/Registry.h"

namespace Modularity {

// A damage area: on appearing it hurts what stands inside `radius` once — "Enemy" and "Vehicle" by
// `idamage`, cars by twice that; "BuildingCanBroken" objects are told "Broken".
class EffectCtrl : public eng::Component {
    HC_COMPONENT(EffectCtrl)
public:
    int idamage = 50;
    float radius = 4;
    void Start() override;
    static void Describe(eng::TypeBuilder<EffectCtrl>& t) {
        t.field("idamage", &EffectCtrl::idamage).field("radius", &EffectCtrl::radius);
    }
};

} // namespace Modularity
