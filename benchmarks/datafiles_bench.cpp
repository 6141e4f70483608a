// Speed of the data-file object on large files: writing records, opening
// (header and the pass over all records) and reading every record, in both
// forms, and opening files of refused records. Files of 13 variables, like
// the example impact file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "benchmarks/bench_temp.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_table.h"
#include "platform/scripted_ui.h"
#include "tools/examplegen/data_file_output.h"
#include "tools/examplegen/impact_model.h"

namespace {

struct Env {
  platform::ScriptedUi ui;
  platform::FileTable files;
  platform::Runtime rt{ui, files};
};

std::string bench_path(const std::string& name) { return bench::temp_path("datafiles_" + name).string(); }

// Monte-Carlo impacts of 5 x 7 aim points, `records` in all.
examplegen::DataSet impacts(std::int64_t records) {
  examplegen::AimGrid grid = examplegen::example_grid();
  grid.trajectories = static_cast<int>((records + 34) / 35);
  return examplegen::monte_carlo_impacts(grid, examplegen::kExampleSeed);
}

void BM_WriteRecords(benchmark::State& state) {
  Env env;
  const examplegen::DataSet set = impacts(state.range(0));
  const std::string path = bench_path("write.asc");
  for (auto _ : state) examplegen::write_ascii_data_file(env.rt, path, set);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.records.size()));
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteRecords)->Arg(100000)->Unit(benchmark::kMillisecond);

void open_and_read(benchmark::State& state, bool binary) {
  Env env;
  const examplegen::DataSet set = impacts(state.range(0));
  const std::string path = bench_path(binary ? "read.bin" : "read.asc");
  if (binary) {
    examplegen::write_binary_data_file(env.files, path, set);
  } else {
    examplegen::write_ascii_data_file(env.rt, path, set);
  }
  for (auto _ : state) {
    datafiles::clsInputTorvaTrajFile file(env.rt);
    file.OpenFile(path, true);
    double sum = 0;
    while (!file.atEnd()) {
      file.ReadNextRecord();
      sum += file.value(4);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.records.size()));
  std::filesystem::remove(path);
}

void BM_OpenAndReadAscii(benchmark::State& state) { open_and_read(state, false); }
void BM_OpenAndReadBinary(benchmark::State& state) { open_and_read(state, true); }
BENCHMARK(BM_OpenAndReadAscii)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndReadBinary)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Opening a file whose records the reader refuses (the box names each by
// its number): every record a line of words, or one record in 20 of 13
// values with a field of asterisks where a value overflowed its columns.
// The time grows with the file, however many records are refused.
std::string refused_records_file(std::int64_t records, int every) {
  std::string text = "1refused records\r\n 0   0   13 \r\n";
  for (int i = 1; i <= 13; ++i) text += "V" + std::to_string(i) + std::string(i < 10 ? 14 : 13, ' ');
  text += "\r\n";
  for (std::int64_t r = 0; r < records; ++r) {
    if (every == 1) {
      text += "no numbers here at all but words\r\n";
      continue;
    }
    for (int i = 1; i <= 13; ++i) {
      text += i == 7 && r % every == 0 ? "      **********" : "    1234.5678000";
      if (i % 5 == 0 || i == 13) text += "\r\n";
    }
  }
  return text;
}

void open_refused(benchmark::State& state, int every) {
  Env env;
  const std::string path = bench_path("refused.asc");
  {
    std::ofstream out(path, std::ios::binary);
    out << refused_records_file(state.range(0), every);
  }
  for (auto _ : state) {
    datafiles::clsInputTorvaTrajFile file(env.rt);
    file.OpenFile(path, true);
    benchmark::DoNotOptimize(file.RecordFault().number);
    env.ui.clear();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(path);
}

void BM_OpenEveryRecordRefused(benchmark::State& state) { open_refused(state, 1); }
void BM_OpenOneRecordIn20Refused(benchmark::State& state) { open_refused(state, 20); }
BENCHMARK(BM_OpenEveryRecordRefused)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOneRecordIn20Refused)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
