#include "app/Run.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <set>
#include <thread>

#include <unistd.h>

#include "engine/core/Replay.h"
#include "engine/core/Resources.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Parallel.h"
#include "engine/core/base/Random.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/audio/Audio.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/services/HouseAds.h"
#include "engine/services/Services.h"
#include "engine/settings/UserSettings.h"
#include "engine/ui/AdOverlay.h"
#include "engine/ui/PausedMark.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// SIGTERM or SIGINT asks the run to stop: the frame loop ends and the run finishes as on "quit" (the state
// dump and screenshot written, the store closed). Our own handler, installed before SDL starts, so that a
// headless run, which reads no window events, hears them too. Outside the frame loop (loading, or writing
// at the end), on a second signal, or when the loop has not finished kStopGrace seconds after the first,
// the signal ends the process at once: no state, file or device can keep a run going.
volatile std::sig_atomic_t g_stopSignal = 0;
volatile std::sig_atomic_t g_inFrameLoop = 0;
constexpr unsigned kStopGrace = 5;
void EndBySignal(int sig) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
void OnStopSignal(int sig) {
    if (g_stopSignal || !g_inFrameLoop) return EndBySignal(sig);
    g_stopSignal = sig;
    ::alarm(kStopGrace);
}
void OnStopTimeout(int) {
    static const char kWhy[] = "herocity: the run did not stop within seconds of the signal; ending it\n";
    ssize_t ignored = ::write(STDERR_FILENO, kWhy, sizeof kWhy - 1);
    (void)ignored;
    EndBySignal(g_stopSignal ? int(g_stopSignal) : SIGTERM);
}
void CatchStopSignals() {
    g_stopSignal = 0;
    g_inFrameLoop = 0;
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    sa.sa_handler = OnStopTimeout;
    sigaction(SIGALRM, &sa, nullptr);
}
// The frame loop has ended: from here a signal ends the run at once; after a signal, the files written
// at the end have kStopGrace seconds of their own.
void LeaveFrameLoop() {
    g_inFrameLoop = 0;
    ::alarm(g_stopSignal ? kStopGrace : 0);
}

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
        auto j = eng::Resources::ParseJson(file, text);
        std::vector<std::string> names;
        if (!j.is_array()) throw eng::ContentError(file, "", "expected an array of scene names");
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_string()) throw eng::ContentError(file, "/" + std::to_string(i), "expected a scene name");
            names.push_back(j[i].get<std::string>());
        }
        if (names.empty()) throw eng::ContentError(file, "", "the build list is empty");
        world.SetBuildList(std::move(names));
    } catch (const eng::ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// A file the run writes at its end must have a folder to go into: found out before the run, not after it.
bool CheckOutputFolder(const std::string& option, const std::string& file, std::string& error) {
    if (file.empty()) return true;
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = option + " " + file + ": there is no folder " + folder.string();
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        error = option + " " + file + ": the folder " + folder.string() + " cannot be written to (" +
                std::strerror(errno) + ")";
        return false;
    }
    return true;
}

bool CheckContentFolder(const std::string& dir, std::string& error) {
    if (dir.empty()) return true;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "--content " + dir + ": there is no such folder";
        return false;
    }
    if (!std::filesystem::is_regular_file(dir + "/scenes/build.json", ec)) {
        error = "--content " + dir + ": not a content folder (it has no scenes/build.json)";
        return false;
    }
    return true;
}

// Every --ad-fail unit must stand for some ad: a tier ("high"), a tier and format ("middle-rewarded"), or
// an ad-unit id the boot scene names ("normal-interstitial-2"). A typo would otherwise fail nothing.
bool CheckFailingAds(const eng::World& world, const std::vector<std::string>& units, std::string& error) {
    static const char* const kTiers[] = {"high", "middle", "normal"};
    std::set<std::string> known;
    for (const char* tier : kTiers) {
        known.insert(tier);
        known.insert(std::string(tier) + "-rewarded");
        known.insert(std::string(tier) + "-interstitial");
    }
    std::set<std::string> ids; // the ids of the content's ad units, found in the boot scene's fields
    std::string file = world.SceneFile(world.buildList().front()), text, why;
    if (eng::Resources::ReadFile(file, text, why)) {
        try {
            nlohmann::json scene = eng::Resources::ParseJson(file, text);
            std::vector<const nlohmann::json*> todo{&scene};
            while (!todo.empty()) {
                const nlohmann::json& j = *todo.back();
                todo.pop_back();
                if (j.is_structured())
                    for (const auto& item : j) todo.push_back(&item);
                else if (j.is_string())
                    for (const char* tier : kTiers)
                        if (j.get_ref<const std::string&>().rfind(std::string(tier) + "-", 0) == 0)
                            ids.insert(j.get<std::string>());
            }
        } catch (const eng::ContentError&) {
            // The scene load reports it.
        }
    }
    for (const std::string& unit : units)
        if (!known.count(unit) && !ids.count(unit)) {
            error = "--ad-fail: \"" + unit + "\" is no ad tier (high, middle or normal, alone or with -rewarded or "
                    "-interstitial) and no ad unit of the content";
            return false;
        }
    return true;
}

