#include "accuracy/smoothing.h"

#include <vector>

#include "accuracy/grid_index_file.h"
#include "accuracy/hole_filling.h"
#include "accuracy/run_state.h"
#include "accuracy/smoothing_failure.h"
#include "accuracy/smoothing_grid.h"
#include "accuracy/smoothing_pass.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/program_end.h"
#include "platform/ui_service.h"

namespace accuracy {
namespace {

const char* const kPleaseWait = "   Please Wait - Smoothing Data   ";
const char* const kNotAvailable = "This chksmoothing Option Not Available at This Time";
const char* const kNotAvailableTitle = "chksmoothing Option Availability";

// The ranges RangeTable(1..RangeCount) of the state.
std::vector<double> grid_ranges(const RunState& state) {
  if (state.RangeCount < 1 || static_cast<int>(state.RangeTable.size()) < state.RangeCount + 1) {
    throw platform::RunError(platform::err::kSubscript,
                             "The aim-point grid holds " + std::to_string(state.RangeCount) +
                                 " ranges, but its range table has room for " +
                                 std::to_string(std::max<int>(0, static_cast<int>(state.RangeTable.size()) - 1)) +
                                 ".");
  }
  return {state.RangeTable.begin() + 1, state.RangeTable.begin() + 1 + state.RangeCount};
}

// RunSmoothing: grid analysis, the statistics file indexed, holes filled,
// the smoothed file, the dump and the smoothing pass, then the working
// files deleted.
void run_smoothing(RunState& state, const SmoothingFiles& names, platform::Runtime rt) {
  const SmoothingKernel kernel = UniformKernel();
  SmoothingGrid grid;
  RunSmoothingStep(kSmoothingMessage, kSmoothingTitle, [&] {
    grid = SmoothingGrid::Analyse(grid_ranges(state), state.FirstAngle, state.LastAngle, state.AngleStep,
                                  state.AngleCount, state.AngleDegrees, state.PolarFlag);
    std::copy(grid.SortedRanges().begin(), grid.SortedRanges().end(), state.RangeTable.begin() + 1);
  });

  // SWEEP.BIV has its own layout: range and angle in columns 1 and 2.
  GridColumns columns{state.RangePos, state.AnglePos};
  if (platform::iequals(names.StatExtension, "BIV")) columns = {1, 2};

  // OpenStatFile.
  datafiles::clsInputTorvaTrajFile& stat = state.input_file(rt);
  int n = 0;
  RunSmoothingStep(kStatFileMessage, kStatFileTitle, [&] {
    if (!platform::names::file_exists(names.StatFileName)) {
      throw platform::RunError(platform::err::kFileNotFound,
                               "The statistics file " + names.StatFileName + " does not exist.");
    }
    stat.StatFile(false);  // the writers add no run and group numbers
    stat.OpenFile(names.StatFileName, true);
    stat.StatFile(false);
    n = stat.NumAcros();
    if (columns.rangePos < 1 || columns.rangePos > n || columns.anglePos < 1 || columns.anglePos > n) {
      throw platform::RunError(platform::err::kSubscript,
                               "The range or angle column (" + std::to_string(columns.rangePos) + ", " +
                                   std::to_string(columns.anglePos) + ") is not among the " + std::to_string(n) +
                                   " variables of " + names.StatFileName + ".");
    }
  });
  GridIndexFile index(rt.files, names.IndexFileName, n);
  const std::int64_t recordCount = BuildIndexedFile(grid, stat, columns.rangePos, columns.anglePos, index);
  FillHoles(recordCount, index, grid, columns, rt.files, names.HoleFileName);
  datafiles::clsInputTorvaTrajFile& output = state.output_file(rt);
  RunSmoothingStep(kStatFileMessage, kStatFileTitle,
                   [&] { CreateSmoothedFile(stat, output, names.SmoothFileName(), rt.files); });
  DumpIndexedFile(grid, index, rt.files, names.IntermediateFileName);
  SmoothGrid(kernel, grid, columns, index, output, rt.files, names.DebugFileName);

  // The smoothed file is complete only once closed.
  RunSmoothingStep(kSmoothingMessage, kSmoothingTitle, [&] {
    output.CloseFile();
    output.RequireWritten();
  });
  rt.files.close_all();
  for (const std::string& working : names.WorkingFileNames()) platform::names::remove_own_file(working);
}

}  // namespace

void SmoothStatFile(RunState& state, const SmoothingFiles& files, platform::ProgressSink& progress,
                    platform::Runtime rt) {
  rt.ui.set_busy(true);
  progress.SetPleaseWait(kPleaseWait, true);
  // The smoothed file never reaches its name: the one there stays.
  const auto drop_working_files = [&] {
    rt.files.close_all();
    for (const std::string& working : files.WorkingFileNames()) platform::names::remove_own_file(working);
  };
  try {
    if (state.SmoothingMode == 1) {
      run_smoothing(state, files, rt);
    } else {
      progress.SetPleaseWait(kPleaseWait, false);
      rt.ui.message_box(kNotAvailable, platform::mb::kOkOnly | platform::mb::kExclamation, kNotAvailableTitle);
    }
  } catch (const platform::ProgramEnd&) {
    drop_working_files();  // a stop signal: as on a failure
    throw;
  } catch (const SmoothingFailure& failure) {
    drop_working_files();
    rt.ui.set_busy(false);
    progress.SetPleaseWait(kPleaseWait, false);
    if (!failure.reported) {
      rt.ui.beep();
      rt.ui.message_box(failure.message + "\r" + failure.description,
                        platform::mb::kOkOnly | platform::mb::kExclamation, failure.title);
    }
    platform::end_program(rt.files, 1);
  }
  rt.files.close_all();
  rt.ui.set_busy(false);
  progress.SetPleaseWait(kPleaseWait, false);
}

void SmoothStatFile(RunState& state, platform::ProgressSink& progress, platform::Runtime rt) {
  SmoothingFiles files;
  files.StatFileName = state.StatFileName;
  files.StatExtension = state.StatExtension;
  files.IndexFileName = state.IndexFileName;
  files.HoleFileName = state.HoleFileName;
  files.SmoothBaseName = state.SmoothBaseName;
  SmoothStatFile(state, files, progress, rt);
}

}  // namespace accuracy
