// herocity: command line, headless or windowed run, boots the first scene.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <numeric>

#include "app/Cli.h"
#include "app/Run.h"
#include "engine/EngineTypes.h"
#include "engine/platform/SanitizerSuppressions.h"
#include "game/core/FightForm.h"
#include "game/GameTypes.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return eng::kLeakSuppressions; }
// Sanitizer builds keep every shared library loaded to the end: the GL driver is unloaded on the way out,
// and the leak check then reports its allocations in an unknown module that no suppression can name.
// Kept loaded, they carry the driver's name, which the suppressions list. (Unloading frees nothing we
// need back at exit.)
extern "C" int dlclose(void*) { return 0; }
#endif

int main(int argc, char** argv) {
    // Every type content may name, engine first.
    eng::RegisterEngineTypes();
    RegisterGameTypes();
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
    });
}
