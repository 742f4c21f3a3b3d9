/*
 * Turns the program's arguments into an Options value, or throws UsageError at the first thing it
 * cannot accept. A leading "prefs" or "analytics" picks the mode, then one pass from left to right
 * fills option fields or gathers the words of the command. Rules that need the whole line, such as
 * the number of command words, are checked after that pass. Whether a scene, file or ad unit
 * exists is not looked up here.
 */
#include "app/Cli.h"

#include <cerrno>
#include <cstdlib>
#include <locale>
#include <set>
#include <sstream>

#include "engine/core/base/Text.h"

namespace app {
namespace {
// The digits-only test runs before strtol because strtol would accept a sign or leading blanks and
// stop quietly at trailing letters: "+5", " 5" and "5x" are all refused, while "007" gives 7.
long ParseCount(const std::string& opt, const std::string& v) {
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError{opt + " needs a whole number of at least 1, not \"" + v + "\""};
    // strtol sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would refuse a good number.
    errno = 0;
    long n = std::strtol(v.c_str(), nullptr, 10);
    // An overflowing number comes back as LONG_MAX, which passes n < 1, so only errno reveals it.
    // The range test is there for "0".
    if (errno == ERANGE || n < 1) throw UsageError{opt + " needs a whole number of at least 1, not \"" + v + "\""};
    return n;
}
// Takes what stream extraction reads as a double, so "0.5" and "1e3" both work.
double ParseSeconds(const std::string& opt, const std::string& v) {
    std::istringstream in(v);
    // A new stream takes the global locale; the classic one keeps the decimal point a dot whatever
    // that is.
    in.imbue(std::locale::classic());
    double d = 0;
    in >> d;
    // Requiring eof means the whole text was used: "5s" stops at the "s" and is refused. !(d > 0)
    // also catches NaN, which d <= 0 would let through. The upper limit keeps the later conversion
    // to frames small: 1e7 seconds at 30 per second is 300,000,000, which fits a 32-bit long.
    if (v.empty() || in.fail() || !in.eof() || !(d > 0) || d > 1e7)
        throw UsageError{opt + " needs a number of seconds above 0, not \"" + v + "\""};
    return d;
}
// Unlike a count, a seed may be 0. The digit test matters here because strtoull accepts "-1" and
// wraps it round to the largest value.
unsigned long long ParseSeed(const std::string& v) {
    const UsageError bad{"--seed needs a non-negative whole number (0 or more), not \"" + v + "\""};
    if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) throw bad;
    errno = 0;
    unsigned long long n = std::strtoull(v.c_str(), nullptr, 10);
    if (errno == ERANGE) throw bad;
    return n;
}
} // namespace

// The text is kept by hand: an option added to or changed in ParseCommandLine must be changed here
// too.
const char* Usage() {
    return "usage:\n"
           "  herocity                               play in a window, starting at the boot scene\n"
           "  herocity --headless [options]          no window and no sound device; fixed 1/30 s frames\n"
           "    --scene NAME                         start in scene NAME instead of the boot scene\n"
           "    --frames N | --seconds S             stop after N frames or S seconds of simulation time\n"
           "    --seed N                             seed of the random source (default 12345)\n"
           "    --data-dir DIR                       preference store, analytics and logs live in DIR\n"
           "    --replay FILE                        play scripted input from FILE\n"
           "    --record FILE                        record the input of this run as a replay file\n"
           "    --dump-state FILE                    at the end, write the scene as JSON\n"
           "    --screenshot FILE                    at the end, write a PNG of the last frame\n"
           "    --bench                              at the end, print frame-time statistics\n"
           "    --render                             draw every frame offscreen (with --bench: the cost of drawing)\n"
           "    --content DIR                        read content from DIR\n"
           "    --ads watch|skip                     rewarded and full-screen ads are watched to the end or skipped\n"
           "    --fight-form arena|brawler           the fight scene's form for this run (not stored)\n"
           "    --hero hulk|iron|spider              the hero the city holds for this run (not stored)\n"
           "    --no-effects                         blows land without their pause, flash, sparks, numbers, shake\n"
           "                                         and sound (the fight goes as it would with them)\n"
           "    --ad-settings FILE                   house ad settings (default: ads.json in the config folder)\n"
           "    --ad-fail UNIT[,UNIT...]             these ad units never load: an id, or a tier (high, middle,\n"
           "                                         normal) or tier and format (high-rewarded, normal-interstitial)\n"
           "  herocity prefs list | get KEY          print the preference store of --data-dir\n"
           "  herocity prefs set KEY VALUE           store VALUE under KEY (refused while a game runs on that folder)\n"
           "  herocity prefs delete KEY              remove KEY (refused likewise; exit 1 when it is absent)\n"
           "  herocity analytics list | summary      print the recorded analytics events of --data-dir\n"
           "  herocity --help | --version\n";
}

