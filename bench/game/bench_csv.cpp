// Reading a keyed CSV table of N rows (the store's tables, made long): the cost grows with N, not N².
#include <benchmark/benchmark.h>

#include <string>

#include "game/core/CSVTable.h"

namespace {
void BM_CsvTableOfRows(benchmark::State& state) {
    const int rows = int(state.range(0));
    std::string text = "id,name,price,owned\n";
    for (int i = 0; i < rows; ++i) text += "item" + std::to_string(i) + ",名字" + std::to_string(i) + ",100,False\n";
    size_t read = 0;
    for (auto _ : state) {
        auto table = CSVTable::CreateTable("Bench", text);
        read = table ? table->Rows().size() : 0;
        benchmark::DoNotOptimize(table->GetDataObject("item" + std::to_string(rows / 2)));
    }
    state.counters["rows"] = double(read);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CsvTableOfRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
