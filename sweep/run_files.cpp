#include "sweep/run_files.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "platform/numbers.h"
#include "platform/program_end.h"
#include "platform/stop_signals.h"
#include "platform/temporary_name.h"
#include "platform/ui_service.h"

namespace sweep {

namespace {

constexpr unsigned kBoth = stage::kMonteCarlo | stage::kDeterministic;
constexpr unsigned kTablorStages = stage::kTablorImpacts | stage::kTablorTraces | stage::kDuvo;
constexpr unsigned kVesk = stage::kTraceStatistics | stage::kDeliveryAccuracy;

constexpr const char* kRefusalTitle = "Error Reading Input File";

bool on_road(const RunFile& f, const RunRoad& road) {
  return (f.written_by & road.stages) != 0 && (f.statistic == 0 || f.statistic == road.statistic);
}

[[noreturn]] void refuse(platform::Runtime rt, const std::string& text) {
  rt.files.close_all();
  rt.ui.beep();
  rt.ui.message_box(text, platform::mb::kOkOnly | platform::mb::kExclamation, kRefusalTitle);
  platform::end_program(rt.files, 1);
}

}  // namespace

const std::vector<RunFile>& RunFiles() {
  using namespace stage;
  static const std::vector<RunFile> files = {
      // The clean-ups' files, in the order they delete them.
      {"SWP_IMP.ASC", kDrawing, kBoth},
      {"SWP_IMPX.ASC", kDrawing, kBoth},
      {"SWP_TT.ASC", kDrawing, kBoth},
      {"SWP_TTX.ASC", kDrawing, kBoth},
      {"SWP_TTM.ASC", kDrawing, kMonteCarlo},
      {"SWP_MER1.TMP", kDrawing, kBoth},
      {"SWP_MER2.TMP", kDrawing, kBoth},
      {"SWP_MER3.TMP", kDrawing, kBoth},
      {"SWP_MER4.TMP", kDrawing, kMonteCarlo},
      {"SWP_MER5.TMP", kDrawing, kMonteCarlo},
      {"TABLOR.LOG", kTablorStages, kBoth},
      {"CONTOUR.LOG", kContour, kBoth},
      {"DUVO.LOG", kDuvo, kMonteCarlo},
      {"DUVO.ASC", kDuvo, kMonteCarlo},
      {"DUVO_ERR.LIS", kDuvo, kMonteCarlo},
      {"SWEEP.MEA", kStatistics, kMonteCarlo, 1},
      {"SWEEP.VAR", kStatistics, kMonteCarlo, 2},
      {"SWEEP.STD", kStatistics, kMonteCarlo, 3},
      {"SWEEP.MDV", kStatistics, kMonteCarlo, 4},
      {"SWEEP.RMS", kStatistics, kMonteCarlo, 5},
      {"SWEEP.RSS", kStatistics, kMonteCarlo, 6},
      {"SWEEP.CEP", kStatistics, kMonteCarlo, 7},
      {"SWP_S1.MEA", kSmoothing, kMonteCarlo, 1},
      {"SWP_S1.VAR", kSmoothing, kMonteCarlo, 2},
      {"SWP_S1.STD", kSmoothing, kMonteCarlo, 3},
      {"SWP_S1.MDV", kSmoothing, kMonteCarlo, 4},
      {"SWP_S1.RMS", kSmoothing, kMonteCarlo, 5},
      {"SWP_S1.RSS", kSmoothing, kMonteCarlo, 6},
      {"SWP_S1.CEP", kSmoothing, kMonteCarlo, 7},
      {"VESK.ASC", kVesk, kMonteCarlo},
      {"DA.ASC", kDeliveryAccuracy, kMonteCarlo},
      {"DAIMP.ASC", 0, kMonteCarlo},  // no stage writes it: the clean-up never deletes it
      {"Trace.DAT", kContour, kBoth},
      // The files the runs keep, or delete themselves.
      {"SweepF2.Log", kMonteCarlo, 0},
      {"SweepF1.Log", kDeterministic, 0},
      {"TABLOIMP.ASC", kTablorImpacts, 0},
      {"TABLOTT.ASC", kTablorTraces, 0},
      {"TABLOTTM.ASC", kDuvo, 0},
      {"Tablor.TMP", kTablorStages, 0},
      {"SWEEP.BIV", kStatistics, 0, 8},
      {"SWP_S1.BIV", kSmoothing, 0, 8},
      {"INDEX41.DAT", kSmoothing, 0},
      {"HOLE.LIS", kSmoothing, 0},
      {"SM_INTRM.DAT", kSmoothing, 0},
      {"SM_DEBUG.DAT", kSmoothing, 0},
      {"TEMP_DA.ASC", kDeliveryAccuracy, 0},
      {"DHIMP.ASC", kImpactLists, 0},
      {"NMIMP.ASC", kImpactLists, 0},
      {"GEIMP.ASC", kImpactLists, 0},
      {"Contour.PLM", kContour, 0},
      {"Temp.DAT", kContour, 0},
      {"Text.tmp", kContour, 0},
      {"Ellipse.PLM", kEllipse, 0},
      {"ELLIPSE.tmp", kEllipse, 0},
      {"EllTemp.Tmp", kDrawing, 0},
      {"Sweep.PLM", kDrawing, 0},
      {"Sweep.PLM.png", kDrawing, 0},
  };
  return files;
}

std::vector<std::string> RoadFiles(const RunRoad& road) {
  std::vector<std::string> names;
  for (const RunFile& f : RunFiles()) {
    if (on_road(f, road)) names.emplace_back(f.name);
  }
  return names;
}

std::vector<std::string> CleanUpFiles(unsigned kind) {
  std::vector<std::string> names;
  for (const RunFile& f : RunFiles()) {
    if ((f.cleaned_by & kind) != 0) names.emplace_back(f.name);
  }
  return names;
}

namespace {

// Every name of the list, for the removal of left-over temporaries.
std::vector<std::string> all_names() {
  std::vector<std::string> names;
  for (const RunFile& f : RunFiles()) names.emplace_back(f.name);
  return names;
}

// `file`, in the current directory, under the temporary name of a name of the list.
bool is_temporary_of_ours(const std::string& file) {
  const std::filesystem::path path = platform::names::resolve(file);
  const std::optional<std::string> final_name = platform::temporary_name::final_name(path.filename().string());
  if (!final_name) return false;
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
  if (!platform::names::same_file(folder, ".")) return false;
  const auto named = [&](const RunFile& f) { return platform::iequals(f.name, *final_name); };
  return std::any_of(RunFiles().begin(), RunFiles().end(), named);
}

}  // namespace

std::optional<std::string> InputClash(const std::string& input, const RunRoad& road) {
  for (const std::string& name : RoadFiles(road)) {
    if (platform::names::same_file(input, name)) return name;
  }
  if (is_temporary_of_ours(input)) return platform::names::resolve(input).filename().string();
  return std::nullopt;
}

RunCleanUp::RunCleanUp(const RunRoad& road, std::string input) : input_(std::move(input)) {
  const unsigned kind = road.stages & kBoth;
  for (const RunFile& f : RunFiles()) {
    if ((f.cleaned_by & kind) != 0 && on_road(f, road)) names_.emplace_back(f.name);
  }
}

StepFiles RunCleanUp::before(unsigned stages) {
  StepFiles step;
  for (const RunFile& f : RunFiles()) {
    if ((f.written_by & stages) == 0) continue;
    if (std::find(names_.begin(), names_.end(), f.name) == names_.end()) continue;
    step.before_.emplace(f.name, platform::names::file_state(f.name));
  }
  under_way_ = step;
  return step;
}

void RunCleanUp::after(const StepFiles& step) {
  under_way_.reset();
  for (const auto& [name, before] : step.before_) {
    const std::optional<platform::names::FileState> now = platform::names::file_state(name);
    if (!now) {
      left_.erase(name);
    } else if (platform::names::written_between(before, now)) {
      const auto earlier = left_.find(name);
      const bool made = earlier != left_.end() ? earlier->second.made : !before.has_value();
      left_.insert_or_assign(name, Written{*now, made});
    }
  }
}

void RunCleanUp::delete_noted(bool made_only) const {
  for (const std::string& name : names_) {
    const auto left = left_.find(name);
    if (left == left_.end() || (made_only && !left->second.made)) continue;
    if (platform::names::file_state(name) != left->second.state) continue;  // changed since, if only its mode
    if (platform::names::same_file(input_, name)) continue;
    platform::names::remove_file(name);
  }
}

void RunCleanUp::delete_written() const { delete_noted(false); }

void RunCleanUp::delete_made_at_stop() {
  if (under_way_) after(StepFiles(*under_way_));
  delete_noted(true);
}

void RunStoppable(std::optional<RunCleanUp>& clean_up, std::optional<RunCleanUp>& ending,
                  const std::function<void()>& stages) {
  const auto after_a_stop = [&clean_up] {
    if (platform::stop_signals::requested() == 0 || !clean_up) return false;
    clean_up->delete_made_at_stop();
    return true;
  };
  try {
    stages();
  } catch (const platform::ProgramEnd&) {
    if (!after_a_stop() && clean_up) ending = std::move(clean_up);
    throw;
  }
  after_a_stop();
}

void AtProgramEnd(std::optional<RunCleanUp>& ending) noexcept {
  try {
    if (platform::stop_signals::settle() != 0 && ending) ending->delete_made_at_stop();
  } catch (...) {
    // a name that now matches several files: none of them is the run's to remove
  }
  ending.reset();
}

RunCleanUp BeginRun(platform::Runtime rt, datafiles::clsInputTorvaTrajFile& reader, const std::string& input,
                    const RunRoad& road) {
  std::vector<std::string> read{input};
  read.insert(read.end(), road.reads.begin(), road.reads.end());
  if (reader.HeaderFileOpen()) read.push_back(reader.HeaderFileName());  // named in the control files
  for (const std::string& file : read) {
    if (const std::optional<std::string> clash = InputClash(file, road)) {
      refuse(rt, "Input File Is Also the Run's " + *clash + "\r" + file + "\rThe Run Would Overwrite or Delete It");
    }
  }
  // A change met when the file was opened before the run (window 1) ends
  // the run too: opened again, the file may read steady, but it is no
  // longer the one that was shown.
  const std::string changed = "Input File Changed While It Was Read\r" + input;
  if (reader.ChangedWhileRead() &&
      (reader.filename() == input || platform::names::same_file(reader.filename(), input))) {
    refuse(rt, changed);
  }
  reader.NumAcros(0);  // a file that cannot be read leaves no variables of an earlier one
  reader.OpenFile(input, true);
  if (reader.ChangedWhileRead()) refuse(rt, changed);
  // A record the reader refused (window 1 or the opening here showed its
  // box): no pass may count the file, and no program may be given it.
  if (reader.RecordFault().number != 0) {
    refuse(rt, "Input File Holds a Damaged Record\r" + reader.RecordFault().description);
  }
  if (reader.NumAcros() == 0 || reader.atEnd()) {
    // A file the reader refused as it opened it (its box was shown): why, in its words.
    const datafiles::clsInputTorvaTrajFile::RefusedRecord& refused = reader.OpenFault();
    refuse(rt, "Input File Holds No Records\r" + input + (refused.number != 0 ? "\r" + refused.description : ""));
  }
  platform::temporary_name::remove_left_over(platform::names::current_dir(), all_names());
  return RunCleanUp(road, input);
}

}  // namespace sweep
