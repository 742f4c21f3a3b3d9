#pragma once
// One benchmarked frame: the world steps, and with a renderer the frame is drawn and finished (waiting
// until the GPU or the software driver is done with it, without reading it back).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/Graphics.h"

namespace bench {
inline void StepAndDraw(eng::World& world, eng::Graphics* gfx) {
    world.Step();
    if (!gfx) return;
    gfx->Draw();
    gfx->Finish();
}
} // namespace bench
