// sweep-bench: runs sweep's passes without any window and measures them.
//
//   sweep-bench stat FILE RANGE ANGLE MODE [--biv XNAME YNAME] [--percent P] [--critmax V] [--smooth]
//       The statistics run of sweep on impact file FILE with the range and
//       angle acronyms RANGE and ANGLE: MODE 1 to 7 the statistic options
//       (MEA VAR STD MDV RMS RSS CEP), 8 the bivariate CEP (needs --biv).
//       --biv turns the bivariate option on with its X and Y trace names;
//       --percent is the CEP percent (default 50); --critmax V answers Yes
//       to the LCONV and CRITMAX questions and V to the CRITMAX input box
//       (without it they are answered No, which ends the run). Writes the
//       same files as sweep, in the current directory. --smooth smooths
//       the statistics file into SWP_S1.<ext> afterwards.
//   sweep-bench vesk ... and sweep-bench da ...: bench_accuracy.h.
//   sweep-bench make-impact FILE [RECORDS]
//       Writes a Monte-Carlo impact file of about RECORDS records (default
//       1000000) for the first form.
//
// The last line printed is the elapsed time and the peak memory (resident
// set) of the program itself, not of what started it (peak_memory.h).
// Exit status: 0 done, 1 the run ended the program (or another run uses
// the folder, or a name it takes matches several files that differ only
// in letter case), 2 usage, 128 + the signal when SIGTERM, SIGINT or
// SIGHUP stopped the run.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/stop_signals.h"
#include "statistics/bivariate_inputs.h"
#include "statistics/impact_file.h"
#include "statistics/run_folder.h"
#include "statistics/run_analysis.h"
#include "statistics/statistic_mode.h"
#include "statistics/vesk_main_window.h"
#include "sweep/run_files.h"
#include "sweep/sweep_state.h"
#include "tools/sweep_bench/bench_accuracy.h"
#include "tools/sweep_bench/bench_main.h"
#include "tools/sweep_bench/bench_ui.h"
#include "tools/sweep_bench/large_impact_file.h"
#include "tools/sweep_bench/peak_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: sweep-bench stat FILE RANGE ANGLE MODE [--biv XNAME YNAME] [--percent P] [--critmax V] [--smooth]\n"
    "       sweep-bench make-impact FILE [RECORDS]\n";

