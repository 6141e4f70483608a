// SmoothStatFile: the smoothing of a statistics file (SWEEP.<ext>, one record
// per aim point, in grid order) over the aim-point grid into SWP_S1.<ext>,
// a data file with the same title and columns.
//
// Steps (each in its own file):
//   smoothing_grid.h    the grid: sorted ranges, their spacing, whether the
//                       angle rows close a turn, record numbers, neighbours
//   grid_index_file.h   INDEX41.DAT (one fixed-size record per grid point,
//                       holes marked), HOLE.LIS, the dump SM_INTRM.DAT
//   hole_filling.h      holes filled from complete 2 x 2 patches
//   smoothing_pass.h    SWP_S1.<ext>: boundary points and points next to a
//                       hole copied, the others the 3 x 3 average (with the
//                       range neighbours rebuilt at the smallest spacing when
//                       the ranges are uneven); the trace SM_DEBUG.DAT
// The working files are deleted at the end; the statistics file and
// SWP_S1.<ext> stay. So the working files written as text (HOLE.LIS,
// SM_INTRM.DAT, SM_DEBUG.DAT) are written whole but not synced
// (platform::OpenMode::Scratch): only SWP_S1.<ext> waits on the disk.
//
// Every range column of the grid is smoothed and written, the index records
// are sized by the number of variables, and record numbers are 32-bit, so
// no grid of a real sweep is too large. SWEEP.BIV is read with its range and angle in
// columns 1 and 2 (its own layout), every other statistics file at the
// impact file's RangePos and AnglePos.
//
// Progress: the please-wait text "   Please Wait - Smoothing Data   ".
//
// SmoothingMode other than 1: the box "This chksmoothing Option Not
// Available at This Time" (title "chksmoothing Option Availability") and
// nothing is smoothed.
//
// Failures: all files are closed (SWP_S1.<ext> never reaches its name
// unfinished: the one there before stays whole), the working files are
// deleted, the default
// pointer, a beep and an exclamation box, then the program ends with exit
// code 1 (platform::ProgramEnd). A failed write of SWP_S1.<ext> (a full
// disk, at its last flush too) is told by the data-file member's own box
// and ends the same way without a second one. The box names the step and
// says what went wrong:
//   "Error Opening the Statistical File" / "File Open Error"
//   "Error Opening Indexed File" / "Open Error"
//   "Error Writing to Indexed File" / "Write Error"
//   "Error Reading HOLE.LIS File" / "File Read Error"
//   "Error Reading Indexed File" + CR + the index file's name / "File Read Error"
//   "Error Smoothing the Statistical File" / "Smoothing Error" (the grid
//   analysis and the smoothing pass)
// each followed by a carriage return and the description of the failure.
// A record of the statistics file that the reader refuses (a value beyond
// a single, such as a variance past 3.4e38) is a failure of its opening
// step, after the reader's own box: no value is smoothed as the 0 the
// reader would leave, and no SWP_S1.<ext> is written.
// A working file that cannot be written (a full disk) leads the box with
// the cause and the file, "Error # 61 Disk full" CR its path, the step's
// message after them (write_failure.h); writing the dump SM_INTRM.DAT is
// the step "Error Writing SM_INTRM.DAT" / "File Write Error".
#pragma once

#include <array>
#include <string>

#include "platform/progress_sink.h"
#include "platform/runtime.h"

namespace accuracy {

struct RunState;

// The file names of one smoothing run (plain names resolve in the current
// directory).
struct SmoothingFiles {
  std::string StatFileName;    // the statistics file, e.g. "SWEEP.MEA"
  std::string StatExtension;   // its three letters, e.g. "MEA"
  std::string IndexFileName = "INDEX41.DAT";
  std::string HoleFileName = "HOLE.LIS";
  std::string SmoothBaseName = "SWP_S1";
  std::string IntermediateFileName = "SM_INTRM.DAT";
  std::string DebugFileName = "SM_DEBUG.DAT";

  // SmoothBaseName & "." & StatExtension.
  std::string SmoothFileName() const { return SmoothBaseName + "." + StatExtension; }
  // The working files, deleted at the end of the smoothing.
  std::array<std::string, 4> WorkingFileNames() const {
    return {IndexFileName, HoleFileName, IntermediateFileName, DebugFileName};
  }
};

// Reads of sweep's state the aim-point grid (RangeTable, RangeCount,
// FirstAngle, LastAngle, AngleStep, AngleCount, as the statistics writers
// left it), RangePos, AnglePos, AngleDegrees, PolarFlag and SmoothingMode;
// reads the statistics file through its InputTrajFile and writes
// SWP_S1.<ext> through its OutputTrajFile. RangeTable(1..RangeCount) is
// left sorted in ascending order.
void SmoothStatFile(RunState& state, const SmoothingFiles& files, platform::ProgressSink& progress,
                    platform::Runtime rt);

// The same with the names the run dispatcher set in the state: StatFileName,
// StatExtension, IndexFileName, HoleFileName and SmoothBaseName.
void SmoothStatFile(RunState& state, platform::ProgressSink& progress, platform::Runtime rt);

}  // namespace accuracy
