// The main of every benchmark binary: registers the types its content may name (the functions given to
// hc_add_bench's REGISTER, see bench/CMakeLists.txt), then runs the benchmarks.
#include <benchmark/benchmark.h>

#include "engine/platform/ScratchHome.h"

void RegisterBenchTypes(); // generated per benchmark binary

int main(int argc, char** argv) {
    // What a benchmarked scene saves goes to a folder of its own, never into the player's data folder.
    eng::ScratchHome scratch("herocity-bench");
    RegisterBenchTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
