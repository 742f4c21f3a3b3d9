/*
 * Keeps an angular speed that Update applies each frame; Reverse flips its sign, so the turn
 * carries on backwards from the current angle.
 */
#pragma once
// Demo: turns its object about the vertical axis.
#include "engine/core/Registry.h"

class Spinner : public eng::Component {
    HC_COMPONENT(Spinner)
public:
    float degreesPerSecond = 90;
    void Update() override;
    void Reverse() { degreesPerSecond = -degreesPerSecond; }

    static void Describe(eng::TypeBuilder<Spinner>& t) {
        t.field("degreesPerSecond", &Spinner::degreesPerSecond).op("Reverse", &Spinner::Reverse);
    }
};
