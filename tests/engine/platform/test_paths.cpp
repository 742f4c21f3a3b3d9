/*
 * Checks how the data, config and content folders are chosen, and how folders are created. The
 * environment decides the data and config folders unless an override is set, and the preference
 * and log files follow the data folder. Overrides outlive the call that sets them, so the tests
 * that set one clear it again before they end.
 */
#include <filesystem>
#include <fstream>

#include "engine/platform/Paths.h"
#include "tests/engine/platform/PlatformTest.h"

using namespace eng;
using platform_test::ScopedEnv;
using platform_test::TempFolder;

namespace {

struct XdgCase {
    const char* name;
    std::optional<std::string> dataHome, configHome;
    std::string dataDir, configDir;
};

class PathsXdg : public testing::TestWithParam<XdgCase> {};

// Unset, empty and relative values all fall back to the folders under HOME; an absolute path is
// used with the application's folder added.
INSTANTIATE_TEST_SUITE_P(
    Env, PathsXdg,
    testing::Values(XdgCase{"Set", "/xdg/data", "/xdg/config", "/xdg/data/herocity", "/xdg/config/herocity"},
                    XdgCase{"Unset", std::nullopt, std::nullopt, "/home/p/.local/share/herocity",
                            "/home/p/.config/herocity"},
                    XdgCase{"Empty", "", "", "/home/p/.local/share/herocity", "/home/p/.config/herocity"},
                    XdgCase{"Relative", "rel/data", "rel/config", "/home/p/.local/share/herocity",
                            "/home/p/.config/herocity"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(PathsXdg, FoldersFollowTheEnvironment) {
    const XdgCase& c = GetParam();
    // HOME is pinned as well, so the fallback paths do not depend on the machine running the
    // tests.
    ScopedEnv home("HOME", "/home/p"), data("XDG_DATA_HOME", c.dataHome), config("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(Paths::DataDir(), c.dataDir);
    EXPECT_EQ(Paths::PrefsFile(), c.dataDir + "/prefs.db");
    EXPECT_EQ(Paths::LogFile(), c.dataDir + "/logs/herocity.log");
    EXPECT_EQ(Paths::ConfigDir(), c.configDir);
}

TEST(Paths, DataDirOverrideWinsUntilCleared) {
    ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
    // An override is returned as given, trailing slash included and with no application folder
    // added, but file names joined to it must not get a second slash.
    Paths::SetDataDir("/games/hc/");
    EXPECT_EQ(Paths::DataDir(), "/games/hc/");
    EXPECT_EQ(Paths::PrefsFile(), "/games/hc/prefs.db");
    EXPECT_EQ(Paths::LogFile(), "/games/hc/logs/herocity.log");
    Paths::SetDataDir("");
    EXPECT_EQ(Paths::DataDir(), "/xdg/data/herocity");
}

TEST(Paths, ContentDirOverrideWinsUntilCleared) {
    // The built-in folder depends on the build, so it is read first and compared after clearing.
    std::string builtIn = Paths::ContentDir();
    EXPECT_FALSE(builtIn.empty());
    Paths::SetContentDir("/mods/content");
    EXPECT_EQ(Paths::ContentDir(), "/mods/content");
    Paths::SetContentDir("");
    EXPECT_EQ(Paths::ContentDir(), builtIn);
}

TEST(Paths, EnsureDirCreatesParentsAndReportsAFileInTheWay) {
    TempFolder dir;
    std::string nested = dir / "a/b/c";
    EXPECT_TRUE(Paths::EnsureDir(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(Paths::EnsureDir(nested)); // already there

    std::ofstream(dir / "file") << "x";
    std::string error;
    EXPECT_FALSE(Paths::EnsureDir(dir / "file", &error));
    // A file blocks the call both as the target itself and as a parent of the target.
    EXPECT_FALSE(Paths::EnsureDir(dir / "file/sub", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
