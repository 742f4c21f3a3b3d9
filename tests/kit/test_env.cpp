// Linked into every test binary: headless devices, and what the sanitizer build should not report.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/SanitizerSuppressions.h"

namespace {
struct HeadlessDevices {
    std::string home;
    HeadlessDevices() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0); // real GL pixels without a display
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Whatever a test saves (analytics, navmesh cache, settings) goes to a folder of its own, never
        // into the player's data folder.
        char tmpl[] = "/tmp/herocity-test-XXXXXX";
        if (mkdtemp(tmpl)) {
            home = tmpl;
            setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        }
    }
    ~HeadlessDevices() {
        std::error_code ec;
        if (!home.empty()) std::filesystem::remove_all(home, ec);
    }
} headless;
} // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return eng::kLeakSuppressions; }
#if defined(HC_NO_LEAK_CHECK)
// The software GL driver is unloaded before the leak check runs, so its allocations show up as leaks in an
// unknown module that no suppression can name. The address checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
#endif
