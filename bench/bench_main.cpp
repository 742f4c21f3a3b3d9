// The main of every benchmark binary: registers the types its content may name (the functions given to
// hc_add_bench's REGISTER, see bench/CMakeLists.txt), then runs the benchmarks.
#include <benchmark/benchmark.h>

void RegisterBenchTypes(); // generated per benchmark binary

int main(int argc, char** argv) {
    RegisterBenchTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
