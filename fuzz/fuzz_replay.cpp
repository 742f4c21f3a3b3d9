// Replay files: parsed, and when they parse, played on a small world whose pointer takes every command.
#include "Fuzz.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Replay.h"
#include "engine/core/World.h"
#include "engine/core/base/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    eng::Replay replay;
    try {
        replay = eng::Replay::Parse("fuzz.replay", fuzz::Text(data, size));
    } catch (const eng::ContentError&) {
        return 0;
    }
    eng::World world;
    world.CreateObject("A");
    // What the parser lets through must be usable: finite, not subnormal.
    auto usable = [](glm::vec2 v) {
        for (float f : {v.x, v.y})
            if (!std::isfinite(f) || std::fpclassify(f) == FP_SUBNORMAL) std::abort();
        return true;
    };
    auto& p = world.input().pointer;
    p.click = [](eng::GameObject*, std::string&) { return true; };
    p.press = [](eng::GameObject*) { return true; };
    world.input().padAxis = [&](int, float v) { usable({v, v}); };
    p.stick = [&](eng::GameObject*, glm::vec2 v) { return usable(v); };
    p.drag = [&](eng::GameObject*, glm::vec2 v) { return usable(v); };
    p.tap = [&](glm::vec2 v) { return usable(v); };
    eng::Replay::Actions actions;
    bool quit = false;
    actions.quit = [&] { quit = true; };
    actions.dump = [](const std::string&, std::string&) { return true; };
    actions.screenshot = [](const std::string&, std::string&) { return true; };
    std::string error;
    // Commands beyond a minute of play are parsed but not waited for.
    for (int frame = 0; frame < 1800 && !quit; ++frame) {
        if (!replay.RunDue(world, actions, error)) break;
        world.Step();
        replay.ReleaseKeys(world);
        if (replay.commands().empty() || world.time().unscaledTime > replay.commands().back().at + 0.1) break;
    }
    return 0;
}
