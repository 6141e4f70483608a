#include "statistics/run_analysis.h"

#include <optional>
#include <string>

#include "accuracy/smoothing.h"
#include "accuracy/vesk_asc_file.h"
#include "platform/file_table.h"
#include "platform/run_error.h"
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
    RunStatistic(s, window2, f, rt);
    if (s.SmoothingFlag) {
      s.IndexFileName = "INDEX41.DAT";
      s.HoleFileName = "HOLE.LIS";
      s.SmoothBaseName = "SWP_S1";
      run_pass(passes.SmoothStatFile, kSmoothStatFile, "smoothing", f);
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
