#pragma once
// One benchmarked frame: the world steps, and with a renderer the frame is drawn and read back (reading
// the pixels waits until the GPU or the software driver has finished it).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/Graphics.h"

namespace bench {
inline void StepAndDraw(eng::World& world, eng::Graphics* gfx) {
    world.Step();
    if (!gfx) return;
    gfx->Draw();
    auto px = gfx->ReadPixels();
    benchmark::DoNotOptimize(px.data());
}
} // namespace bench