bool SetUpData(const Options& opt, std::string& error) {
    if (!opt.dataDir.empty()) eng::Paths::SetDataDir(opt.dataDir);
    std::string why;
    if (!eng::Paths::EnsureDir(eng::Paths::DataDir(), &why)) {
        error = "cannot create the data folder " + eng::Paths::DataDir() + ": " + why;
        return false;
    }
    // Saves, the log and the analytics all live there: a folder we cannot write to would lose them all.
    if (::access(eng::Paths::DataDir().c_str(), W_OK) != 0) {
        error = "the data folder " + eng::Paths::DataDir() + " cannot be written to (" + std::strerror(errno) +
                "), so progress could not be saved; choose another with --data-dir";
        return false;
    }
    if (!eng::Log::OpenFile(eng::Paths::LogFile()))
        eng::Log::Warning("cannot write the log file " + eng::Paths::LogFile() + ": logging to the terminal only");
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

// Whether the run will want pixels: a --screenshot, or a replay with a screenshot command.
bool WantsPixels(const Options& opt, const std::optional<eng::Replay>& replay) {
    if (!opt.screenshot.empty()) return true;
    if (replay)
        for (const auto& c : replay->commands())
            if (c.verb == "screenshot") return true;
    return false;
}

// The window (or, headless, an offscreen one) and the renderer drawing into it. Either may be missing:
// headless runs go on without pixels when no GL context can be made.
struct Screen {
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Graphics> gfx;
    std::string problem; // why there are no pixels

    bool Open(eng::World& world, bool offscreen, const eng::UserSettings& s = {}) {
        eng::WindowOptions wo;
        wo.offscreen = offscreen;
        if (!offscreen) wo.width = s.width, wo.height = s.height, wo.fullscreen = s.fullscreen, wo.vsync = s.vsync;
        window = eng::Window::Open(wo, problem);
        if (!window) return false;
        gfx = eng::Graphics::Create(world, window->width(), window->height(), problem);
        if (!gfx) window.reset();
        return bool(gfx);
    }
    bool Screenshot(const std::string& file, std::string& error) {
        if (!gfx) {
            error = "cannot write the screenshot " + file + ": no OpenGL context (" + problem + ")";
            return false;
        }
        gfx->Draw();
        return gfx->SaveScreenshot(file, error);
    }
};

// Holds the windowed loop to 30 frames per second of wall time.
class FrameCap {
public:
    explicit FrameCap(int fps) : period_(std::chrono::nanoseconds(1'000'000'000 / fps)) {}
    // Seconds since the previous frame began (capped, so a stall does not become a leap).
    float Begin() {
        auto now = std::chrono::steady_clock::now();
        float dt = started_ ? std::chrono::duration<float>(now - last_).count() : 1.0f / 30.0f;
        started_ = true;
        last_ = now;
        return std::min(dt, 0.1f);
    }
    void End() { std::this_thread::sleep_until(last_ + period_); }

private:
    std::chrono::nanoseconds period_;
    std::chrono::steady_clock::time_point last_;
    bool started_ = false;
};

} // namespace

int RunGame(const Options& opt, const std::function<void(eng::World&)>& prepare) {
    if (!opt.headless && !HasDisplay())
        return Fail("no display found; to run without a window use: herocity --headless (see --help)");

    CatchStopSignals();
    std::string error;
    if (!CheckContentFolder(opt.contentDir, error) || !CheckOutputFolder("--dump-state", opt.dumpState, error) ||
        !CheckOutputFolder("--screenshot", opt.screenshot, error))
        return Fail(error, 2);
    eng::Resources::SetContentDir(opt.contentDir.empty() ? eng::Paths::ContentDir() : opt.contentDir);
    if (!SetUpData(opt, error)) return Fail(error);
    // Held for the run: `herocity prefs set/delete` refuses to change the store under a running game.
    eng::FolderLock dataLock;
    if (!dataLock.Take(eng::Paths::DataDir(), eng::FolderLock::Kind::Shared, error))
        eng::Log::Warning(error + "; `herocity prefs set` and `delete` are not kept from this run's store");
    // Each run's first line: which game and how it was started.
    eng::Log::Info(std::string("herocity ") + HEROCITY_VERSION + " starts: herocity" +
                   (opt.commandLine.empty() ? std::string() : " " + opt.commandLine) + " (content " +
                   eng::Resources::ContentDir() + ", data " + eng::Paths::DataDir() + ")");
    if (!OpenPrefs(error)) return Fail(error);
    eng::Parallel::Threads(); // the worker pool takes HEROCITY_THREADS now: a bad value is named at the start
    eng::SetRandomSeed(opt.seed);
    if (opt.headless)
        eng::SetOpenUrlHandler([](const std::string& url) {
            eng::Log::Info("open url (headless): " + url);
            return true;
        });

    eng::audio::AudioSystem::SetHeadless(opt.headless);
    eng::World world;
    if (!LoadBuildList(world, error)) return Fail(error);
    if (!CheckFailingAds(world, opt.failingAds, error)) return Fail(error, 2);
    eng::Services::LocalOptions services;
    services.dataDir = eng::Paths::DataDir();
    services.watchAds = opt.watchAds;
    services.headless = opt.headless; // a window shows ads through the UI overlay
    services.failingAds = opt.failingAds;
    // Ad settings: the file given, else ads.json in the config folder when there is one. A file named on
    // the command line must be good; a bad one in the config folder is reported and the defaults used.
    services.adSettingsFile = opt.adSettings;
    // Whatever sits there is tried, so that a folder, a pipe, a device or a broken link is named in the log.
    if (services.adSettingsFile.empty() && eng::Files::Present(eng::Paths::ConfigDir() + "/ads.json"))
        services.adSettingsFile = eng::Paths::ConfigDir() + "/ads.json";
    if (!eng::Services::InstallLocal(world, services, error)) {
        if (!opt.adSettings.empty()) return Fail(error, 2);
        eng::Log::Warning(error + "; the default ad settings are used");
    }
    eng::input::InputSystem::Of(world);
    if (prepare) prepare(world);
    std::string scene = opt.scene.empty() ? world.buildList().front() : opt.scene;
    if (!world.HasScene(scene)) return Fail("no scene \"" + scene + "\" (" + world.SceneFile(scene) + ")", 2);

    std::optional<eng::Replay> replay;
    if (!opt.replay.empty()) {
        try {
            replay = eng::Replay::Load(opt.replay, eng::input::IsReplayName);
        } catch (const eng::ContentError& e) {
            return Fail(e.what(), 2);
        }
    }
    if (replay && scene == world.buildList().front())
        replay->RefusePress("a run from the boot scene presses buttons as a player does (\"click\")");
    eng::ReplayRecorder recorder;
    double recordAt = 0;
    if (!opt.record.empty()) {
        if (!recorder.Open(opt.record, error)) return Fail(error);
        // What happens while a frame plays (the input map in its first pass) is noted at the time the
        // frame started, where a replay gives it back.
        world.input().onEvent = [&](const std::string& cmd) { recorder.Note(recordAt, cmd); };
    }

    Screen screen;
    eng::UserSettings settings = eng::UserSettings::Load();
    if (!opt.headless) {
        if (!screen.Open(world, false, settings)) return Fail(screen.problem);
    } else if ((opt.render || WantsPixels(opt, replay)) && !screen.Open(world, true)) {
        eng::Log::Warning("headless run without rendering: " + screen.problem);
    }
    // The player's settings (volumes, language: the locale's the first time) before the first scene.
    // Headless runs read them and change nothing.
    eng::UserSettings::LoadAndApply(opt.headless ? nullptr : screen.window.get(), !opt.headless);
    bool quit = false;
    bool paused = false;
    if (screen.window) {
        screen.window->onPause = [&](bool p) {
            paused = p;
            if (p) world.input().ReleaseAll(); // no key-up arrives for keys held when the focus goes
            world.SendApplicationPause(p);
        };
        screen.window->onQuit = [&] { quit = true; };
        screen.window->SetEventHandler([&](const SDL_Event& e) { eng::input::HandleSdlEvent(world, e); });
        eng::input::StartGamepads();
    }
    std::shared_ptr<eng::ui::AdOverlay> adOverlay;
    if (!opt.headless) adOverlay = eng::ui::AdOverlay::Install(world, eng::Services::LocalAds());

    try {
        world.LoadSceneNow(scene);
    } catch (const eng::ContentError& e) {
        return Fail(e.what());
    }

    eng::Replay::Actions actions;
    actions.quit = [&] { quit = true; };
    actions.dump = [&](const std::string& file, std::string& err) { return eng::WriteStateDump(world, file, err); };
    actions.screenshot = [&](const std::string& file, std::string& err) { return screen.Screenshot(file, err); };

    long maxFrames = opt.frames ? *opt.frames
                     : opt.seconds ? long(*opt.seconds * 30.0 + 0.5)
                     : opt.headless ? 30L * 60 * 10 // ten minutes of play unless told otherwise
                                    : -1;
    FrameStats stats;
    int status = 0;
    FrameCap cap(world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 30);
    bool windowed = !opt.headless && screen.window;
    g_inFrameLoop = 1;
    for (long f = 0; (maxFrames < 0 || f < maxFrames) && !quit;) {
        if (g_stopSignal) {
            eng::Log::Info(std::string("stopping on ") + (g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));
            break;
        }
        float dt = 0;
        if (windowed) {
            dt = cap.Begin();
            screen.window->PollEvents();
            if (quit) break;
            if (paused) { // minimised or in the background: the game waits, under the "paused" mark
                eng::ui::PausedMark::Show(world, true);
                eng::ui::UiSystem::Of(world).BuildDrawList();
                screen.gfx->Resize(screen.window->width(), screen.window->height());
                screen.gfx->Draw();
                screen.gfx->Present(screen.window->width(), screen.window->height());
                screen.window->SwapBuffers();
                cap.End();
                continue;
            }
            eng::ui::PausedMark::Show(world, false);
        }
        recordAt = world.time().playTime;
        if (replay && !replay->RunDue(world, actions, error)) {
            status = Fail(error);
            break;
        }
        if (quit) break;
        auto t0 = std::chrono::steady_clock::now();
        // Replays and benchmarks keep the fixed frame time in a window too, so they play as headless.
        if (windowed && !replay && !opt.bench) world.StepWithDelta(dt);
        else world.Step();
        if (windowed) {
            screen.gfx->Resize(screen.window->width(), screen.window->height());
            screen.gfx->Draw();
        } else if (opt.render && screen.gfx) {
            screen.gfx->Draw(); // headless with --render: every frame is drawn offscreen (benchmarks)
            screen.gfx->Finish();
        }
        auto t1 = std::chrono::steady_clock::now();
        if (opt.bench) stats.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        recordAt = world.time().playTime;
        if (replay) replay->ReleaseKeys(world);
        ++f;
        if (world.quitRequested()) quit = true; // the menu's quit button
        if (windowed) {
            screen.gfx->Present(screen.window->width(), screen.window->height());
            screen.window->SwapBuffers();
            cap.End();
        }
    }
    LeaveFrameLoop();
    world.SendApplicationQuit();
    if (adOverlay)
        if (auto net = eng::Services::LocalAds()) net->SetPresenter(nullptr); // the overlay goes with this world

    if (!opt.dumpState.empty() && !eng::WriteStateDump(world, opt.dumpState, error)) status = Fail(error);
    if (!opt.screenshot.empty() && !screen.Screenshot(opt.screenshot, error)) status = Fail(error);
    if (!opt.record.empty() && !recorder.Close(&error)) status = Fail(error);
    if (opt.bench) stats.Print(world.time().frameCount, world.time().time);
    eng::Log::WriteRepeatCounts();
    ::alarm(0);
    return status;
}

int RunPrefsCommand(const Options& opt) {
    std::string error;
    if (!opt.dataDir.empty()) eng::Paths::SetDataDir(opt.dataDir);
    eng::Log::SetMinLevel(eng::LogLevel::Warning);
    const std::string& verb = opt.command[0];
    // A game keeps its own copies of what it stored and writes them back: a change made beside it would be
    // lost, or would mix with its own. So a change waits until no game runs on the folder.
    eng::FolderLock alone;
    if ((verb == "set" || verb == "delete") &&
        (!eng::Paths::EnsureDir(eng::Paths::DataDir(), &error) ||
         !alone.Take(eng::Paths::DataDir(), eng::FolderLock::Kind::Alone, error)))
        return Fail("prefs " + verb + ": " + error + "; nothing was changed (close the game first)");
    if (!OpenPrefs(error)) return Fail(error);
    auto& prefs = eng::Prefs::Current();
    if (verb == "list") {
        for (auto& [k, v] : prefs.All()) std::printf("%s=%s\n", k.c_str(), v.c_str());
        return 0;
    }
    const std::string& key = opt.command[1];
    try {
        if (verb == "set") {
            prefs.SetString(key, opt.command[2]);
            return 0;
        }
        if (!prefs.HasKey(key)) return 1;
        if (verb == "delete") {
            prefs.DeleteKey(key);
            return 0;
        }
    } catch (const std::exception& e) {
        return Fail("prefs " + verb + " " + key + ": " + e.what());
    }
    std::string v = prefs.GetString(key);
    std::fwrite(v.data(), 1, v.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

} // namespace app
