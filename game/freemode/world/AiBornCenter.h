#pragma once
// The root of the street traffic: in mission mode the pedestrians ("Traffic_NPC") and the cars
// ("Traffic_Car") under it stay away; the other modes keep them.
#include "engine/core/Registry.h"

class AiBornCenter : public eng::Component {
    HC_COMPONENT(AiBornCenter)
public:
    void Start() override;
    static void Describe(eng::TypeBuilder<AiBornCenter>&) {}
};
