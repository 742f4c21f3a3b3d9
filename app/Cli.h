#pragma once
// The herocity command line.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    enum class Mode { Play, Prefs, Analytics, Help, Version } mode = Mode::Play;
    bool headless = false;
    std::string scene;
    std::optional<long> frames;
    std::optional<double> seconds;
    unsigned long long seed = 12345;
    std::string dataDir;
    std::string contentDir;
    std::string replay;
    std::string record;
    std::string dumpState;
    std::string screenshot;
    bool bench = false;
    bool effects = true; // --no-effects: blows land without their pause, flash, sparks, numbers, shake and sound
    bool render = false; // --render: headless runs draw every frame offscreen
    bool watchAds = true; // --ads watch|skip
    std::string fightForm; // --fight-form arena|brawler (empty: the stored choice)
    std::string hero;      // --hero hulk|iron|spider (empty: the stored choice)
    std::string adSettings;             // --ad-settings FILE (empty: ads.json in the config folder, if any)
    std::vector<std::string> failingAds; // --ad-fail UNIT[,UNIT...]
    std::vector<std::string> command; // "list" | "get KEY" | "set KEY VALUE" | "delete KEY" | "summary"
    std::string commandLine;          // the arguments as given, for the log's first line
};

// Throws UsageError with a one-line message for a wrong option or value.
struct UsageError {
    std::string message;
};
Options ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

} // namespace app
