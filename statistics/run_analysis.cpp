#include "statistics/run_analysis.h"

#include <cstdint>
#include <optional>
#include <string>

#include "accuracy/smoothing.h"
#include "accuracy/vesk_asc_file.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/run_error.h"
#include "platform/stop_signals.h"
#include "platform/ui_service.h"
#include "statistics/input_validation.h"
#include "statistics/statistic_mode.h"
#include "statistics/statistics_writers.h"
#include "statistics/tle_file.h"
#include "statistics/trapped_error.h"
#include "statistics/vesk_main_window.h"

namespace statistics {

namespace {

// The suite's own passes (the overloads on sweep's state).
using PassOnState = void (*)(accuracy::RunState&, platform::ProgressSink&, platform::Runtime);
const PassOnState kSmoothStatFile = accuracy::SmoothStatFile;
const PassOnState kWriteVeskAscFile = accuracy::WriteVeskAscFile;

// The installed pass, else the suite's own (none for `fallback` null).
void run_pass(const AnalysisPass& pass, const AnalysisPass& fallback, const char* name, frmVESKMain& f) {
  const AnalysisPass& chosen = pass ? pass : fallback;
  if (!chosen) {
    throw platform::RunError(platform::err::kInvalidCall, std::string("The ") + name + " is not installed");
  }
  chosen(f.state(), f, f.rt());
}

// The smoothing of the statistics file that the statistics pass wrote
// (`written`: its state as the pass left it; nothing when it wrote none). A
// stop in it leaves the smoothed file that was there before (the new one
// reaches its name only whole); the new statistics file then goes, unless
// changed since, so that no smoothed file stands beside a statistics file
// it was not made from.
void smooth(frmVESKMain& f, const AnalysisPasses& passes, const std::optional<platform::names::FileState>& written) {
  const accuracy::RunState& s = f.state();
  const platform::FileTable& files = f.rt().files;
  const std::uint64_t begun = files.changes();
  const auto unpaired = [&] {
    if (platform::stop_signals::requested() == 0 || !written) return;
    const std::string smoothed = s.SmoothBaseName + "." + s.StatExtension;
    if (!platform::names::file_exists(smoothed) || files.wrote_since(smoothed, begun)) return;
    if (platform::names::file_state(s.StatFileName) == written) platform::names::remove_file(s.StatFileName);
  };
  try {
    run_pass(passes.SmoothStatFile, kSmoothStatFile, "smoothing", f);
  } catch (...) {
    unpaired();
    throw;
  }
  unpaired();
}

void run_steps(frmVESKMain& f, const BivariateInputs& window2, const AnalysisPasses& passes) {
  accuracy::RunState& s = f.state();
  const platform::Runtime rt = f.rt();
  rt.files.close_all();
  s.TargetAtOrigin = true;
  s.ScelPresent = false;
  s.InputsValid = true;
  s.RangeAcronym = f.lblRange.Caption;
  s.AngleAcronym = f.lblAngle.Caption;

  ValidateInputs(f, window2, s.InputsValid);
  if (!s.TconMode) {
    if (const std::string extension = StatExtensionOf(s.StatisticIndex); !extension.empty()) {
      s.StatFileName = StatFileNameOf(s.StatisticIndex);
      s.StatExtension = extension;
    }
  }
  if (!s.InputsValid) return;

  if (!s.TconMode) {
    const std::uint64_t begun = rt.files.changes();
    RunStatistic(s, window2, f, rt);
    if (s.SmoothingFlag) {
      s.IndexFileName = "INDEX41.DAT";
      s.HoleFileName = "HOLE.LIS";
      s.SmoothBaseName = "SWP_S1";
      smooth(f, passes,
             rt.files.wrote_since(s.StatFileName, begun) ? platform::names::file_state(s.StatFileName) : std::nullopt);
    }
    return;
  }

  if (s.TleFlag) ReadTleFile(s, rt.files);
  s.XTraceAcronym = f.lblXTrace.Caption;
  s.YTraceAcronym = f.lblYTrace.Caption;
  if (s.DAFlag) {
    run_pass(passes.CollectDeliveryAccuracy, nullptr, "delivery-accuracy pass", f);
  } else {
    run_pass(passes.WriteVeskAscFile, kWriteVeskAscFile, "trace-statistics pass", f);
  }
}

}  // namespace

void RunAnalysis(frmVESKMain& f, const BivariateInputs& window2, const AnalysisPasses& passes) {
  const std::optional<TrappedError> error = TrapRunError([&] { run_steps(f, window2, passes); });
  if (!error) return;
  const platform::Runtime rt = f.rt();
  rt.files.close_all();
  if (error->reported) return;
  rt.ui.beep();
  rt.ui.message_box(error->description, platform::mb::kOkOnly | platform::mb::kExclamation, "");
}

}  // namespace statistics
