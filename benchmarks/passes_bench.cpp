// Speed of sweep's passes over one generated ASCII impact file, each beside
// the floor: a from_chars parse of the same file held in memory. Every pass
// benchmark reports the counter x_parse, its time over the floor's, so the
// ratio shows in every run whatever the machine.
//
//   Parse        the floor: every value of the file converted with from_chars
//   Stat/<mode>  the statistics run of mode 1 (MEA), 3 (STD), 4 (MDV), 7 (CEP)
//   Bivariate    SWEEP.BIV (mode 8, bivariate CEP of XIMP and YIMP)
//   Smoothing    mode 1 and the smoothing of SWEEP.MEA
//   VeskAsc      the trace statistics VESK.ASC
//   DeliveryAccuracy  DA.ASC with the impact lists, through our routine
// Each run opens the impact file as sweep does (the open-time pass
// included) and writes its files into a folder of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "benchmarks/bench_temp.h"
#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/scripted_ui.h"
#include "platform/ui_service.h"
#include "statistics/bivariate_inputs.h"
#include "statistics/impact_file.h"
#include "statistics/run_analysis.h"
#include "statistics/vesk_main_window.h"
#include "sweep/accuracy_passes.h"
#include "sweep/sweep_state.h"
#include "tools/sweep_bench/large_impact_file.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kRecords = 200000;  // 1000 aim points of 200 trajectories, about 40 MB

// The impact file, written once into a folder that is the current
// directory while the benchmarks run.
struct ImpactFile {
  bench::TempFolder folder{"passes"};
  std::string path = folder.file("Impact.asc");
  ImpactFile() {
    platform::ScriptedUi ui;
    platform::FileTable files;
    sweep_bench::WriteLargeImpactFile({ui, files}, path, kRecords);
    std::filesystem::current_path(folder.path());
    // As users have them: written long before they are read.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
};

ImpactFile& impact_file() {
  static ImpactFile file;
  return file;
}

// Every value after the header (title, counts, acronym lines) with from_chars.
double parse_all(const std::string& text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto next_line = [&](const char* q) {
    q = std::find(q, end, '\n');
    return q == end ? end : q + 1;
  };
  p = next_line(p);
  int a = 0, b = 0, n = 0;
  const char* q = p;
  for (int* v : {&a, &b, &n}) {
    while (*q == ' ') ++q;
    q = std::from_chars(q, end, *v).ptr;
  }
  p = next_line(p);
  for (int i = 0; i < (n + 4) / 5; ++i) p = next_line(p);
  double sum = 0;
  while (true) {
    while (p != end && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
    if (p == end) break;
    double v;
    const auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc()) break;
    sum += v;
    p = r.ptr;
  }
  return sum;
}

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

// Seconds of one parse of the file (read and converted), the best of three.
double floor_seconds() {
  static const double seconds = [] {
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(parse_all(read_whole(impact_file().path)));
      best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
  }();
  return seconds;
}

void BM_Parse(benchmark::State& state) {
  const std::string& path = impact_file().path;
  for (auto _ : state) benchmark::DoNotOptimize(parse_all(read_whole(path)));
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// One statistical run of sweep over the impact file, as window 2's run
// driver makes it; `prepare` sets what the pass needs.
void run_pass(const std::function<void(sweep::SweepState&, statistics::frmVESKMain&)>& prepare, bool biv) {
  sweep::SweepState state;
  platform::ScriptedUi ui;
  platform::FileTable files;
  const platform::Runtime rt{ui, files};
  statistics::frmVESKMain window(state, rt);
  const statistics::PlainBivariateInputs window2(biv ? 1 : 0, "XIMP", "YIMP");
  const std::string& path = impact_file().path;
  const std::optional<int> ended = platform::run_guarded([&] {
    state.SweepFileName = path;
    statistics::OpenImpactFile(window, path);
    window.lblSWEEPFilename.Caption = path;
    window.lblRange.Caption = "RANG";
    window.lblAngle.Caption = "ANG";
    state.CepPercent = 50;
    prepare(state, window);
    statistics::RunAnalysis(window, window2, sweep::AccuracyPasses());
  });
  if (ended) throw std::runtime_error("the pass ended the program");
}

// Times `pass` and reports its time over the floor's.
void time_pass(benchmark::State& state, const std::function<void()>& pass) {
  const double floor = floor_seconds();
  double seconds = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    pass();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.counters["x_parse"] = seconds / static_cast<double>(state.iterations()) / floor;
}

void statistics_mode(statistics::frmVESKMain& window, int mode) {
  window.txtCEPPercent.Text = "50";
  window.optStatAnalysis(mode).SetValue(true);
}

void BM_Stat(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  time_pass(state, [&] {
    run_pass([&](sweep::SweepState&, statistics::frmVESKMain& w) { statistics_mode(w, mode); }, false);
  });
}

void BM_Bivariate(benchmark::State& state) {
  time_pass(state, [] { run_pass([](sweep::SweepState&, statistics::frmVESKMain&) {}, true); });
}

void BM_Smoothing(benchmark::State& state) {
  time_pass(state, [] {
    run_pass(
        [](sweep::SweepState& s, statistics::frmVESKMain& w) {
          statistics_mode(w, 1);
          s.SmoothingFlag = true;
          s.SmoothingMode = 1;
        },
        false);
  });
}

// The trace statistics, and with `delivery` the delivery-accuracy pass.
void trace_run(bool delivery) {
  run_pass(
      [&](sweep::SweepState& s, statistics::frmVESKMain& w) {
        s.AngleDegrees = 1;
        w.chkTCONInput.SetValue(1);
        statistics::ToggleTconInput(w);
        w.lblXTrace.Caption = "XIMP";
        w.lblYTrace.Caption = "YIMP";
        if (!delivery) return;
        s.DAFlag = true;
        s.DAImpactFlag = true;
        s.TargetRadius = 20;
        s.Granularity = 0.5F;
        s.CircularErrorFraction = 0.5F;
        s.EllipticalErrorFraction = 0.5F;
        s.GeSigma = 3;
        s.SpeedAcronym = "VIMP";
        s.AzimuthAcronym = "AZIM";
        s.DiveAcronym = "DIVE";
      },
      false);
}

void BM_VeskAsc(benchmark::State& state) {
  time_pass(state, [] { trace_run(false); });
}

void BM_DeliveryAccuracy(benchmark::State& state) {
  time_pass(state, [] { trace_run(true); });
}

}  // namespace

BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stat)->Arg(1)->Arg(3)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bivariate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Smoothing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeskAsc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeliveryAccuracy)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