// Expects args without the program name, since args[0] is already compared with the mode words.
Options ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    size_t i = 0;
    // The mode word counts only in first place; in "--headless prefs" it ends as an unknown
    // option.
    if (!args.empty() && (args[0] == "prefs" || args[0] == "analytics")) {
        o.mode = args[0] == "prefs" ? Options::Mode::Prefs : Options::Mode::Analytics;
        i = 1;
    }
    // Moves i onto the value, so the loop's own ++i then steps past it. The value is not examined
    // as an option: "--record --bench" records to a file named "--bench".
    auto value = [&](const std::string& opt) -> std::string {
        if (i + 1 >= args.size()) throw UsageError{opt + " needs a value"};
        return args[++i];
    };
    std::set<std::string> given; // each option once: a repeated one is a mistake, not a silent override
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // "-h" is entered as "--help", so giving both counts as a repeat.
        if (!a.empty() && a[0] == '-' && !given.insert(a == "-h" ? "--help" : a).second)
            throw UsageError{a + " is given more than once"};
        // Stands ahead of the mode branches because prefs and analytics take this option too.
        if (a == "--data-dir") {
            o.dataDir = value(a);
            // An empty folder would look the same as no option at all, and the default would be
            // used silently. The empty checks for --scene and --ad-settings have the same reason.
            if (o.dataDir.empty()) throw UsageError{"--data-dir needs a folder"};
        } else if (o.mode == Options::Mode::Prefs && o.command.size() == 2 && o.command[0] == "set") {
            o.command.push_back(a); // the value, whatever it looks like ("-5" too)
        } else if (o.mode == Options::Mode::Prefs || o.mode == Options::Mode::Analytics) {
            // --data-dir is the only option these modes know, so even --help is refused after the
            // mode word.
            if (!a.empty() && a[0] == '-') throw UsageError{"unknown option '" + a + "'"};
            o.command.push_back(a);
        } else if (a == "--help" || a == "-h") {
            // The pass goes on, so a wrong option further along still throws.
            o.mode = Options::Mode::Help;
        } else if (a == "--version") {
            o.mode = Options::Mode::Version;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            o.scene = value(a);
            if (o.scene.empty()) throw UsageError{"--scene needs a scene name"};
        } else if (a == "--frames") {
            o.frames = ParseCount(a, value(a));
        } else if (a == "--seconds") {
            o.seconds = ParseSeconds(a, value(a));
        } else if (a == "--seed") {
            o.seed = ParseSeed(value(a));
        } else if (a == "--replay") {
            o.replay = value(a);
        } else if (a == "--record") {
            o.record = value(a);
        } else if (a == "--dump-state") {
            o.dumpState = value(a);
        } else if (a == "--screenshot") {
            o.screenshot = value(a);
        } else if (a == "--content") {
            o.contentDir = value(a);
        } else if (a == "--ads") {
            std::string v = value(a);
            if (v != "watch" && v != "skip") throw UsageError{"--ads takes \"watch\" or \"skip\", not \"" + v + "\""};
            o.watchAds = v == "watch";
        } else if (a == "--fight-form") {
            std::string v = value(a);
            if (v != "arena" && v != "brawler") throw UsageError{"--fight-form takes \"arena\" or \"brawler\", not \"" + v + "\""};
            o.fightForm = v;
        } else if (a == "--hero") {
            std::string v = value(a);
            if (v != "hulk" && v != "iron" && v != "spider")
                throw UsageError{"--hero takes \"hulk\", \"iron\" or \"spider\", not \"" + v + "\""};
            o.hero = v;
        } else if (a == "--ad-settings") {
            o.adSettings = value(a);
            if (o.adSettings.empty()) throw UsageError{"--ad-settings needs a file"};
        } else if (a == "--ad-fail") {
            std::string v = value(a);
            for (std::string& unit : eng::Text::Split(v, ','))
                if (unit.empty()) throw UsageError{"--ad-fail needs ad units separated by commas, not \"" + v + "\""};
                else o.failingAds.push_back(unit);
        } else if (a == "--no-effects") {
            o.effects = false;
        } else if (a == "--render") {
            o.render = true;
        } else if (a == "--bench") {
            o.bench = true;
        } else {
            // Stray words without a dash end here as well.
            throw UsageError{"unknown option '" + a + "'"};
        }
    }
    // Tests whether each was given, not its value; RunGame would otherwise prefer the frames and
    // ignore the seconds.
    if (o.frames && o.seconds) throw UsageError{"give --frames or --seconds, not both"};
    if (o.mode == Options::Mode::Prefs) {
        // RunPrefsCommand indexes command by verb without checking its size, so the word counts
        // accepted here are what keep those reads in range.
        const std::string verb = o.command.empty() ? "" : o.command[0];
        bool ok = (o.command.size() == 1 && verb == "list") ||
                  (o.command.size() == 2 && (verb == "get" || verb == "delete")) || (o.command.size() == 3 && verb == "set");
        if (!ok) throw UsageError{"prefs takes \"list\", \"get KEY\", \"set KEY VALUE\" or \"delete KEY\""};
    }
    if (o.mode == Options::Mode::Analytics) {
        // RunAnalyticsCommand treats every word but "list" as a summary, so a misspelt one has to
        // be stopped here.
        bool ok = o.command.size() == 1 && (o.command[0] == "list" || o.command[0] == "summary");
        if (!ok) throw UsageError{"analytics takes \"list\" or \"summary\""};
    }
    return o;
}

} // namespace app
