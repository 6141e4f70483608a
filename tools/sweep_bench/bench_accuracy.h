// The accuracy forms of sweep-bench: the trace statistics (VESK.ASC), the
// delivery accuracy (DA.ASC), and the passes the statistics run needs for
// --smooth. Each runs sweep's statistical mode without a window, as window
// 2's run driver does, and writes the same files as sweep in the current
// directory.
//
//   sweep-bench vesk FILE RANGE ANGLE XNAME YNAME [--degrees] [--tle TLEFILE]
//   sweep-bench da FILE RANGE ANGLE XNAME YNAME SPEED AZIMUTH DIVE
//       --radius R --granularity G --pcce P --pcee P --gesigma S
//       [--degrees] [--azimuth-degrees] [--dive-degrees] [--metric]
//       [--impacts] [--tle TLEFILE] [--ignore-rejected]
//
// --degrees: the angle variable is in degrees (else radians); likewise
// --azimuth-degrees and --dive-degrees. --metric: metre titles in DA.ASC
// (else feet). --impacts: the impact lists DHIMP.ASC, NMIMP.ASC, GEIMP.ASC.
// --pcce and --pcee are the circular and elliptical percents (0 to 100).
// --ignore-rejected answers Yes to "Ignore Aimpoint and Continue?" (else
// No, which stops the run). Exit status: 0 done, 1 the run failed or ended
// the program, 2 usage.
#pragma once

#include <string>
#include <vector>

#include "statistics/run_analysis.h"
#include "tools/sweep_bench/bench_main.h"

namespace sweep_bench {

inline constexpr const char* kAccuracyUsage =
    "       sweep-bench vesk FILE RANGE ANGLE XNAME YNAME [--degrees] [--tle TLEFILE]\n"
    "       sweep-bench da FILE RANGE ANGLE XNAME YNAME SPEED AZIMUTH DIVE --radius R --granularity G\n"
    "           --pcce P --pcee P --gesigma S [--degrees] [--azimuth-degrees] [--dive-degrees] [--metric]\n"
    "           [--impacts] [--tle TLEFILE] [--ignore-rejected]\n";

// The smoothing and the delivery-accuracy pass (with our accuracy routine),
// installed as sweep installs them.
statistics::AnalysisPasses AccuracyPasses();

// args[0] is "vesk" or "da". Returns the exit status; a usage error prints
// `why` and kAccuracyUsage to standard error.
// `hook` sees the run's file table before the run (bench_main.h).
int RunVesk(const std::vector<std::string>& args, const FileTableHook& hook = {});
int RunDeliveryAccuracy(const std::vector<std::string>& args, const FileTableHook& hook = {});

}  // namespace sweep_bench
