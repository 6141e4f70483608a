// RunAnalysis: the one entry of a run of sweep's statistical mode, called by
// the Monte-Carlo run driver (and the settings window's Run command) after
// the impact file has been opened with OpenImpactFile.
//
//  1. every file closed; TargetAtOrigin true, ScelPresent false,
//     InputsValid true; RangeAcronym and AngleAcronym from the settings
//     window's lblRange and lblAngle
//  2. ValidateInputs (input_validation.h)
//  3. statistic mode: StatFileName and StatExtension from StatisticIndex
//     ("SWEEP.MEA"/"MEA" ... "SWEEP.BIV"/"BIV"; another value leaves them),
//     whether or not the validation passed
//  4. refused: nothing more (the validation's box was the report)
//  5. statistic mode: RunStatistic (statistics_writers.h); with
//     SmoothingFlag, IndexFileName "INDEX41.DAT", HoleFileName "HOLE.LIS",
//     SmoothBaseName "SWP_S1", then the smoothing (accuracy/smoothing.h).
//     A stop signal (platform/stop_signals.h) in the smoothing, which
//     leaves an earlier SWP_S1.<ext> where it was, takes the statistics
//     file just written with it, while it is as the pass left it: no
//     smoothed file stays beside a statistics file it was not made from
//     TCON mode: with TleFlag the TLE file (tle_file.h); XTraceAcronym and
//     YTraceAcronym from lblXTrace and lblYTrace; then the delivery-accuracy
//     pass when DAFlag, else the trace-statistics pass (VESK.ASC)
//
// The branch follows TconMode as it stands at the call. A run-time error in
// these steps (a CEP text that is not a number, a TLE file that cannot be
// read, a pass not installed ...) closes every file, beeps and shows an
// exclamation box with no title whose text is the error's description (no
// box for a failed write that a data-file member reported in its own); the
// call then returns normally, with files already written left as they are.
// The caller cannot tell a refused or failed run from a finished one. A pass
// that ends the program (platform::ProgramEnd) passes through.
#pragma once

#include <functional>

#include "accuracy/run_state.h"
#include "platform/progress_sink.h"
#include "platform/runtime.h"

namespace statistics {

class frmVESKMain;
class BivariateInputs;

// A pass of the accuracy statistics, run on the program's state.
using AnalysisPass = std::function<void(accuracy::RunState&, platform::ProgressSink&, platform::Runtime)>;

// The passes RunAnalysis calls besides the statistics writers. Empty ones
// are the suite's own: accuracy::SmoothStatFile and accuracy::WriteVeskAscFile.
// The delivery-accuracy pass needs the outside accuracy routine, so the
// program installs it (accuracy::CollectDeliveryAccuracy with that routine);
// when it is missing, a delivery-accuracy run fails with a run-time error.
struct AnalysisPasses {
  AnalysisPass SmoothStatFile;
  AnalysisPass CollectDeliveryAccuracy;
  AnalysisPass WriteVeskAscFile;
};

// The form is the settings window (its labels and options, the state, the
// runtime, the please-wait panel); window 2's bivariate box comes through
// `window2`.
void RunAnalysis(frmVESKMain& form, const BivariateInputs& window2, const AnalysisPasses& passes);

}  // namespace statistics
