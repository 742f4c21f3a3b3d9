#pragma once
// An effect spawner: FX_01(2) throws a ring of fire (36 copies of fireFX, one every 10 degrees about the
// vertical, each shown and moved 2 units out along its own forward over fes seconds, then gone);
// FX_01(3) blinks the lights under the child "Light", one after another: each hidden for Les seconds and
// shown again. Other values do nothing.
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Sequence.h"

class FXShow : public eng::Component {
    HC_COMPONENT(FXShow)
public:
    static constexpr int kCopies = 36;
    static constexpr float kReach = 2;
    float fes = 0.5f;
    eng::Asset<eng::Template> fireFX;
    float Les = 0.5f;

    void FX_01(int i);
    void FireFX();
    void LightFX();
    static void Describe(eng::TypeBuilder<FXShow>& t) {
        t.field("fes", &FXShow::fes).field("fireFX", &FXShow::fireFX).field("Les", &FXShow::Les);
        t.op("FX_01", &FXShow::FX_01).op("FireFX", &FXShow::FireFX).op("LightFX", &FXShow::LightFX);
    }

private:
    eng::Task Blink();
};
