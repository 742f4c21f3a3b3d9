// The main of every benchmark binary: registers the types its content may name (the functions given to
// hc_add_bench's REGISTER, see bench/CMakeLists.txt), then runs the benchmarks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

void RegisterBenchTypes(); // generated per benchmark binary

int main(int argc, char** argv) {
    // What a benchmarked scene saves (preferences, analytics, navmesh cache) goes to a folder of its own,
    // never into the player's data folder.
    char tmpl[] = "/tmp/herocity-bench-XXXXXX";
    std::string home = mkdtemp(tmpl) ? tmpl : "";
    if (!home.empty()) {
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    }
    RegisterBenchTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    if (!home.empty()) std::filesystem::remove_all(home, ec);
    return 0;
}
