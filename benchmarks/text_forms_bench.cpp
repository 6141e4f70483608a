// Speed of the text forms on the hot paths of the data files: reading
// numbers item by item from a large file, and writing values with the
// data-record pattern.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "benchmarks/bench_temp.h"
#include "platform/file_table.h"
#include "platform/item_reader.h"
#include "platform/number_pattern.h"
#include "platform/numbers.h"

namespace {

// A data file body of `records` records of five values in the writer's
// layout: values at columns 1, 17, 33, 49, 65, CR LF after each record.
std::string write_records(int records) {
  const std::string name = bench::temp_path("records.asc").string();
  const platform::NumberPattern pattern("###0.0000000");
  platform::FileTable files;
  platform::File& f = files.get(files.open_free(name, platform::OpenMode::Output));
  for (int r = 0; r < records; ++r) {
    std::string line;
    for (int v = 0; v < 5; ++v) {
      std::string text = pattern.format((r * 5 + v) * 1.2345678 - 1000.0);
      text.resize(16, ' ');
      line += text;
    }
    line += "\r\n";
    f.write(line);
  }
  return name;
}

void BM_ReadNumberItems(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  const std::string name = write_records(records);
  platform::FileTable files;
  for (auto _ : state) {
    platform::File& f = files.get(files.open_free(name, platform::OpenMode::Input));
    double sum = 0;
    for (int i = 0; i < records * 5; ++i) sum += platform::read_number_item(f);
    benchmark::DoNotOptimize(sum);
    files.close_all();
  }
  state.SetItemsProcessed(state.iterations() * records * 5);
  std::remove(name.c_str());
}
BENCHMARK(BM_ReadNumberItems)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_FormatDataValue(benchmark::State& state) {
  const platform::NumberPattern pattern("###0.0000000");
  double x = -1234.56789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pattern.format(x));
    x += 0.731;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatDataValue);

void BM_GeneralNumber(benchmark::State& state) {
  double x = 0.000123;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::general_number(x, platform::Precision::Single));
    x *= 1.37;
    if (x > 1e20) x = 0.000123;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeneralNumber);

}  // namespace

BENCHMARK_MAIN();
