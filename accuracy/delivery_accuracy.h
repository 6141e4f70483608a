// CollectDeliveryAccuracy: the delivery-accuracy pass. Reads the impact file,
// groups its records into aim points (consecutive records whose range and
// angle both equal those of the aim point's first record exactly; the last
// record of the file is compared like any other), hands each aim point's
// impacts to ComputeAimPointAccuracy (aim_point_accuracy.h), which calls the
// outside accuracy routine, and writes
//
//   TEMP_DA.ASC   one row of 20 values per accepted aim point (during the
//                 pass only; deleted at its end)
//   DA.ASC        the table made of those rows (da_table.h), once the last
//                 aim point is done
//   VESK.ASC      a data file of seven columns for the ellipse program: range
//                 name, angle name, X & "M", X & "S", Y & "M", Y & "S",
//                 "RHOXY" (the input's names at full length), the input's
//                 title, then one record per accepted aim point: its three
//                 TCON lines (range, angle, mean X / SD X, mean Y, SD Y /
//                 correlation) of the near misses' misses from the aim
//                 point, so that the ellipse program draws each aim point's
//                 near-miss ellipse at the aim point moved by its bias
//   DHIMP.ASC, NMIMP.ASC, GEIMP.ASC
//                 with DAImpactFlag only: the direct hits, near misses and
//                 gross errors of every accepted aim point, as misses from
//                 the aim point; a list that got no point is deleted at the
//                 end
//
// Progress: the please-wait text " Please Wait - Generating DA.ASC File   ",
// and "Aim Point Number: k" in both count panels; all cleared at the end.
//
// Failures take one path: the please-wait and count panels of the settings
// window are cleared, all files are closed (a file the pass was still
// writing never reaches its name, and the one there before stays whole; a
// file it had closed whole stays), TEMP_DA.ASC is deleted when the pass
// wrote it, a beep, an exclamation box titled
// "Error Reading Input File" whose text says what went wrong, the default
// pointer, then the program ends with exit code 1 (platform::ProgramEnd).
// A failed write of VESK.ASC that the data-file member reported in its own
// box takes the same path without a second box; another file of the pass
// that could not be written (platform::WriteError: a full disk, at the last
// flush too, or a file that cannot be opened for writing) has the box of
// write_failure.h, naming the cause and the file, in place of the
// exclamation box. Failures that take it:
//   - the input file does not exist; a trace, speed, azimuth or dive variable
//     that is not in it; a range or angle position outside its columns;
//   - a file without any record (no aim point);
//   - an aim point of more than 1000 trajectories; more than 32767 aim points;
//   - a No to "Ignore Aimpoint and Continue?" for an aim point that the
//     routine rejects (fewer than two near misses): the run stops there;
//   - a result of the routine outside its contract (counts outside 0..n,
//     index-list entries outside 1..n, an accepted aim point with fewer than
//     two near misses);
//   - a file of the pass that cannot be created or written whole;
//   - a value of an aim point's row that DA.ASC cannot hold, such as a mean
//     azimuth or dive of radians whose degrees pass the single range, or an
//     infinity or a NaN among the routine's results (platform::ResultError):
//     the box "Overflow in DA.ASC" names the value, the column and the aim
//     point in place of "Error Reading Input File";
//   - any other run-time error (platform::RunError) of the pass, of the
//     routine or of the writing of DA.ASC.
// Errors that a data-file member reports in its own box do not stop the pass.
#pragma once

#include <array>
#include <string>

#include "accuracy/target_offset.h"
#include "accuracy/velkor_contract.h"
#include "platform/progress_sink.h"
#include "platform/runtime.h"

namespace datafiles {
class clsInputTorvaTrajFile;
}
namespace accuracy {

struct RunState;

// What the pass reads of sweep's state.
struct DeliveryAccuracySettings {
  std::string SweepFileName;       // the impact file
  int RangePos = 0, AnglePos = 0;  // columns of range and angle (X and Y when not polar), 1..N
  std::string XTraceAcronym, YTraceAcronym;
  std::string SpeedAcronym, AzimuthAcronym, DiveAcronym;  // the impact conditions
  bool DAImpactFlag = false;       // write the impact lists
  float TargetRadius = 0;          // length unit of the impacts, >= 0
  float Granularity = 0;           // 0..1, handed to the routine
  float CircularErrorFraction = 0;   // 0..1 (percent / 100)
  float EllipticalErrorFraction = 0; // 0..1
  float GeSigma = 0;               // <= 0: no gross-error screening
  int AngleDegrees = 0;            // 1 the angle variable is in degrees, 0 radians
  int AzimuthDegrees = 0;          // 1 the azimuth variable is in degrees, 0 radians
  int DiveDegrees = 0;             // 1 the dive variable is in degrees, 0 radians
  int MetricUnits = 1;             // 1 metres, 0 feet (column titles of DA.ASC)
  bool PolarFlag = true;           // range/angle layout; false: X/Y
  bool TleFlag = false;            // add the target location errors
  std::array<double, 9> TleValues{};  // the TLE file's nine values, in file order
};

// The files of the pass, all in the current directory unless a name has a folder.
struct DeliveryAccuracyFiles {
  std::string Rows = "TEMP_DA.ASC";
  std::string Table = "DA.ASC";
  std::string Vesk = "VESK.ASC";  // also the TCON line file
  std::string DirectHits = "DHIMP.ASC";
  std::string NearMisses = "NMIMP.ASC";
  std::string GrossErrors = "GEIMP.ASC";
};

// Reads settings.SweepFileName through `input`, writes VESK.ASC's header
// through `output` (both closed at the end) and calls `routine` once per
// aim point. The target offset is read from the first record into `offset`
// as in the trace-statistics pass.
void CollectDeliveryAccuracy(const DeliveryAccuracySettings& settings, const DeliveryAccuracyFiles& files,
                             datafiles::clsInputTorvaTrajFile& input, datafiles::clsInputTorvaTrajFile& output,
                             TargetOffset& offset, const outside::AccuracyRoutine& routine,
                             platform::ProgressSink& progress, platform::Runtime rt);

// The same on sweep's state: the settings from it, its InputTrajFile and
// OutputTrajFile (made on first use), and the target offset left in it.
// Sweep passes outside::VELKOR as the routine.
void CollectDeliveryAccuracy(RunState& state, const outside::AccuracyRoutine& routine,
                             platform::ProgressSink& progress, platform::Runtime rt,
                             const DeliveryAccuracyFiles& files = {});

}  // namespace accuracy
