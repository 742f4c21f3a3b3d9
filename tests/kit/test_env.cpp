// Linked into every test binary: headless devices, and what the sanitizer build should not report.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/SanitizerSuppressions.h"
#include "engine/platform/ScratchHome.h"

namespace {
struct HeadlessDevices {
    HeadlessDevices() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0); // real GL pixels without a display
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} headless;
// Whatever a test saves goes to a folder of its own, never into the player's data folder.
eng::ScratchHome scratch("herocity-test");
// testing::TempDir() too: ctest runs the tests of one binary side by side, each in its own process, and
// two of them clearing a shared temporary folder would pull the files from under each other.
struct OwnTempDir {
    OwnTempDir() {
        if (scratch.path().empty()) return;
        std::string tmp = scratch.path() + "/tmp";
        std::filesystem::create_directories(tmp);
        setenv("TEST_TMPDIR", tmp.c_str(), 1);
    }
} ownTempDir;
} // namespace

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return eng::kLeakSuppressions; }
#if defined(HC_NO_LEAK_CHECK)
// The software GL driver is unloaded before the leak check runs, so its allocations show up as leaks in an
// unknown module that no suppression can name. The address checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif
#endif
