// The statistics writers of sweep's statistical mode: one forward pass over
// the impact file that groups its records into aim points (aim_point_scan.h)
// and writes one record per aim point to the statistics file of the mode:
//
//   mode  file        value of variable k           records read with  error icon
//   1     SWEEP.MEA   mean                          ReadNextRecord     information
//   2     SWEEP.VAR   variance (n - 1)              ReadDataRecord     exclamation
//   3     SWEEP.STD   standard deviation, clamped   ReadDataRecord     exclamation
//   4     SWEEP.MDV   mean deviation (n)            ReadDataRecord     exclamation
//   5     SWEEP.RMS   root mean square (n)          ReadDataRecord     exclamation
//   6     SWEEP.RSS   sqrt(mean^2 + variance)       ReadDataRecord     exclamation
//   7     SWEEP.CEP   sqrt(F variance), clamped     ReadNextRecord     exclamation
//   8     SWEEP.BIV   bivariate CEP (bivariate_file.h)
// (formulas: aim_point_statistics.h). Columns 1..N are the impact file's,
// in its order; the range and angle columns hold the aim point's range and
// angle as read. Modes 1 to 6 add, after column N:
//   bivariate option on:   "CEPT", "CEPD", "BMEAN"  (convergence_columns.h)
//   LCONV in the file:     "NBDTRAJ"  (0 in every record without the option)
// Mode 7 adds nothing, asks nothing and shows no aim-point counter.
//
// On the way each writer leaves the aim-point grid (aim_point_grid.h) and
// the target offset (writer_course.h) in sweep's state. A file whose header
// has no record gives a statistics file with a header and no record.
//
// Failures: every run-time error of the pass (one-record aim points in modes
// 2, 3, 6, 7; a CEP percent of 100 or more, before SWEEP.CEP is created; the
// 501st distinct range; a bivariate variable not in the file ...) takes the
// writer's error path (writer_frame.h) and ends the program. A No to the
// LCONV or CRITMAX question ends it too, before the file is created. Errors
// that a member of the data-file object reports in its own box do not stop
// the pass.
#pragma once

#include <string>
#include <vector>

#include "accuracy/run_state.h"
#include "platform/progress_sink.h"
#include "platform/runtime.h"

namespace statistics {

class BivariateInputs;

// The explicit inputs of a statistics pass.
struct StatisticSettings {
  int StatisticIndex = 0;          // statistic mode 1..8
  std::string SweepFileName;       // the impact file; the error box's text
  int RangePos = 0, AnglePos = 0;  // columns of the range and angle variables, 1..N
  int CepPercent = 0;              // percent of mode 7 and of the bivariate CEP
  bool BivariateOn = false;        // window 2's chkBiVar is 1
  int BivXPos = 0, BivYPos = 0;    // columns of the bivariate pair; 1..N needed when used
  // The mean deviation keeps an aim point's values for its second look at
  // them, up to this many (16 MiB); a larger aim point is read again.
  std::size_t MeanDeviationKeptValues = std::size_t{2} << 20;
};

// The settings as sweep's state and window 2 hold them.
StatisticSettings StatisticSettingsFrom(const accuracy::RunState& state, const BivariateInputs& window2);

// The per-variable results of the last aim point written, indexes 0..N
// (0 unused); each writer fills the arrays of its statistic: StatMean
// always, StatVariance in modes 2, 3, 6, 7, StatStdDev 3, StatMeanDev 4,
// StatRms 5, StatRss 6.
struct StatisticArrays {
  std::vector<double> StatMean, StatMeanDev, StatRms, StatRss, StatStdDev, StatVariance;
};

// What a writer works on: the impact file through state.InputTrajFile (opened
// again on SweepFileName unless it already names it), the statistics file
// through state.OutputTrajFile, the grid and target offset in state.
struct StatisticPass {
  StatisticSettings settings;
  accuracy::RunState& state;
  platform::ProgressSink& progress;
  platform::Runtime rt;
};

// Sizes the result arrays to the impact file's variable count and calls the
// writer of settings.StatisticIndex; any other value writes nothing.
StatisticArrays RunStatistic(const StatisticPass& pass);
// The same with the settings taken from the state and window 2.
StatisticArrays RunStatistic(accuracy::RunState& state, const BivariateInputs& window2, platform::ProgressSink& progress,
                             platform::Runtime rt);

void WriteMeanFile(const StatisticPass& pass, StatisticArrays& arrays);
void WriteVarianceFile(const StatisticPass& pass, StatisticArrays& arrays);
void WriteStdDevFile(const StatisticPass& pass, StatisticArrays& arrays);
void WriteMeanDevFile(const StatisticPass& pass, StatisticArrays& arrays);
void WriteRmsFile(const StatisticPass& pass, StatisticArrays& arrays);
void WriteRssFile(const StatisticPass& pass, StatisticArrays& arrays);
void WriteCepFile(const StatisticPass& pass, StatisticArrays& arrays);

}  // namespace statistics
