#include "tools/sweep_bench/bench_accuracy.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/stop_signals.h"
#include "statistics/bivariate_inputs.h"
#include "statistics/impact_file.h"
#include "statistics/run_folder.h"
#include "statistics/vesk_main_window.h"
#include "sweep/accuracy_passes.h"
#include "sweep/run_files.h"
#include "sweep/sweep_state.h"
#include "tools/sweep_bench/bench_ui.h"
#include "tools/sweep_bench/peak_memory.h"

namespace sweep_bench {
namespace {

using Clock = std::chrono::steady_clock;

int usage(const std::string& why) {
  std::cerr << "sweep-bench: " << why << '\n' << kAccuracyUsage;
  return 2;
}

// The command line: positional arguments, switches and valued options.
struct CommandLine {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;
  std::map<std::string, bool> switches;
};

std::optional<CommandLine> parse(const std::vector<std::string>& args, std::size_t positionals,
                                 const std::vector<std::string>& switches, const std::vector<std::string>& valued,
                                 std::string& why) {
  CommandLine c;
  for (const std::string& s : switches) c.switches[s] = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      c.positional.push_back(a);
    } else if (c.switches.count(a)) {
      c.switches[a] = true;
    } else if (std::find(valued.begin(), valued.end(), a) != valued.end() && i + 1 < args.size()) {
      c.values[a] = args[++i];
    } else {
      why = "unknown or incomplete option " + a;
      return std::nullopt;
    }
  }
  if (c.positional.size() != positionals) {
    why = args[0] + " needs " + std::to_string(positionals) + " names before its options";
    return std::nullopt;
  }
  return c;
}

// A number option within [low, high]; why is set when it is not.
std::optional<double> number_option(const CommandLine& c, const std::string& name, double low, double high,
                                    std::string& why) {
  const auto found = c.values.find(name);
  const std::optional<double> v = found == c.values.end() ? std::nullopt : platform::parse_number(found->second);
  if (!v || *v < low || *v > high) {
    why = name + " must be a number from " + platform::general_number(low, platform::Precision::Double) + " to " +
          platform::general_number(high, platform::Precision::Double);
    return std::nullopt;
  }
  return v;
}

// What window 2's run driver sets before a trace run: the impact file, the
// range and angle, TCON mode with the two traces, the TLE file.
struct TraceRun {
  std::string file, range, angle, x, y, tle;
  bool degrees = false;
};

// Runs the statistical mode in TCON mode on the stages of `road` after
// `prepare` set the state; prints the files written and the measure.
// Returns the exit status.
template <class Prepare>
int run_trace(const TraceRun& t, bool answerYes, const sweep::RunRoad& road, const std::vector<std::string>& outputs,
              const FileTableHook& hook, Prepare prepare) {
  if (!platform::names::file_exists(t.file)) return usage("no such impact file: " + t.file);
  sweep::SweepState state;
  platform::FileTable files;
  if (hook) hook(files);
  BenchUi ui(answerYes, std::nullopt);
  std::unique_ptr<platform::FolderLock> folder;
  if (!statistics::ClaimRunFolder(folder, ui)) return 1;
  platform::stop_signals::install();
  const platform::Runtime rt{ui, files};
  statistics::frmVESKMain window(state, rt);

  const Clock::time_point start = Clock::now();
  // What the run writes is told by the file table: an earlier run's files
  // stay until the new ones replace them, and never count as written.
  std::uint64_t begun = 0;
  const std::optional<int> ended = platform::run_guarded([&] {
    state.SweepFileName = t.file;
    statistics::OpenImpactFile(window, t.file);
    sweep::RunRoad reading = road;
    if (!t.tle.empty()) reading.reads.push_back(t.tle);
    sweep::BeginRun(rt, window.InputTrajFile(), t.file, reading);
    begun = files.changes();
    window.lblSWEEPFilename.Caption = t.file;
    window.lblRange.Caption = t.range;
    window.lblAngle.Caption = t.angle;
    state.AngleDegrees = t.degrees ? 1 : 0;
    window.chkTCONInput.SetValue(1);
    statistics::ToggleTconInput(window);
    window.lblXTrace.Caption = t.x;
    window.lblYTrace.Caption = t.y;
    state.TleFlag = !t.tle.empty();
    window.lblTLEFilename.Caption = t.tle;
    prepare(state);
    statistics::RunAnalysis(window, statistics::PlainBivariateInputs(), AccuracyPasses());
  });
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  if (ui.boxes_shown() > 0) std::printf("%d message boxes\n", ui.boxes_shown());
  int status = 0;
  for (const std::string& name : outputs) {
    if (files.wrote_since(name, begun)) std::printf("wrote %s\n", name.c_str());
  }
  if (const std::optional<int> stopped = StoppedRunStatus(ended.has_value())) {
    status = *stopped;
  } else if (!files.wrote_since(outputs.front(), begun)) {
    std::printf("no %s written\n", outputs.front().c_str());
    status = 1;
  }
  PrintMeasure(elapsed);
  return status;
}

}  // namespace

