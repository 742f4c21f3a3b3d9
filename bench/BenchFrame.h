#pragma once
// One benchmarked frame: the world steps, and with a renderer the frame is drawn and finished (waiting
// until the GPU or the software driver is done with it, without reading it back).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/base/Random.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"

namespace bench {
// Before the benchmark's world: content read afresh from the checked-in folder, and a fixed seed.
inline void FreshContent() {
    eng::Resources::SetContentDir(HEROCITY_CONTENT_DIR);
    eng::Resources::ClearCache();
    eng::SetRandomSeed(7);
}

// The shadow quality of the drawing benchmarks: HEROCITY_SHADOWS=off|low|high, else the player's default.
// False (the benchmark skipped) for another value.
inline bool ChooseShadows(benchmark::State& state) {
    eng::ShadowQuality q = eng::kDefaultShadowQuality;
    if (const char* s = std::getenv("HEROCITY_SHADOWS"); s && *s && !eng::ParseShadowQuality(s, q)) {
        state.SkipWithError("HEROCITY_SHADOWS: expected off, low or high");
        return false;
    }
    eng::SetShadowQuality(q);
    state.SetLabel(std::string("shadows ") + eng::ShadowQualityName(q));
    return true;
}

// With draw a 1280x720 renderer on the shared offscreen window; false
// (the benchmark skipped) when there is no GL context.
inline bool Prepare(benchmark::State& state, eng::World& world, bool draw, std::unique_ptr<eng::Graphics>& gfx) {
    std::string err;
    if (draw && (!eng::Window::SharedOffscreen() || !(gfx = eng::Graphics::Create(world, 1280, 720, err)))) {
        state.SkipWithError("no OpenGL context");
        return false;
    }
    return !draw || ChooseShadows(state);
}

inline void StepAndDraw(eng::World& world, eng::Graphics* gfx) {
    world.Step();
    if (!gfx) return;
    gfx->Draw();
    gfx->Finish();
}
} // namespace bench
