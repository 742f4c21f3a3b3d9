#pragma once
// A lasting damage area of the siege: every third physics step that something touches it, a siege enemy
// touching it takes 20 (one count for all the contacts).
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"

namespace Modularity {

class MagicFit : public eng::Component, public eng::ContactListener {
    HC_COMPONENT(MagicFit)
public:
    float attack = 0;
    static constexpr int kDamage = 20, kEvery = 3;

    void OnTriggerStay(eng::Collider& other) override;
    static void Describe(eng::TypeBuilder<MagicFit>& t) { t.field("attack", &MagicFit::attack); }
};

} // namespace Modularity
