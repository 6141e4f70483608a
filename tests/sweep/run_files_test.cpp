// The files of a run: the refusal of an input file the run would overwrite
// or delete, or that holds no records, and the end-of-run clean-up that
// deletes only what the run wrote.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/program_end.h"
#include "platform/scripted_ui.h"
#include "platform/stop_signals.h"
#include "sweep/run_files.h"
#include "tests/platform/ended_process.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/unreadable_files.h"
#include "user_acts.h"

namespace fs = std::filesystem;

namespace {

using namespace sweep::stage;

// Two records of RANG and ANG; without them only the header.
std::string impact_file(bool with_records) {
  std::string text = "1impact\r\n 0   0   2 \r\nRANG            ANG             \r\n";
  if (with_records) text += "1000  0  \r\n1000  0  \r\n";
  return text;
}

// The run's working directory is the current one.
class RunFiles : public ::testing::Test {
 protected:
  RunFiles() { fs::create_directory(folder_.path() / "elsewhere"); }
  void write(const std::string& name, const std::string& bytes = "the user's\r\n") const {
    folder_.write(name, bytes);
  }
  bool there(const std::string& name) const { return fs::exists(folder_.path() / name); }
  std::string read(const std::string& name) const { return folder_.read(name); }

  platform_test::TempFolder folder_{true};
};

// --- the refusal of an input the run would overwrite or delete -----------------

struct ClashCase {
  const char* name;
  void (*make)(const platform_test::TempFolder& folder);  // the files there
  const char* input;                                       // relative to the folder; "@" + name: its absolute path
  sweep::RunRoad road;
  const char* clash;  // "" for none
};

void plain(const platform_test::TempFolder&) {}
void symbolic_vesk(const platform_test::TempFolder& f) {
  fs::create_symlink(f.path() / "elsewhere/impact.asc", f.path() / "VESK.ASC");
}
void hard_da(const platform_test::TempFolder& f) {
  fs::create_hard_link(f.path() / "elsewhere/impact.asc", f.path() / "da.asc");
}
void own_sweep_var(const platform_test::TempFolder& f) { f.write("SWEEP.VAR", "another file\r\n"); }

class InputClash : public RunFiles, public ::testing::WithParamInterface<ClashCase> {};

// Guards the run that deleted or overwrote its own input: every name of the
// road is compared with the input file as the file system sees it.
TEST_P(InputClash, IsTheFileOfTheRoadThatIsTheInput) {
  const ClashCase& c = GetParam();
  std::string input = c.input;
  const bool absolute = input.front() == '@';
  if (absolute) input.erase(0, 1);
  write(input, impact_file(true));
  c.make(folder_);
  if (absolute) input = folder_.file(input);
  const std::optional<std::string> clash = sweep::InputClash(input, c.road);
  EXPECT_EQ(clash.value_or(""), c.clash);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputClash,
    ::testing::Values(
        ClashCase{"TheStatisticsFileOfItsMode", plain, "SWEEP.VAR", {kMonteCarlo | kStatistics, 2}, "SWEEP.VAR"},
        ClashCase{"ACaseVariant", plain, "sweep.var", {kMonteCarlo | kStatistics, 2}, "SWEEP.VAR"},
        ClashCase{"AnAbsolutePath", plain, "@sweep.var", {kMonteCarlo | kStatistics, 2}, "SWEEP.VAR"},
        ClashCase{"AnotherModesFile", plain, "SWEEP.VAR", {kMonteCarlo | kStatistics, 1}, ""},
        ClashCase{"TheSmoothedFile", plain, "swp_s1.mea", {kStatistics | kSmoothing, 1}, "SWP_S1.MEA"},
        ClashCase{"TheSmoothedFileWithoutSmoothing", plain, "swp_s1.mea", {kStatistics, 1}, ""},
        ClashCase{"TheBivariateFile", plain, "Sweep.Biv", {kStatistics, 8}, "SWEEP.BIV"},
        ClashCase{"ASmoothingWorkFile", plain, "index41.dat", {kStatistics | kSmoothing, 3}, "INDEX41.DAT"},
        ClashCase{"TheTraceStatistics", plain, "vesk.asc", {kTraceStatistics | kEllipse}, "VESK.ASC"},
        // The run writes ellipse's control file in a folder of its own.
        ClashCase{"TheUsersEllipseLog", plain, "ELLIPSE.LOG", {kMonteCarlo | kTraceStatistics | kEllipse | kDrawing},
                  ""},
        ClashCase{"ASymbolicLinkToTheInput", symbolic_vesk, "elsewhere/impact.asc", {kTraceStatistics}, "VESK.ASC"},
        ClashCase{"AHardLinkToTheInput", hard_da, "elsewhere/impact.asc", {kDeliveryAccuracy}, "DA.ASC"},
        ClashCase{"AnImpactListWithTheLists", plain, "nmimp.asc", {kDeliveryAccuracy | kImpactLists}, "NMIMP.ASC"},
        ClashCase{"AnImpactListWithoutThem", plain, "nmimp.asc", {kDeliveryAccuracy}, ""},
        ClashCase{"ContoursWorkFile", plain, "trace.dat", {kDeterministic | kContour | kDrawing}, "Trace.DAT"},
        ClashCase{"TheMergedDrawing", plain, "sweep.plm", {kTraceStatistics | kEllipse | kDrawing}, "Sweep.PLM"},
        ClashCase{"TablorsTable", plain, "tabloimp.asc", {kMonteCarlo | kTablorImpacts}, "TABLOIMP.ASC"},
        ClashCase{"TheRememberedWindow", plain, "sweepf2.log", {kMonteCarlo}, "SweepF2.Log"},
        ClashCase{"ANameOfTheRunInAnotherFolder", plain, "elsewhere/SWEEP.VAR", {kStatistics, 2}, ""},
        ClashCase{"ANameOfTheRunInAnotherFolderBesideTheRunsOwn", own_sweep_var, "elsewhere/SWEEP.VAR",
                  {kStatistics, 2}, ""},
        ClashCase{"ACleanUpNameNoStageWrites", plain, "daimp.asc", {kMonteCarlo | kTraceStatistics | kEllipse}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Two entries for one file would let the clash check and the clean-up
// disagree about it.
TEST(RunFileList, HoldsEachFileOnce) {
  const auto& files = sweep::RunFiles();
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      EXPECT_FALSE(platform::iequals(files[i].name, files[j].name)) << files[i].name;
    }
  }
}

// --- the clean-up ----------------------------------------------------------------

// A run's road with the stages that write the cases' files.
const sweep::RunRoad kContourRun{kMonteCarlo | kStatistics | kContour | kDrawing, 2};
constexpr unsigned kEllipseStages = kMonteCarlo | kTraceStatistics | kEllipse | kDrawing;

using sweep_test::edit;
using sweep_test::hard_link;
using sweep_test::make_read_only;
using sweep_test::touch;
using sweep_test::write_later;

void untouched(const std::string&) {}
void written(const std::string& file) { write_later(file, "the run's\r\n"); }
void written_same_bytes(const std::string& file) { write_later(file, "the user's\r\n"); }
void replaced_by_rename(const std::string& file) {
  write_later("made.tmp", "the user's\r\n");
  fs::rename("made.tmp", file);
}
void deleted(const std::string& file) { fs::remove(file); }
void made_again(const std::string& file) { write_later(file, "the user's new one\r\n"); }

struct CleanUpCase {
  const char* name;
  sweep::RunRoad road;
  const char* file;
  bool there_before;
  unsigned step;                           // the stages of a step of the run; 0: none
  void (*in_step)(const std::string&);     // what the step does to the file
  void (*after_step)(const std::string&);  // what the user does to it before the run ends
  bool deleted;
};

class CleanUp : public RunFiles, public ::testing::WithParamInterface<CleanUpCase> {};

// Guards the clean-up that deleted the user's files of its names that the
// run never wrote (VESK.ASC or DA.ASC beside a contour run), also when
// they changed while the run worked (edited, touched, made read-only), and
// a file the run wrote that the user changed afterwards.
TEST_P(CleanUp, DeletesOnlyWhatAStepOfTheRoadLeftAsItLeftIt) {
  const CleanUpCase& c = GetParam();
  write("impact.asc", impact_file(true));
  if (c.there_before) write(c.file);
  sweep::RunCleanUp clean_up(c.road, "impact.asc");
  if (c.step != 0) {
    const sweep::StepFiles step = clean_up.before(c.step);
    c.in_step(c.file);
    clean_up.after(step);
  }
  c.after_step(c.file);
  const std::string left = there(c.file) ? read(c.file) : "";
  clean_up.delete_written();
  EXPECT_EQ(there(c.file), !c.deleted && !left.empty());
  if (there(c.file)) {
    EXPECT_EQ(read(c.file), left);
  }
  EXPECT_TRUE(there("impact.asc"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CleanUp,
    ::testing::Values(
        CleanUpCase{"AFileAStepMade", kContourRun, "CONTOUR.LOG", false, kContour, written, untouched, true},
        CleanUpCase{"AFileAStepWroteAgain", {kEllipseStages}, "VESK.ASC", true, kTraceStatistics, written, untouched,
                    true},
        CleanUpCase{"AFileWrittenAgainWithTheSameBytes", kContourRun, "Trace.DAT", true, kContour,
                    written_same_bytes, untouched, true},
        CleanUpCase{"AFileMadeAnewAndRenamedOverIt", {kDeterministic | kContour}, "CONTOUR.LOG", true, kContour,
                    replaced_by_rename, untouched, true},
        CleanUpCase{"TheUsersFileOfTheRoadNoStepWrote", {kEllipseStages}, "VESK.ASC", true, kEllipse, untouched,
                    untouched, false},
        CleanUpCase{"TheUsersFileOfTheRoadWithoutAStep", {kEllipseStages}, "VESK.ASC", true, 0, untouched, touch,
                    false},
        CleanUpCase{"TheUsersFileInAnotherCase", kContourRun, "contour.log", true, 0, untouched, untouched, false},
        // Ellipse's control file is in the run's own folder: the user's
        // ELLIPSE.LOG, even as ellipse saved it during the run, stays.
        CleanUpCase{"TheUsersEllipseLogThatEllipseSaved", {kEllipseStages}, "ELLIPSE.LOG", true, kEllipse, written,
                    untouched, false},
        CleanUpCase{"OffTheRoadEditedDuringTheRun", kContourRun, "VESK.ASC", true, 0, untouched, edit, false},
        CleanUpCase{"OffTheRoadTouchedDuringTheRun", kContourRun, "DA.ASC", true, 0, untouched, touch, false},
        CleanUpCase{"OffTheRoadMadeReadOnlyDuringTheRun", kContourRun, "VESK.ASC", true, 0, untouched,
                    make_read_only, false},
        CleanUpCase{"OffTheRoadMadeDuringTheRun", kContourRun, "DUVO.LOG", false, 0, untouched, made_again, false},
        CleanUpCase{"AnotherStatisticsFileChangedDuringThePass", kContourRun, "SWEEP.MEA", true, kStatistics,
                    edit, untouched, false},
        CleanUpCase{"TheUsersFileOfTheRoadEditedDuringAnotherStep", {kEllipseStages}, "VESK.ASC", true, kEllipse,
                    edit, untouched, false},
        CleanUpCase{"EditedAfterTheStepThatWroteIt", kContourRun, "CONTOUR.LOG", false, kContour, written, edit,
                    false},
        CleanUpCase{"TouchedAfterTheStepThatWroteIt", kContourRun, "Trace.DAT", true, kContour, written, touch,
                    false},
        CleanUpCase{"MadeReadOnlyAfterTheStepThatWroteIt", kContourRun, "SWEEP.VAR", false, kStatistics, written,
                    make_read_only, false},
        CleanUpCase{"MadeAgainAfterTheStepThatDeletedIt", kContourRun, "CONTOUR.LOG", true, kContour, deleted,
                    made_again, false},
        CleanUpCase{"ANameOfTheOtherRunsCleanUp", {kDeterministic | kDrawing}, "SWP_TTM.ASC", false, kDrawing,
                    written, untouched, false},
        CleanUpCase{"ANameOfNoCleanUp", kContourRun, "Sweep.PLM", false, kDrawing, written, untouched, false},
        // A change of status only writes nothing: the user's file stays.
        CleanUpCase{"TheUsersFileHardLinkedDuringAStepOfItsStages", {kEllipseStages}, "VESK.ASC", true,
                    kTraceStatistics, hard_link, untouched, false},
        CleanUpCase{"TheUsersFileMadeReadOnlyDuringAStepOfItsStages", kContourRun, "CONTOUR.LOG", true, kContour,
                    make_read_only, untouched, false},
        CleanUpCase{"HardLinkedAfterTheStepThatWroteIt", kContourRun, "CONTOUR.LOG", false, kContour, written,
                    hard_link, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file an earlier step wrote stays noted through a later step of its
// stages that leaves it as it is (the drawing stage of a second drawing).
TEST_F(RunFiles, AFileAnEarlierStepWroteIsDeletedAfterALaterStepLeftIt) {
  sweep::RunCleanUp clean_up({kEllipseStages | kContour | kStatistics, 2}, "impact.asc");
  const sweep::StepFiles first = clean_up.before(kDrawing);
  written("SWP_IMP.ASC");
  clean_up.after(first);
  const sweep::StepFiles second = clean_up.before(kDrawing);
  written("SWP_TT.ASC");
  clean_up.after(second);
  clean_up.delete_written();
  EXPECT_FALSE(there("SWP_IMP.ASC"));
  EXPECT_FALSE(there("SWP_TT.ASC"));
}

// A run stopped by a signal: of what it wrote (the step under way, whose
// end never came, included), what it made where there was none goes, as
// long as it is as the run left it; what it wrote over an earlier file
// stays whole.
TEST_F(RunFiles, AStoppedRunDeletesWhatItMadeAndKeepsWhatItWroteOverAnEarlierFile) {
  write("VESK.ASC");
  sweep::RunCleanUp clean_up({kEllipseStages | kContour | kStatistics, 2}, "impact.asc");
  const sweep::StepFiles pass = clean_up.before(kTraceStatistics | kStatistics);
  written("VESK.ASC");
  written("SWEEP.VAR");
  written("CONTOUR.LOG");  // not of the step's stages: not the run's
  clean_up.after(pass);
  edit("SWEEP.VAR");  // the user's now
  clean_up.before(kContour);
  written("Trace.DAT");  // the stop comes before the step ends
  clean_up.delete_made_at_stop();
  EXPECT_FALSE(there("Trace.DAT"));
  EXPECT_EQ(read("VESK.ASC"), "the run's\r\n");
  EXPECT_EQ(read("SWEEP.VAR"), "the run's\r\nedited\r\n");
  EXPECT_TRUE(there("CONTOUR.LOG"));
}

// A file the run made where there was none and a later step wrote again
// (VESK.ASC: the trace statistics, then the delivery accuracy over it) is
// still one the run made: a stop deletes it.
TEST_F(RunFiles, AStoppedRunDeletesAFileItMadeInOneStepAndWroteAgainInTheNext) {
  sweep::RunCleanUp clean_up({kMonteCarlo | kTraceStatistics | kDeliveryAccuracy}, "impact.asc");
  const sweep::StepFiles traces = clean_up.before(kTraceStatistics);
  written("VESK.ASC");
  clean_up.after(traces);
  const sweep::StepFiles accuracy = clean_up.before(kDeliveryAccuracy);
  write_later("VESK.ASC", "the run's, with the delivery accuracy\r\n");
  clean_up.after(accuracy);
  clean_up.delete_made_at_stop();
  EXPECT_FALSE(there("VESK.ASC"));
}

// RunStoppable around a run's stages: a stop signal that ends the program on
// its way (ProgramEnd) or that the stages come back from has the run's clean-up
// delete what the run made before the stop goes on; a run no signal stopped
// keeps it, whether it comes back or ends the program. A stop that comes as
// the program leaves after its run failed (contour stopped by its own
// Ctrl+C, sweep's SIGTERM just after the stage's box) is a stop all the
// same: what the run made goes, and the status is the signal's; one that
// comes once the end is decided changes neither. Never the signal's status
// with the failed run's files.
enum class Late { kNone, kAsTheProgramLeaves, kOnceTheEndIsDecided };

struct StoppableCase {
  const char* name;
  bool signalled;  // SIGTERM came while the stages ran
  bool ends;       // the stages end the program (else they come back)
  Late late;       // SIGTERM came after the stages
  bool kept;       // what the run made stays
  int status;      // the program's status, its own being 1
};

void PrintTo(const StoppableCase& c, std::ostream* os) { *os << c.name; }

class Stoppable : public RunFiles, public ::testing::WithParamInterface<StoppableCase> {
 protected:
  Stoppable() { platform::stop_signals::install(); }
  ~Stoppable() override { platform::stop_signals::reset_for_tests(); }
};

TEST_P(Stoppable, ASignalledRunDeletesWhatItMadeHoweverItsStagesLeave) {
  const StoppableCase& c = GetParam();
  std::optional<sweep::RunCleanUp> clean_up, ending;
  bool ended = false;
  try {
    sweep::RunStoppable(clean_up, ending, [&] {
      clean_up.emplace(sweep::RunRoad{kEllipseStages | kStatistics, 2}, "impact.asc");
      const sweep::StepFiles pass = clean_up->before(kTraceStatistics | kStatistics);
      written("SWEEP.VAR");
      clean_up->after(pass);
      if (c.signalled) raise(SIGTERM);
      if (c.ends) throw platform::ProgramEnd{c.signalled ? platform::stop_signals::exit_status() : 1};
    });
  } catch (const platform::ProgramEnd&) {
    ended = true;
  }
  if (c.late == Late::kAsTheProgramLeaves) raise(SIGTERM);
  sweep::AtProgramEnd(ending);
  if (c.late == Late::kOnceTheEndIsDecided) raise(SIGTERM);
  EXPECT_EQ(ended, c.ends);
  EXPECT_EQ(there("SWEEP.VAR"), c.kept);
  EXPECT_EQ(platform::stop_signals::status_or(1), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Stoppable,
    ::testing::Values(StoppableCase{"SignalledAndEnded", true, true, Late::kNone, false, 128 + SIGTERM},
                      StoppableCase{"SignalledAndBack", true, false, Late::kNone, false, 128 + SIGTERM},
                      StoppableCase{"EndedWithoutASignal", false, true, Late::kNone, true, 1},
                      StoppableCase{"BackWithoutASignal", false, false, Late::kNone, true, 1},
                      StoppableCase{"EndedThenAStopAsTheProgramLeaves", false, true, Late::kAsTheProgramLeaves,
                                    false, 128 + SIGTERM},
                      StoppableCase{"EndedThenAStopOnceTheEndIsDecided", false, true, Late::kOnceTheEndIsDecided,
                                    true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the successful run that deleted its input file in the clean-up,
// even where a step of the run changed it.
TEST_F(RunFiles, TheCleanUpNeverDeletesTheInput) {
  write("vesk.asc", impact_file(true));
  sweep::RunCleanUp clean_up({kEllipseStages}, folder_.file("vesk.asc"));
  const sweep::StepFiles pass = clean_up.before(kTraceStatistics);
  touch("vesk.asc");
  clean_up.after(pass);
  clean_up.delete_written();
  EXPECT_EQ(read("vesk.asc"), impact_file(true));
}

// --- the first step of a run ----------------------------------------------------

class BeginRun : public RunFiles {
 protected:
  // BeginRun on `input`: the exit code when it ended the program.
  std::optional<int> begin(const std::string& input, const sweep::RunRoad& road) {
    return platform::run_guarded([&] { sweep::BeginRun({ui_, files_}, reader_, input, road); });
  }

  platform::ScriptedUi ui_;
  platform::FileTable files_;
  datafiles::clsInputTorvaTrajFile reader_{{ui_, files_}};
};

TEST_F(BeginRun, AnInputTheRunWouldOverwriteIsRefusedBeforeAnythingIsWritten) {
  write("Sweep.Var", impact_file(true));
  write("CONTOUR.LOG", "the user's\r\n");
  EXPECT_EQ(begin("Sweep.Var", {kMonteCarlo | kStatistics | kContour, 2}), 1);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0].text,
            "Input File Is Also the Run's SWEEP.VAR\rSweep.Var\rThe Run Would Overwrite or Delete It");
  EXPECT_EQ(ui_.boxes()[0].title, "Error Reading Input File");
  EXPECT_EQ(read("Sweep.Var"), impact_file(true));
  EXPECT_EQ(read("CONTOUR.LOG"), "the user's\r\n");
  EXPECT_EQ(files_.open_count(), 0u);
}

// Guards the empty drawing (status 0) and contour's "ONLY 1 RAY" of an
// impact file with a header and no records.
TEST_F(BeginRun, AnInputWithoutRecordsIsRefused) {
  write("impact.asc", impact_file(false));
  EXPECT_EQ(begin("impact.asc", {kMonteCarlo | kTraceStatistics | kEllipse | kDrawing}), 1);
  ASSERT_EQ(ui_.boxes().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0].text, "Input File Holds No Records\rimpact.asc");
  EXPECT_EQ(ui_.boxes()[0].title, "Error Reading Input File");
  EXPECT_EQ(files_.open_count(), 0u);
}

// Guards the box that named an input the reader refused as it opened it
// without saying why: after the reader's own box, the run's box says it in
// the reader's words. A header cut short leaves its variables, no records.
class BeginRunOnAFileRefusedAtOpen : public BeginRun,
                                     public ::testing::WithParamInterface<testing_files::RefusedAtOpen> {};

TEST_P(BeginRunOnAFileRefusedAtOpen, SaysWhyAfterTheReadersBox) {
  const std::string reason = GetParam().reason_for("impact.asc");
  write("impact.asc", GetParam().bytes);
  EXPECT_EQ(begin("impact.asc", {kMonteCarlo | kStatistics, 1}), 1);
  ASSERT_EQ(ui_.boxes().size(), 2u);
  EXPECT_NE(ui_.boxes()[0].text.find(" " + reason + "\rIn module "), std::string::npos) << ui_.boxes()[0].text;
  EXPECT_EQ(ui_.boxes()[1].text, "Input File Holds No Records\rimpact.asc\r" + reason);
  EXPECT_EQ(ui_.boxes()[1].title, "Error Reading Input File");
  EXPECT_EQ(files_.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BeginRunOnAFileRefusedAtOpen, ::testing::ValuesIn(testing_files::refused_at_open()),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture of the drawing is written under the suite's temporary name
// too: what a killed run left of it goes when the next run takes the
// folder; a file merely named like a picture's spare stays.
TEST_F(BeginRun, RemovesThePicturesTemporaryThatAKilledRunLeft) {
  write("impact.asc", impact_file(true));
  const std::string left_over = ".~Sweep.PLM.png." + std::to_string(platform_test::ended_process()) + ".part";
  write(left_over, "cut picture");
  write("Sweep.PLM.png.backup", "the user's");
  EXPECT_EQ(begin("impact.asc", {kMonteCarlo | kTraceStatistics | kEllipse | kDrawing}), std::nullopt);
  EXPECT_FALSE(there(left_over));
  EXPECT_TRUE(there("Sweep.PLM.png.backup"));
}

TEST_F(BeginRun, AnInputWithRecordsIsOpenAtItsFirstRecord) {
  write("impact.asc", impact_file(true));
  EXPECT_EQ(begin("impact.asc", {kMonteCarlo | kStatistics | kContour, 1}), std::nullopt);
  EXPECT_TRUE(ui_.boxes().empty());
  EXPECT_FALSE(reader_.atEnd());
  reader_.ReadNextRecord();
  EXPECT_EQ(reader_.value(1), 1000);
}

}  // namespace
