// The files of a run of sweep (or sweep-bench) in the working directory:
// one list of every name a run may write or delete, with the stages that do
// and the end-of-run clean-ups that delete it. From it:
//   - the refusal of a run whose input file is one of the files its road
//     writes or deletes (a case variant, another path or a link to it), and
//     of an input file that holds no records, before anything is written;
//   - the end-of-run clean-up, which deletes only the files of its list that
//     are new since the run began or that the run (or a program it started)
//     wrote again, and never the input file.
#pragma once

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
inline constexpr unsigned kEllipse = 1u << 11;         // Ellipse.LOG and the ellipse program
inline constexpr unsigned kDrawing = 1u << 12;         // re-framing and merging into Sweep.PLM
}  // namespace stage

// What one run will do: its stages and, with stage::kStatistics, the
// statistic mode (1..7 the options, 8 the bivariate CEP) whose file it writes.
struct RunRoad {
  unsigned stages = 0;
  int statistic = 0;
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
// directory, without regard to case, or another name of the same file).
std::optional<std::string> InputClash(const std::string& input, const RunRoad& road);

// The clean-up's files as they were when the run began.
class RunCleanUp {
 public:
  // Notes the state of the clean-up files of the run of `kind`
  // (stage::kMonteCarlo or stage::kDeterministic; none for 0) in the
  // current directory.
  RunCleanUp(unsigned kind, std::string input);
  // Deletes those that are there now and were not then, or were written
  // again since; a file the run left as it found it stays, and so does the
  // input file.
  void delete_written() const;

 private:
  std::string input_;
  std::vector<std::string> names_;
  std::map<std::string, platform::names::FileState> before_;
};

// The first step of every run, before it writes or deletes anything: a run
// on `input` that `road` would overwrite or delete, on an input that holds
// no records (opened in `reader`, which is left at its first record), or
// on one that changed while `reader` read it, now or when it last opened
// it, is refused with one box and ends the program with exit code 1
// (platform::ProgramEnd, every file closed). Otherwise the files of the
// clean-up of the road's run (its stage::kMonteCarlo or
// stage::kDeterministic bit; none without either) are noted.
RunCleanUp BeginRun(platform::Runtime rt, datafiles::clsInputTorvaTrajFile& reader, const std::string& input,
                    const RunRoad& road);

}  // namespace sweep