statistics::AnalysisPasses AccuracyPasses() { return sweep::AccuracyPasses(); }

int RunVesk(const std::vector<std::string>& args, const FileTableHook& hook) {
  std::string why;
  const std::optional<CommandLine> c = parse(args, 5, {"--degrees"}, {"--tle"}, why);
  if (!c) return usage(why);
  const auto& p = c->positional;
  const TraceRun t{
      p[0], p[1], p[2], p[3], p[4], c->values.count("--tle") ? c->values.at("--tle") : "", c->switches.at("--degrees")};
  return run_trace(t, false, {sweep::stage::kTraceStatistics}, {"VESK.ASC"}, hook, [](sweep::SweepState&) {});
}

int RunDeliveryAccuracy(const std::vector<std::string>& args, const FileTableHook& hook) {
  std::string why;
  const std::optional<CommandLine> c =
      parse(args, 8, {"--degrees", "--azimuth-degrees", "--dive-degrees", "--metric", "--impacts", "--ignore-rejected"},
            {"--radius", "--granularity", "--pcce", "--pcee", "--gesigma", "--tle"}, why);
  if (!c) return usage(why);
  // The checks of window 2's Continue.
  const auto radius = number_option(*c, "--radius", 0, 1e30, why);
  const auto granularity = radius ? number_option(*c, "--granularity", 0, 1, why) : std::nullopt;
  const auto pcce = granularity ? number_option(*c, "--pcce", 0, 100, why) : std::nullopt;
  const auto pcee = pcce ? number_option(*c, "--pcee", 0, 100, why) : std::nullopt;
  const auto geSigma = pcee ? number_option(*c, "--gesigma", -1e30, 1e30, why) : std::nullopt;
  if (!geSigma) return usage(why);

  const auto& p = c->positional;
  const TraceRun t{
      p[0], p[1], p[2], p[3], p[4], c->values.count("--tle") ? c->values.at("--tle") : "", c->switches.at("--degrees")};
  std::vector<std::string> outputs = {"DA.ASC", "VESK.ASC"};
  sweep::RunRoad road{sweep::stage::kDeliveryAccuracy};
  if (c->switches.at("--impacts")) {
    outputs.insert(outputs.end(), {"DHIMP.ASC", "NMIMP.ASC", "GEIMP.ASC"});
    road.stages |= sweep::stage::kImpactLists;
  }
  return run_trace(t, c->switches.at("--ignore-rejected"), road, outputs, hook, [&](sweep::SweepState& s) {
    s.DAFlag = true;
    s.DAImpactFlag = c->switches.at("--impacts");
    s.TargetRadius = static_cast<float>(*radius);
    s.Granularity = static_cast<float>(*granularity);
    s.CircularErrorFraction = static_cast<float>(*pcce) / 100;
    s.EllipticalErrorFraction = static_cast<float>(*pcee) / 100;
    s.GeSigma = static_cast<float>(*geSigma);
    s.SpeedAcronym = p[5];
    s.AzimuthAcronym = p[6];
    s.DiveAcronym = p[7];
    s.AzimuthDegrees = c->switches.at("--azimuth-degrees") ? 1 : 0;
    s.DiveDegrees = c->switches.at("--dive-degrees") ? 1 : 0;
    s.MetricUnits = c->switches.at("--metric") ? 1 : 0;
  });
}

}  // namespace sweep_bench
