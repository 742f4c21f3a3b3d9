#pragma once
// A folder of its own for what a test or benchmark run saves (preferences, analytics, navmesh cache,
// settings): points XDG_DATA_HOME and XDG_CONFIG_HOME below a fresh /tmp folder, removed at the end.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace eng {

class ScratchHome {
public:
    explicit ScratchHome(const char* prefix) {
        std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
        if (mkdtemp(tmpl.data())) {
            home_ = tmpl;
            setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
        }
    }
    ~ScratchHome() {
        std::error_code ec;
        if (!home_.empty()) std::filesystem::remove_all(home_, ec);
    }
    const std::string& path() const { return home_; } // empty when the folder could not be made
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

private:
    std::string home_;
};

} // namespace eng
