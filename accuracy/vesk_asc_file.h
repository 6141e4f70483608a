// WriteVeskAscFile: the trace-statistics pass. Reads the impact file, groups
// its records into aim points (consecutive records whose range and angle
// both equal those of the aim point's first record exactly; the last record
// of the file is compared like any other) and writes one record per aim
// point to VESK.ASC, in the simulation's data-file format, with the columns
//
//   1 range name        the aim point's range, as read
//   2 angle name        the angle negated; in the polar layout with the
//                       angle in radians converted to degrees (x 57.296)
//                       and truncated toward zero
//   3 X & "M"           mean of X
//   4 X & "S"           standard deviation of X (+ TLE value 1)
//   5 Y & "M"           mean of the negated Y values
//   6 Y & "S"           standard deviation of Y (+ TLE value 5)
//   7 "RHOXY"           correlation of X and the negated Y (+ TLE value 2)
//   8 "NPTS"            records of the aim point
//
// every name held in exactly 8 characters (padded with blanks or cut, so a
// trace name of 8 characters or more loses its suffix). Standard deviations
// divide by m - 1; an aim point of one record has standard deviations 0 and
// RHOXY 0. The TLE values are plain sums and limit nothing.
//
// On the way it reads the target offset from the first record: the columns
// "SCEL(" and the next, or "SCEL1" and "SCEL2" (a missing one gives 0).
//
// Failures: a variable that is not in the file, an input file that does not
// exist, a VESK.ASC that cannot be created, or a run-time error
// (platform::RunError, e.g. an aim point of more than 32767 records) take
// one path: the please-wait panel is cleared, all files are closed, VESK.ASC
// is deleted (no cut file passes for a finished one), a beep, an
// exclamation box titled "Error Reading Input File" whose text is the input
// file's path followed by a line that says what went wrong, then the
// program ends with exit code 1 (platform::ProgramEnd). A failed write of
// VESK.ASC (a full disk, at its last flush too) is told by the data-file
// member's own box and takes the same path without a second box. Read
// errors that a data-file member reports in its own box do not stop the
// pass.
#pragma once

#include <array>
#include <string>

#include "accuracy/target_offset.h"
#include "platform/progress_sink.h"
#include "platform/runtime.h"

namespace datafiles {
class clsInputTorvaTrajFile;
}
namespace accuracy {

struct RunState;

struct VeskAscSettings {
  std::string SweepFileName;          // the impact file
  int RangePos = 0, AnglePos = 0;     // columns of range and angle (X and Y when not polar), 1..N
  std::string XTraceAcronym, YTraceAcronym;
  bool TleFlag = false;               // add the target location errors
  std::array<double, 9> TleValues{};  // the TLE file's nine values, in file order
  int AngleDegrees = 0;               // 1 the angle is in degrees, 0 radians
  bool PolarFlag = true;              // range/angle layout; false: X/Y
  std::string OutputName = "VESK.ASC";  // in the current directory
};

// A column name as VESK.ASC holds it: cut or padded with blanks to eight
// characters. Who looks a column up by the input's name looks up this.
std::string VeskAscColumnName(const std::string& name);

// Reads `settings.SweepFileName` through `input`, writes the output through
// `output`; both are closed at the end.
void WriteVeskAscFile(const VeskAscSettings& settings, datafiles::clsInputTorvaTrajFile& input,
                      datafiles::clsInputTorvaTrajFile& output, TargetOffset& offset,
                      platform::ProgressSink& progress, platform::Runtime rt);

// The same on sweep's state: the inputs from it, its InputTrajFile and
// OutputTrajFile (made on first use), and the target offset left in it.
void WriteVeskAscFile(RunState& state, platform::ProgressSink& progress, platform::Runtime rt);

}  // namespace accuracy
