// The files of a run of sweep (or sweep-bench) in the working directory:
// one list of every name a run may write or delete, with the stages that do
// and the end-of-run clean-ups that delete it. From it:
//   - the refusal of a run that reads a file (its input, a TLE file, an
//     overlay) that is one of the files its road writes or deletes (a case
//     variant, another path or a link to it) or the temporary of one of
//     them, and of an input file that holds no records, before anything is
//     written;
//   - the removal of the temporaries of these names that runs which died
//     in the folder left;
//   - the end-of-run clean-up, which deletes only the files that a step of
//     the run's stages wrote, while they are in the state that step left.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_names.h"
#include "platform/runtime.h"

namespace datafiles {
class clsInputTorvaTrajFile;
}

namespace sweep {

// The stages of a run, as bits of RunRoad::stages.
namespace stage {
inline constexpr unsigned kMonteCarlo = 1u << 0;       // window 2's run: SweepF2.Log
inline constexpr unsigned kDeterministic = 1u << 1;    // window 1's run: SweepF1.Log
inline constexpr unsigned kTablorImpacts = 1u << 2;    // TABLOR on the impact file, its sign conversion
inline constexpr unsigned kTablorTraces = 1u << 3;     // TABLOR on Traj.ASC
inline constexpr unsigned kDuvo = 1u << 4;             // DUVO, then TABLOR on its traces
inline constexpr unsigned kStatistics = 1u << 5;       // the statistics file of RunRoad::statistic
inline constexpr unsigned kSmoothing = 1u << 6;        // its smoothing into SWP_S1.<ext>
inline constexpr unsigned kTraceStatistics = 1u << 7;  // VESK.ASC
inline constexpr unsigned kDeliveryAccuracy = 1u << 8; // DA.ASC and VESK.ASC
inline constexpr unsigned kImpactLists = 1u << 9;      // the direct-hit, near-miss and gross-error lists
inline constexpr unsigned kContour = 1u << 10;         // CONTOUR.LOG and the contour program
inline constexpr unsigned kEllipse = 1u << 11;         // the ellipse program (its Ellipse.LOG is in the run's folder)
inline constexpr unsigned kDrawing = 1u << 12;         // re-framing and merging into Sweep.PLM
}  // namespace stage

// What one run will do: its stages and, with stage::kStatistics, the
// statistic mode (1..7 the options, 8 the bivariate CEP) whose file it
// writes; and the files it reads besides its input (the TLE file, the
// overlays laid over its drawings, the plotting program's data file).
struct RunRoad {
  unsigned stages = 0;
  int statistic = 0;
  std::vector<std::string> reads = {};
};

// One file of the list.
struct RunFile {
  const char* name;
  unsigned written_by;  // the stages that write or delete it (0: none, the clean-up only)
  unsigned cleaned_by;  // stage::kMonteCarlo and/or stage::kDeterministic: whose clean-up deletes it
  int statistic = 0;    // a statistics file: its statistic mode; 0 for the others
};

// The list, in the order the clean-ups delete.
const std::vector<RunFile>& RunFiles();

// The names `road` writes or deletes.
std::vector<std::string> RoadFiles(const RunRoad& road);
// The names the clean-up of the run of `kind` (stage::kMonteCarlo or
// stage::kDeterministic) deletes, in order.
std::vector<std::string> CleanUpFiles(unsigned kind);

// The first name of `road` that is the file `input` (in the current
// directory, without regard to case, or another name of the same file); or
// the name of `input` when it is, in the current directory, the temporary
// of a name of the list (which the removal of left-overs may delete).
std::optional<std::string> InputClash(const std::string& input, const RunRoad& road);

// The files of a step of a run, as they are before it: the names of the
// clean-up that its stages write.
class StepFiles {
 private:
  friend class RunCleanUp;
  std::map<std::string, std::optional<platform::names::FileState>> before_;
};

// The end-of-run clean-up: the files of the clean-up's list that the run's
// steps wrote, each in the state the step (or the program it started) left.
// A step wrote a file when its bytes changed (platform::names::written_between):
// an earlier file that was only linked or given another mode meanwhile is
// not the run's. A file is deleted only while nothing of it changed since,
// its status included: one edited, touched, linked or given another mode
// after its step stays.
class RunCleanUp {
 public:
  // The clean-up of the run `road` on `input`: its stage::kMonteCarlo or
  // stage::kDeterministic clean-up (none with neither), of the names a
  // stage of the road writes.
  RunCleanUp(const RunRoad& road, std::string input);

  // Before a step of `stages` (a pass; a control file and the program it
  // starts; the merges of a drawing): the state of their files. The step is
  // under way until after() is given them.
  StepFiles before(unsigned stages);
  // After it: each of those files that the step wrote is noted in the state
  // it left; one it deleted is no longer noted.
  void after(const StepFiles& step);

  // Deletes the noted files that are still in the state noted. A file the
  // run did not write, or that changed after its step (edited, touched,
  // its mode changed), stays, and so does the input file.
  void delete_written() const;

  // For a run that a signal stopped (stop_signals.h): the step under way
  // is taken as ended, and the noted files that the run made where there
  // was none before it, still in the state noted, are deleted. A file it
  // wrote over an earlier one stays whole: the one before is gone already.
  void delete_made_at_stop();

 private:
  // Deletes the noted files (only those the run made, with `made_only`)
  // still in the state noted, but the input.
  void delete_noted(bool made_only) const;

  struct Written {
    platform::names::FileState state;  // as the run's last step that wrote it left it
    bool made = false;                 // no file had the name before the run wrote it
  };
  std::string input_;
  std::vector<std::string> names_;  // in the order the clean-up deletes
  std::map<std::string, Written> left_;
  std::optional<StepFiles> under_way_;  // the step whose after() has not come yet
};

// Runs `stages` (a run's, from its BeginRun on, which fills `clean_up`). A
// run that a signal stops (stop_signals.h), whether it ends the program
// there or comes back, has its clean-up delete what it made
// (RunCleanUp::delete_made_at_stop) first. A run that ends the program
// before any stop came (a failed stage) leaves its clean-up in `ending`: a
// stop may still come as the program leaves, and the status it gives
// (128 + the signal) must not come with the failed run's files.
void RunStoppable(std::optional<RunCleanUp>& clean_up, std::optional<RunCleanUp>& ending,
                  const std::function<void()>& stages);

// At the very end of the program, where its status is decided: settles the
// stop (stop_signals::settle) and, when one came, the run that ended the
// program (`ending`, from RunStoppable) deletes what it made. A stop that
// comes later changes neither the files nor the status. Never throws.
void AtProgramEnd(std::optional<RunCleanUp>& ending) noexcept;

// The first step of every run, under the folder's lock, before it writes or
// deletes anything: a run on `input`, or reading a file of `road.reads` or
// the header file open in `reader`, that the run would overwrite or delete,
// on an input that holds no records (opened in `reader`, which is left at
// its first record; the box of a file the reader refused as it opened it
// adds the reader's words, its OpenFault), on one that changed while
// `reader` read it, now or when it last opened it, or on one with a record
// the reader refuses (its RecordFault: an item that is no number, a record
// the end of the file cuts ...; the reader's own box tells it once, the
// refusal names the record again), is refused with one box and ends the
// program with exit code 1 (platform::ProgramEnd, every file closed).
// Otherwise the temporaries of the list's names that runs which died in the
// folder left are deleted, and the run's clean-up is returned.
RunCleanUp BeginRun(platform::Runtime rt, datafiles::clsInputTorvaTrajFile& reader, const std::string& input,
                    const RunRoad& road);

}  // namespace sweep
