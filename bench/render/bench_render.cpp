// Frame time of a 500-object lit scene with a 20-quad UI draw list at 1280×720, with and without drawing
// (offscreen driver; on Mesa that is the llvmpipe software renderer).
#include <benchmark/benchmark.h>

#include "bench/BenchFrame.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDraw.h"

namespace {

// Builds a scene of 500 meshes and 20 UI quads once, then times one bench step per loop iteration.
// The benchmark argument decides whether a Graphics is made: for 0 the pointer handed to
// StepAndDraw stays null, for 1 it refers to a 1280 by 720 target. Context and scene are set up
// before the timed loop, so their cost stays out of the result.
void BuildScene(eng::World& world) {
    auto* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 12, -30});
    cam->transform().SetEulerAngles({20, 0, 0});
    cam->AddComponent<eng::Camera>();
    auto* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<eng::Light>();
    const char* kinds[] = {"box", "sphere", "capsule", "cylinder", "cone"};
    for (int i = 0; i < 500; ++i) {
        auto* o = world.CreateObject("Obj" + std::to_string(i));
        // A grid of 25 columns and 20 rows, two units apart: x runs from -24 to 24 and z from 0 to
        // 38.
        o->transform().SetPosition({float(i % 25) * 2 - 24, 0.5f, float(i / 25) * 2});
        auto* r = o->AddComponent<eng::MeshRenderer>();
        r->mesh = kinds[i % 5];
        // Mesh, red and blue repeat every 5, 7 and 3 objects, so a full combination returns only
        // after 105.
        r->material().color = {0.3f + 0.7f * float(i % 7) / 7, 0.5f, 0.3f + 0.7f * float(i % 3) / 3, 1};
    }
    auto& ui = world.Extension<eng::UiFrame>();
    for (int i = 0; i < 20; ++i) {
        eng::UiBatch b;
        // Ten quads to a row: i = 13 gives x = 380, y = 680.
        float x = float(i % 10) * 120 + 20, y = float(i / 10) * 80 + 600;
        glm::vec4 c(1, 1, 1, 0.7f);
        // Two triangles share the diagonal, with its corners written twice.
        b.triangles = {{{x, y}, {0, 0}, c},           {{x + 100, y}, {1, 0}, c}, {{x + 100, y + 60}, {1, 1}, c},
                       {{x, y}, {0, 0}, c},           {{x + 100, y + 60}, {1, 1}, c}, {{x, y + 60}, {0, 1}, c}};
        ui.list.batches.push_back(b);
    }
}

void BM_LitScene(benchmark::State& state) {
    bool draw = state.range(0) != 0;
    eng::World world;
    std::unique_ptr<eng::Graphics> gfx;
    if (draw) {
        std::string err;
        // The shared window is tested first, so Create is not tried without it.
        if (!eng::Window::SharedOffscreen() || !(gfx = eng::Graphics::Create(world, 1280, 720, err))) {
            state.SkipWithError("no OpenGL context");
            return;
        }
    }
    BuildScene(world);
    for (auto _ : state) {
        bench::StepAndDraw(world, gfx.get());
    }
    if (gfx) state.counters["drawCalls"] = gfx->stats().drawCalls;
}
BENCHMARK(BM_LitScene)->Arg(0)->Arg(1)->ArgName("render")->Unit(benchmark::kMillisecond);

} // namespace
