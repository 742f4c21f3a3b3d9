// herocity: command line, headless or windowed run, boots the first scene.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <numeric>
#include <vector>

#include "app/Cli.h"
#include "app/Run.h"
#include "engine/EngineTypes.h"
#include "engine/platform/SanitizerSuppressions.h"
#include "game/core/CityHero.h"
#include "game/core/FightForm.h"
#include "game/GameTypes.h"
#include "game/ui/HitImpact.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return eng::kLeakSuppressions; }
// Sanitizer builds keep every shared library loaded to the end: the GL driver is unloaded on the way out,
// and the leak check then reports its allocations in an unknown module that no suppression can name.
// Kept loaded, they carry the driver's name, which the suppressions list. (Unloading frees nothing we
// need back at exit.)
extern "C" int dlclose(void*) { return 0; }
#endif

namespace {
// HEROCITY_STIR_MEMORY=N (testing): before anything else, blocks of many sizes are taken from the heap
// and given back in an order drawn from N, so that what the run allocates lands elsewhere than in a run
// without it. A run must not depend on where its objects sit in memory.
void StirMemory() {
    const char* e = std::getenv("HEROCITY_STIR_MEMORY");
    if (!e || !*e) return;
    unsigned seed = unsigned(std::strtoul(e, nullptr, 10));
    std::vector<void*> blocks;
    for (size_t size = 16; size <= 1024; size += 8)
        for (int i = 0; i < 24; ++i) blocks.push_back(std::malloc(size));
    for (size_t i = blocks.size(); i > 1; --i) { // a shuffle of our own: the same on every library
        seed = seed * 1103515245u + 12345u;
        std::swap(blocks[i - 1], blocks[(seed >> 8) % i]);
    }
    for (void* b : blocks) std::free(b);
}
} // namespace

int main(int argc, char** argv) {
    StirMemory();
    // Every type content may name, engine first. A receiver whose argument does not fit its message is
    // refused here, naming both: said as it is rather than as an abort.
    try {
        eng::RegisterEngineTypes();
        RegisterGameTypes();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "herocity: %s\n", e.what());
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options opt;
    try {
        opt = app::ParseCommandLine(args);
        for (auto& a : args) opt.commandLine += (opt.commandLine.empty() ? "" : " ") + a;
    } catch (const app::UsageError& e) {
        std::fprintf(stderr, "herocity: %s\n%s", e.message.c_str(), app::Usage());
        return 2;
    }
    switch (opt.mode) {
    case app::Options::Mode::Help: std::fputs(app::Usage(), stdout); return 0;
    case app::Options::Mode::Version: std::puts("herocity " HEROCITY_VERSION); return 0;
    case app::Options::Mode::Prefs: return app::RunPrefsCommand(opt);
    case app::Options::Mode::Analytics: return app::RunAnalyticsCommand(opt);
    case app::Options::Mode::Play: break;
    }
    return app::RunGame(opt, [&opt](eng::World& world) {
        if (FightForm::Form form; FightForm::Parse(opt.fightForm, form)) FightForm::SetOverride(form);
        FightForm::Apply(world);
        if (CityHero::Hero hero; CityHero::Parse(opt.hero, hero)) CityHero::SetOverride(hero);
        CityHero::Apply(world);
        HitImpact::SetEffectsOn(world, opt.effects);
    });
}
