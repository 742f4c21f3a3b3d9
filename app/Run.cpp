#include "app/Run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "engine/core/Replay.h"
#include "engine/core/Resources.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"

namespace app {
namespace {

int Fail(const std::string& msg, int code = 1) {
    std::fprintf(stderr, "herocity: %s\n", msg.c_str());
    return code;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* v = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (w && *w) || (v && *v);
}

// Reads content/scenes/build.json: the scenes in build order, index 0 is the boot scene.
bool LoadBuildList(eng::World& world, std::string& error) {
    std::string file = eng::Resources::ContentDir() + "/scenes/build.json", text;
    if (!eng::Resources::ReadFile(file, text, error)) return false;
    try {
        auto j = nlohmann::json::parse(text);
        std::vector<std::string> names;
        if (!j.is_array()) throw eng::ContentError(file, "", "expected an array of scene names");
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_string()) throw eng::ContentError(file, "/" + std::to_string(i), "expected a scene name");
            names.push_back(j[i].get<std::string>());
        }
        if (names.empty()) throw eng::ContentError(file, "", "the build list is empty");
        world.SetBuildList(std::move(names));
    } catch (const nlohmann::json::parse_error& e) {
        error = file + ": /: malformed JSON: " + e.what();
        return false;
    } catch (const eng::ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool SetUpData(const Options& opt, std::string& error) {
    if (!opt.dataDir.empty()) eng::Paths::SetDataDir(opt.dataDir);
    if (!eng::Paths::EnsureDir(eng::Paths::DataDir())) {
        error = "cannot create the data folder " + eng::Paths::DataDir();
        return false;
    }
    eng::Log::OpenFile(eng::Paths::LogFile());
    return true;
}

bool OpenPrefs(std::string& error) {
    try {
        eng::Prefs::Install(eng::SqlitePrefs::Open(eng::Paths::PrefsFile()));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

struct FrameStats {
    std::vector<double> ms;
    void Print(long frames, double simSeconds) const {
        if (ms.empty()) return;
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        double sum = std::accumulate(s.begin(), s.end(), 0.0);
        auto pct = [&](double p) { return s[std::min(s.size() - 1, size_t(p * double(s.size())))]; };
        std::printf("bench: %ld frames, %.2f s simulated\n", frames, simSeconds);
        std::printf("bench: frame ms mean %.4f median %.4f p95 %.4f max %.4f\n", sum / double(s.size()), pct(0.5),
                    pct(0.95), s.back());
        std::printf("bench: %.0f simulated frames per second of wall time\n", double(s.size()) / (sum / 1000.0));
    }
};

} // namespace

int RunGame(const Options& opt) {
    if (!opt.headless && !HasDisplay())
        return Fail("no display found; to run without a window use: herocity --headless (see --help)");

    std::string error;
    eng::Resources::SetContentDir(opt.contentDir.empty() ? eng::Paths::ContentDir() : opt.contentDir);
    if (!SetUpData(opt, error)) return Fail(error);
    if (!OpenPrefs(error)) return Fail(error);
    eng::SetRandomSeed(opt.seed);
    if (opt.headless)
        eng::SetOpenUrlHandler([](const std::string& url) {
            eng::Log::Info("open url (headless): " + url);
            return true;
        });

    eng::World world;
    if (!LoadBuildList(world, error)) return Fail(error);
    std::string scene = opt.scene.empty() ? world.buildList().front() : opt.scene;
    if (!world.HasScene(scene)) return Fail("no scene \"" + scene + "\" (" + world.SceneFile(scene) + ")", 2);

    std::optional<eng::Replay> replay;
    if (!opt.replay.empty()) {
        try {
            replay = eng::Replay::Load(opt.replay);
        } catch (const eng::ContentError& e) {
            return Fail(e.what(), 2);
        }
    }
    eng::ReplayRecorder recorder;
    if (!opt.record.empty()) {
        if (!recorder.Open(opt.record, error)) return Fail(error);
        world.input().onEvent = [&](const std::string& cmd) { recorder.Note(world.time().unscaledTime, cmd); };
    }

    try {
        world.LoadSceneNow(scene);
    } catch (const eng::ContentError& e) {
        return Fail(e.what());
    }

    bool quit = false;
    eng::Replay::Actions actions;
    actions.quit = [&] { quit = true; };
    actions.dump = [&](const std::string& file, std::string& err) { return eng::WriteStateDump(world, file, err); };

    long maxFrames = opt.frames ? *opt.frames
                     : opt.seconds ? long(*opt.seconds * 30.0 + 0.5)
                     : opt.headless ? 30L * 60 * 10 // ten minutes of play unless told otherwise
                                    : -1;
    FrameStats stats;
    int status = 0;
    for (long f = 0; (maxFrames < 0 || f < maxFrames) && !quit; ++f) {
        if (replay && !replay->RunDue(world, actions, error)) {
            status = Fail(error);
            break;
        }
        if (quit) break;
        auto t0 = std::chrono::steady_clock::now();
        world.Step();
        auto t1 = std::chrono::steady_clock::now();
        if (opt.bench) stats.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (replay) replay->ReleaseKeys(world);
    }
    world.SendApplicationQuit();

    if (!opt.dumpState.empty() && !eng::WriteStateDump(world, opt.dumpState, error)) status = Fail(error);
    if (!opt.screenshot.empty()) status = Fail("--screenshot needs the renderer, which this build does not have yet");
    if (opt.bench) stats.Print(world.time().frameCount, world.time().time);
    return status;
}

int RunPrefsCommand(const Options& opt) {
    std::string error;
    if (!opt.dataDir.empty()) eng::Paths::SetDataDir(opt.dataDir);
    eng::Log::SetMinLevel(eng::LogLevel::Warning);
    if (!OpenPrefs(error)) return Fail(error);
    auto& prefs = eng::Prefs::Current();
    if (opt.command[0] == "list") {
        for (auto& [k, v] : prefs.All()) std::printf("%s=%s\n", k.c_str(), v.c_str());
        return 0;
    }
    const std::string& key = opt.command[1];
    if (!prefs.HasKey(key)) return 1;
    std::string v = prefs.GetString(key);
    std::fwrite(v.data(), 1, v.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

} // namespace app
