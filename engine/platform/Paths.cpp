/*
 * Answers each path question afresh from an override, the environment or a fallback, in that
 * order, and caches nothing. The two overrides sit in one unlocked static that the setters fill,
 * so set them before other threads ask for paths. Asking for a path creates nothing on disk: a
 * caller that wants to write there runs EnsureDir first.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace eng::Paths {
namespace fs = std::filesystem;
namespace {

struct Overrides {
    std::string dataDir, contentDir;
};
Overrides& State() {
    static Overrides o;
    return o;
}

// A folder named by an environment variable; empty when unset, empty or relative.
std::string EnvDir(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] == '/' ? std::string(v) : std::string();
}

std::string Home() {
    // EnvDir turns a relative HOME into an empty text, so that case also falls through to the
    // password database, and at last to the working directory.
    std::string home = EnvDir("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// The XDG folder if set, else $HOME/<fallback>; with our own folder inside.
std::string XdgDir(const char* var, const char* fallback) {
    std::string base = EnvDir(var);
    return (base.empty() ? Home() + "/" + fallback : base) + "/herocity";
}

// Adds a slash only where one is missing: "/d" and "/d/" both give "/d/prefs.db".
std::string Join(const std::string& dir, const char* leaf) {
    return dir.empty() || dir.back() != '/' ? dir + "/" + leaf : dir + leaf;
}

std::string ExeDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

} // namespace

std::string DataDir() {
    const std::string& o = State().dataDir;
    return o.empty() ? XdgDir("XDG_DATA_HOME", ".local/share") : o;
}
void SetDataDir(std::string dir) { State().dataDir = std::move(dir); }
std::string PrefsFile() { return Join(DataDir(), "prefs.db"); }
std::string LogFile() { return Join(DataDir(), "logs/herocity.log"); }

std::string ConfigDir() { return XdgDir("XDG_CONFIG_HOME", ".config"); }

std::string ContentDir() {
    const std::string& o = State().contentDir;
    if (!o.empty()) return o;
    // Installed: next to the executable's share folder; a build runs from the source tree's content.
    std::string installed = (fs::path(ExeDir()) / "../share/herocity/content").lexically_normal().string();
    std::error_code ec;
    // The scenes folder inside is the proof of a real install. Without it a build that defines
    // HEROCITY_CONTENT_DIR uses that folder instead.
    if (fs::is_directory(installed + "/scenes", ec)) return installed;
#ifdef HEROCITY_CONTENT_DIR
    return HEROCITY_CONTENT_DIR;
#else
    return installed;
#endif
}
void SetContentDir(std::string dir) { State().contentDir = std::move(dir); }

bool EnsureDir(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so its result is ignored;
    // the error code and a second look at the path decide.
    if (!ec && fs::is_directory(path, ec)) return true;
    if (error) *error = ec ? ec.message() : "a file of that name is in the way";
    return false;
}

} // namespace eng::Paths
