#pragma once
// A sleeping squad: its children are soldiers standing still (their ground movers off) until the hero
// comes within ten along the street; then all of them wake at once, stir ("New State") and go about as soldiers do.
#include "engine/core/Registry.h"

class EnemyCtrlMession : public eng::Component {
    HC_COMPONENT(EnemyCtrlMession)
public:
    static constexpr float kWakeDis = 10;
    static constexpr const char* kWakeState = "New State";

    void Update() override;

    static void Describe(eng::TypeBuilder<EnemyCtrlMession>&) {}
};
