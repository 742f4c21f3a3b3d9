// herocity analytics list | summary: the analytics events a run recorded in its data folder.
//   list     one line per record: id, local time, kind, name, value, parameters (JSON), tab-separated
//   summary  one line per event name: name, tab, how many events carried it (names in byte order),
//            each followed by a line per parameter key of those events: two blanks, key, tab, count
// Names and values are printed exactly as they were stored (UTF-8).
#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Run.h"
#include "engine/core/base/Text.h"
#include "engine/platform/Paths.h"
#include "engine/services/Analytics.h"

namespace app {

namespace {
void Line(const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
}
} // namespace

int RunAnalyticsCommand(const Options& opt) {
    if (!opt.dataDir.empty()) eng::Paths::SetDataDir(opt.dataDir);
    std::string file = eng::AnalyticsFile(eng::Paths::DataDir()), error;
    std::vector<eng::AnalyticsRecord> rows;
    if (!eng::ReadAnalytics(file, rows, error)) {
        std::fprintf(stderr, "herocity: analytics: %s\n", error.c_str());
        return 1;
    }
    if (rows.empty()) {
        std::puts("no analytics events recorded");
        return 0;
    }
    if (opt.command[0] == "list") {
        for (auto& r : rows)
            Line(eng::Text::ToText(r.id) + "\t" + r.at + "\t" + r.kind + "\t" + r.name + "\t" + eng::Text::ToText(r.value) +
                 "\t" + nlohmann::json(r.params).dump());
        return 0;
    }
    struct Count {
        int events = 0;
        std::map<std::string, int> keys;
    };
    std::map<std::string, Count> counts;
    for (auto& r : rows)
        if (r.kind == "event") {
            Count& c = counts[r.name];
            ++c.events;
            for (auto& [key, value] : r.params) ++c.keys[key];
        }
    if (counts.empty()) std::puts("no analytics events recorded");
    for (auto& [name, c] : counts) {
        Line(name + "\t" + std::to_string(c.events));
        for (auto& [key, n] : c.keys) Line("  " + key + "\t" + std::to_string(n));
    }
    return 0;
}

} // namespace app
