#pragma once
// A tank's gun barrel: pitches toward the hero within its limits, never turning or rolling of its own.
#include <glm/glm.hpp>

#include "engine/core/Registry.h"

struct TankConfig {
    HC_RECORD(TankConfig)
    static void Describe(eng::TypeBuilder<TankConfig>&) {}
};

class TankVer : public eng::Component {
    HC_COMPONENT(TankVer)
public:
    float rotateMin = 0;
    glm::vec2 rotateCircumscribes{-20, 5}; // lowest and highest pitch in degrees (negative lifts the barrel)

    // Points the barrel at the hero, its pitch held within rotateCircumscribes.
    void RotateY(float speed);

    static void Describe(eng::TypeBuilder<TankVer>& t) {
        t.field("rotateMin", &TankVer::rotateMin).field("rotateCircumscribes", &TankVer::rotateCircumscribes);
        t.op("RotateY", &TankVer::RotateY);
    }
};