int usage(const std::string& why) {
  std::cerr << "sweep-bench: " << why << '\n' << kUsage << sweep_bench::kAccuracyUsage;
  return 2;
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::optional<int> whole_number(const std::string& text) {
  const std::optional<double> v = platform::parse_number(text);
  if (!v || *v != static_cast<double>(static_cast<long long>(*v))) return std::nullopt;
  return static_cast<int>(*v);
}

struct StatOptions {
  std::string file, range, angle;
  int mode = 0;
  bool biv = false;
  std::string x, y;
  std::string percent = "50";
  std::optional<std::string> critmax;
  bool smooth = false;  // --smooth: the smoothing after the statistics file (SWP_S1.<ext>)
};

std::optional<StatOptions> parse_stat(const std::vector<std::string>& args, std::string& why) {
  if (args.size() < 5) {
    why = "stat needs FILE RANGE ANGLE MODE";
    return std::nullopt;
  }
  StatOptions o;
  o.file = args[1];
  o.range = args[2];
  o.angle = args[3];
  const std::optional<int> mode = whole_number(args[4]);
  if (!mode || *mode < 1 || *mode > 8) {
    why = "MODE must be 1 to 8";
    return std::nullopt;
  }
  o.mode = *mode;
  for (std::size_t i = 5; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::size_t left = args.size() - i - 1;
    if (a == "--biv" && left >= 2) {
      o.biv = true;
      o.x = args[++i];
      o.y = args[++i];
    } else if (a == "--percent" && left >= 1) {
      o.percent = args[++i];
    } else if (a == "--smooth") {
      o.smooth = true;
    } else if (a == "--critmax" && left >= 1) {
      o.critmax = args[++i];
    } else {
      why = "unknown or incomplete option " + a;
      return std::nullopt;
    }
  }
  const std::optional<double> percent = platform::parse_number(o.percent);
  if (!percent || *percent < 0 || *percent > 100) {
    why = "--percent must be a number from 0 to 100";
    return std::nullopt;
  }
  if (o.mode == statistics::kBivariateMode && !o.biv) {
    why = "MODE 8 needs --biv XNAME YNAME";
    return std::nullopt;
  }
  return o;
}

int run_stat(const StatOptions& o, const sweep_bench::FileTableHook& hook) {
  if (!platform::names::file_exists(o.file)) return usage("no such impact file: " + o.file);
  sweep::SweepState state;
  platform::FileTable files;
  if (hook) hook(files);
  sweep_bench::BenchUi ui(o.critmax.has_value(), o.critmax);
  std::unique_ptr<platform::FolderLock> folder;
  if (!statistics::ClaimRunFolder(folder, ui)) return 1;
  platform::stop_signals::install();
  const platform::Runtime rt{ui, files};
  statistics::frmVESKMain settings_window(state, rt);
  // Window 2's bivariate frame and its CEP percent, as its Continue leaves them.
  const statistics::PlainBivariateInputs window2(o.biv ? 1 : 0, o.x, o.y);

  const Clock::time_point start = Clock::now();
  double opened = 0;
  std::uint64_t begun = 0;  // what the run writes is told by the file table, never by what is there
  const std::optional<int> ended = platform::run_guarded([&] {
    state.SweepFileName = o.file;
    statistics::OpenImpactFile(settings_window, o.file);
    opened = seconds_since(start);
    sweep::RunRoad road{sweep::stage::kStatistics, o.mode};
    if (o.smooth) road.stages |= sweep::stage::kSmoothing;
    sweep::BeginRun(rt, settings_window.InputTrajFile(), o.file, road);
    settings_window.lblSWEEPFilename.Caption = o.file;
    settings_window.lblRange.Caption = o.range;
    settings_window.lblAngle.Caption = o.angle;
    settings_window.txtCEPPercent.Text = o.percent;
    if (o.mode < statistics::kBivariateMode) settings_window.optStatAnalysis(o.mode).SetValue(true);
    if (o.biv) state.CepPercent = statistics::CepPercentFromText(o.percent);
    state.SmoothingFlag = o.smooth;
    state.SmoothingMode = o.smooth ? 1 : 0;
    begun = files.changes();
    statistics::RunAnalysis(settings_window, window2, sweep_bench::AccuracyPasses());
  });
  const double elapsed = seconds_since(start);

  std::printf("impact file %s opened in %.3f s\n", o.file.c_str(), opened);
  if (ui.boxes_shown() > 0) std::printf("%d message boxes\n", ui.boxes_shown());
  int status = 0;
  if (const std::optional<int> stopped = sweep_bench::StoppedRunStatus(ended.has_value())) {
    status = *stopped;
  } else if (state.InputsValid && files.wrote_since(state.StatFileName, begun)) {
    std::printf("wrote %s: %d ranges, %d angles\n", state.StatFileName.c_str(), state.RangeCount, state.AngleCount);
    const std::string smoothed = state.SmoothBaseName + "." + state.StatExtension;
    if (o.smooth && files.wrote_since(smoothed, begun)) std::printf("wrote %s\n", smoothed.c_str());
  } else {
    std::printf("no statistics file written\n");
    status = 1;
  }
  sweep_bench::PrintMeasure(elapsed);
  return status;
}

int run_make_impact(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 3) return usage("make-impact needs FILE [RECORDS]");
  std::int64_t records = 1000000;
  if (args.size() == 3) {
    const std::optional<int> n = whole_number(args[2]);
    if (!n || *n < 1) return usage("RECORDS must be a whole number of 1 or more");
    records = *n;
  }
  platform::FileTable files;
  sweep_bench::BenchUi ui(false, std::nullopt);
  const Clock::time_point start = Clock::now();
  const std::int64_t written = sweep_bench::WriteLargeImpactFile({ui, files}, args[1], records);
  std::printf("wrote %s: %lld records, %d aim points\n", args[1].c_str(), static_cast<long long>(written),
              sweep_bench::kAimPointsOfTheLargeFile);
  sweep_bench::PrintMeasure(seconds_since(start));
  return ui.boxes_shown() == 0 ? 0 : 1;
}

}  // namespace

namespace {

int run_command(const std::vector<std::string>& args, const sweep_bench::FileTableHook& hook) {
  if (args.empty()) return usage("no command");
  if (args[0] == "stat") {
    std::string why;
    const std::optional<StatOptions> options = parse_stat(args, why);
    return options ? run_stat(*options, hook) : usage(why);
  }
  if (args[0] == "make-impact") return run_make_impact(args);
  if (args[0] == "vesk") return sweep_bench::RunVesk(args, hook);
  if (args[0] == "da") return sweep_bench::RunDeliveryAccuracy(args, hook);
  return usage("unknown command " + args[0]);
}

}  // namespace

int sweep_bench::BenchMain(const std::vector<std::string>& args, const FileTableHook& hook) {
  try {
    return run_command(args, hook);
  } catch (const platform::AmbiguousName& e) {
    // A name of several case variants, none exact: its box, as sweep shows it.
    BenchUi ui(false, std::nullopt);
    platform::show_ambiguous_name(ui, e);
    return 1;
  }
}
