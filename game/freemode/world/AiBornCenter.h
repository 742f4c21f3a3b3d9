#pragma once
// The root of the road traffic: in mission mode its pedestrians "Traffic_NPC" and cars "Traffic_Car" are
// hidden from the start; in the other modes it does nothing.
#include "engine/core/Registry.h"

class AiBornCenter : public eng::Component {
    HC_COMPONENT(AiBornCenter)
public:
    static constexpr int kMissionMode = 3;
    void Start() override;
    static void Describe(eng::TypeBuilder<AiBornCenter>&) {}
};
