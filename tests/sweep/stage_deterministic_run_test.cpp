// The deterministic run of window 1's second Continue, with a recording
// process runner in place of TABLOR and contour and a recording plotting
// program: every path ends the program.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "drawing_programs/drawing_notice.h"
#include "drawing_programs/end_marker.h"
#include "platform/process_runner.h"
#include "platform/read_failure.h"
#include "stage_support.h"
#include "statistics/vesk_main_window.h"
#include "sweep/frm_sweep1.h"

namespace {

using sweep_test::file_text;
namespace fs = std::filesystem;

std::string contour_drawing() {
  const char* root = std::getenv("SWEEP_TEST_DATA");
  return file_text(std::string(root ? root : "tests/data") + "/drawing/contour_small.plm");
}

// What each child would leave, keyed by the program's name ("Tablor", "Contour").
class DeterministicRun : public sweep_test::SweepFixture {
 protected:
  void SetUp() override {
    temp.write("program/Tablor", "");
    temp.write("program/Contour", "");
    auto runner = std::make_unique<platform::RecordingProcessRunner>();
    runner_ = runner.get();
    runner_->on_run = [this](const platform::RecordingProcessRunner::Call& call) {
      const std::string program = call.command_line.substr(program_dir.size() + 1, call.command_line.find(' ') -
                                                                                        program_dir.size() - 1);
      programs.push_back(program);
      if (program == "Tablor") tablor_logs.push_back(text("Tablor.LOG"));
      // The control file contour reads: the name it was handed, in its current directory.
      if (program == "Contour") contour_log = text(platform::split_command_line(call.command_line).argument);
      if (auto leave = children.find(program); leave != children.end()) leave->second();
    };
    program->process_runner = std::move(runner);
    program->plotting_program = outside::recording_plotting_program(plotting);
    program->notice = [this](const std::string& text) { notices.push_back(text); };
  }

  // What the run says of the drawing `name` of the working directory that stays.
  std::vector<std::string> kept(const std::string& writer, const std::string& name) const {
    return {drawing_programs::DrawingWrittenNotice(writer, program->program_directory(), data_dir + "/" + name)};
  }

  // A deterministic input file: the range differs in the first two records.
  void start_deterministic(double scel1, double scel2, bool trcond = false, const std::string& name = "IMPACT.ASC") {
    std::vector<std::string> names{"RANG", "ANG", "SCEL1", "SCEL2"};
    if (trcond) names.push_back("TRCOND");
    std::vector<std::vector<double>> records{{1000, 0.5, scel1, scel2}, {1500, 0.5, scel1, scel2}};
    if (trcond)
      for (auto& r : records) r.push_back(1);
    start_on(sweep_test::data_file("det", names, records), name);
    testing_qt::click(w().cmdContinue1);
    ASSERT_TRUE(program->state.DeterministicCase);
  }

  void continue2() { testing_qt::click(w().cmdContinue2); }
  std::string text(const std::string& name) const { return file_text(data_dir + "/" + name); }
  bool exists(const std::string& name) const { return platform::names::file_exists(data_dir + "/" + name); }
  void leave(const std::string& name, const std::string& content) const { temp.write("data/" + name, content); }

  platform::RecordingProcessRunner* runner_ = nullptr;
  std::map<std::string, std::function<void()>> children;
  std::vector<std::string> programs, tablor_logs, plotting, notices;
  std::string contour_log;
};

const std::string kTable = "TABLOR table\r\nPOINT SBEL1 SBEL2\r\n1 100 -50\r\n2 110 -60\r\n0 * *\r\n";

TEST_F(DeterministicRun, OnlyContourRunsAndItsDrawingBecomesSweepPlm) {
  start_deterministic(0, 0);
  children["Contour"] = [&] { leave("Contour.PLM", contour_drawing()); };
  ui.answer_box(platform::mb::kYes);
  continue2();

  EXPECT_EQ(programs, std::vector<std::string>{"Contour"});
  EXPECT_EQ(runner_->calls[0].command_line, program_dir + "/Contour CONTOUR.LOG");
  EXPECT_EQ(contour_log, "\"KOLT\"\r\n\"" + data_dir + "/IMPACT.ASC\"\r\n\"None\"\r\n\"F\"\r\n"
                         "\"RANG\",\"ANG\",\"DPT     \",\"trcond  \"\r\n1\r\n-99999.99,99999.99\r\n"
                         "-99999.99,99999.99\r\n1000\r\n1\r\n\"RADIANS\"\r\n0\r\n\"Deterministic\"\r\n");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "A CONTOUR.PLM file exists in this directory. Do you wish to continue to PlotMAR?");
  EXPECT_EQ(boxes()[0].style, platform::mb::kYesNo + platform::mb::kInformation);
  EXPECT_EQ(text("Sweep.PLM"), contour_drawing());  // no offset, no overlays: as contour wrote it
  EXPECT_FALSE(exists("Contour.PLM"));
  EXPECT_EQ(plotting, (std::vector<std::string>{"filename=" + data_dir + "/Sweep.PLM", "DataFileName=",
                                                 "workingdir=" + data_dir, "OLECaption=SWEEP", "DoDRAW", "Quit"}));
  EXPECT_FALSE(exists("CONTOUR.LOG"));
  EXPECT_TRUE(exists("SweepF1.Log"));
  EXPECT_EQ(notices, kept("SWEEP", "Sweep.PLM"));
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
}

// Guards the deterministic run that handed contour an input its own work
// file Trace.Dat would overwrite: one box, exit code 1, nothing started.
TEST_F(DeterministicRun, AnInputOfItsOwnNamesIsRefused) {
  start_deterministic(0, 0, false, "trace.dat");
  const std::string input = data_dir + "/trace.dat";
  const std::string before = text("trace.dat");
  ui.answer_box(platform::mb::kOk);
  continue2();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text,
            "Input File Is Also the Run's Trace.DAT\r" + input + "\rThe Run Would Overwrite or Delete It");
  EXPECT_TRUE(programs.empty());
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_EQ(text("trace.dat"), before);
  EXPECT_FALSE(exists("SweepF1.Log"));
}

struct OverlayCase {
  const char* name;
  bool impacts;      // the impact points overlay, else the traces
  const char* file;  // in the data folder
  const char* clash;
};

class DeterministicOverlay : public DeterministicRun, public ::testing::WithParamInterface<OverlayCase> {};

// Guards the deterministic run that merged a user's overlay named like one
// of its own files (its fragment SWP_TT.ASC, the merged Sweep.PLM): the run
// wrote that file while reading it, or the clean-up deleted it.
TEST_P(DeterministicOverlay, OfItsOwnNamesIsRefused) {
  const OverlayCase& c = GetParam();
  start_deterministic(0, 0);
  leave(c.file, kTable);
  const QString path = QString::fromStdString(data_dir + "/" + c.file);
  if (c.impacts) {
    w().chkDataFileImp->SetValue(1);
    w().lblIPDataFN->SetCaption(path);
  } else {
    w().chkDataFileTT->SetValue(1);
    w().lblTTDFN->SetCaption(path);
  }
  ui.answer_box(platform::mb::kOk);
  continue2();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Input File Is Also the Run's " + std::string(c.clash) + "\r" + path.toStdString() +
                                 "\rThe Run Would Overwrite or Delete It");
  EXPECT_TRUE(programs.empty());
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_EQ(text(c.file), kTable);
  EXPECT_FALSE(exists("SweepF1.Log"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeterministicOverlay,
                         ::testing::Values(OverlayCase{"ImpactPointsNamedLikeTheMergedDrawing", true, "sweep.plm",
                                                       "Sweep.PLM"},
                                           OverlayCase{"TracesNamedLikeTheirFragment", false, "Swp_TT.asc",
                                                       "SWP_TT.ASC"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the clean-up that deleted files of its names the run never wrote.
TEST_F(DeterministicRun, TheCleanUpLeavesTheFilesTheRunDidNotWrite) {
  start_deterministic(0, 0);
  leave("Trace.DAT", "the user's\r\n");
  leave("Tablor.LOG", "the user's\r\n");
  children["Contour"] = [&] { leave("Contour.PLM", contour_drawing()); };
  ui.answer_box(platform::mb::kYes);
  continue2();
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_EQ(text("Trace.DAT"), "the user's\r\n");
  EXPECT_EQ(text("Tablor.LOG"), "the user's\r\n");
  EXPECT_FALSE(exists("CONTOUR.LOG"));
}

// contour's Exit leaves its marker where sweep told it, in the run's own
// folder, which goes with the run: none is left in the working directory.
TEST_F(DeterministicRun, WithoutAContourDrawingTheProgramEndsQuietly) {
  start_deterministic(0, 0, true);
  leave("Contour.PLM", "old drawing");  // deleted before contour starts
  std::string marker;
  children["Contour"] = [&] {
    const char* named = std::getenv(drawing_programs::kEndMarkerVariable);
    ASSERT_NE(named, nullptr);
    marker = named;
    std::ofstream(marker, std::ios::binary).flush();
  };
  continue2();
  EXPECT_NE(contour_log.find("\"TRCOND  \""), std::string::npos);
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(plotting.empty());
  EXPECT_FALSE(exists("SWEEP.END"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(marker).parent_path()));
  EXPECT_TRUE(exists("CONTOUR.LOG"));  // no clean-up
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
}

TEST_F(DeterministicRun, NoToThePlottingQuestionEndsTheProgram) {
  start_deterministic(0, 0);
  children["Contour"] = [&] { leave("Contour.PLM", contour_drawing()); };
  ui.answer_box(platform::mb::kNo);
  continue2();
  EXPECT_TRUE(plotting.empty());
  EXPECT_FALSE(exists("Sweep.PLM"));
  EXPECT_EQ(notices, kept("CONTOUR", "Contour.PLM"));  // contour's drawing stays
  EXPECT_TRUE(program->ended());
}

// Guards TABLOR started on a trajectory file that is not there (the box
// ticked from the remembered settings, which look for no file).
TEST_F(DeterministicRun, ATrajectoryFileThatIsNotThereIsTheProblemOfTablor) {
  start_deterministic(0, 0);
  w().chkTorFileTT->SetValue(1);
  ui.answer_box(platform::mb::kOk);
  continue2();
  EXPECT_TRUE(programs.empty());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "There is a problem with Tablor");
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);
}

TEST_F(DeterministicRun, TablorStagesOffsetAndMergeIntoSweepPlm) {
  start_deterministic(100, -50);
  leave("Traj.ASC", "trajectories\r\n");
  w().chkTorFileImp->SetValue(1);
  w().chkTorFileTT->SetValue(1);
  children["Tablor"] = [&] {
    leave(tablor_logs.size() == 1 ? "TABLOIMP.ASC" : "TABLOTT.ASC", kTable);
  };
  children["Contour"] = [&] { leave("Contour.PLM", contour_drawing()); };
  ui.answer_box(platform::mb::kYes);
  continue2();

  EXPECT_EQ(programs, (std::vector<std::string>{"Tablor", "Tablor", "Contour"}));
  EXPECT_EQ(runner_->calls[0].command_line, program_dir + "/Tablor " + program_dir + "/tablor.log");
  EXPECT_EQ(runner_->calls[0].working_dir, data_dir);
  ASSERT_EQ(tablor_logs.size(), 2u);
  EXPECT_EQ(tablor_logs[0],
            "\"TABLOR\"\r\n\"Null\"\r\n\"" + data_dir + "/IMPACT.ASC\"\r\n\"11\"\r\n\"0\"\r\n\"99999.99\"\r\n"
            "\"0\"\r\n2\r\n\"SBEL1   \",\"Default\"\r\n\"SBEL2   \",\"Default\"\r\n\"TORVAIMP\"\r\n\"RANG\"\r\n"
            "\"ANG\"\r\n");
  EXPECT_NE(tablor_logs[1].find("\"Traj.ASC\"\r\n"), std::string::npos);
  EXPECT_NE(tablor_logs[1].find("\"TORVATT\"\r\n"), std::string::npos);
  // Both tables converted and kept.
  EXPECT_EQ(text("TABLOIMP.ASC").substr(kTable.find("1 100")), " 100           50 \r\n 110           60 \r\n"
                                                                 "*             *             \r\n");
  EXPECT_NE(text("TABLOTT.ASC"), kTable);
  // The offset was found and the drawing re-framed before the merge.
  EXPECT_FALSE(program->state.TargetAtOrigin);
  EXPECT_EQ(program->state.TargetOffsetX, 100);
  EXPECT_EQ(program->state.TargetOffsetY, -50);
  EXPECT_NE(text("Contour.PLM"), contour_drawing());
  // Regression: contour draws the aim points (angle 0.5) below the x axis,
  // and the new frame lies there too, not around their mirror image.
  std::istringstream drawing(text("Contour.PLM"));
  std::string title;
  double xmax = 0, xmin = 0, ymax = 0;
  std::getline(drawing, title);
  drawing >> xmax >> xmin >> ymax;
  EXPECT_LT(ymax, 0);
  EXPECT_FALSE(exists("EllTemp.Tmp"));
  const std::string sweep_plm = text("Sweep.PLM");
  EXPECT_EQ(sweep_plm.substr(0, sweep_plm.find('\r')), "CONTOUR output");
  for (const char* temporary : {"Swp_Imp.asc", "Swp_TT.asc", "Swp_Mer3.TMP", "Tablor.LOG", "CONTOUR.LOG"})
    EXPECT_FALSE(exists(temporary)) << temporary;
  EXPECT_EQ(plotting.size(), 6u);
  EXPECT_EQ(program->exit_code(), 0);
}

// Fault guarded: contour was handed a name that the case-blind lookup could
// take for the user's contour.log. It reads the run's own CONTOUR.LOG, and
// the user's files named like it but for letter case stay as they were.
TEST_F(DeterministicRun, ContourReadsTheRunsOwnControlFileBesideTheUsersCaseVariants) {
  start_deterministic(0, 0);
  leave("CONTOUR.LOG", "an earlier run's\r\n");
  leave("contour.log", "\"KOLT\"\r\n\"/elsewhere/other.asc\"\r\n");
  leave("Contour.Log", "the user's other log\r\n");
  children["Contour"] = [&] { leave("Contour.PLM", contour_drawing()); };
  ui.answer_box(platform::mb::kYes);
  continue2();
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_EQ(contour_log.rfind("\"KOLT\"\r\n\"" + data_dir + "/IMPACT.ASC\"\r\n", 0), 0u) << contour_log;
  EXPECT_EQ(text("Sweep.PLM"), contour_drawing());
  EXPECT_EQ(text("contour.log"), "\"KOLT\"\r\n\"/elsewhere/other.asc\"\r\n");
  EXPECT_EQ(text("Contour.Log"), "the user's other log\r\n");
  EXPECT_FALSE(std::filesystem::exists(data_dir + "/CONTOUR.LOG"));  // the run's, cleaned up
}

// When a SWEEP.END of the working directory comes: TABLOR makes none.
struct MarkerComing {
  const char* name;
  bool before_tablor;  // there before TABLOR started, else made while it ran
};

class DeterministicRunBesideAMarker : public DeterministicRun, public ::testing::WithParamInterface<MarkerComing> {};

// Fault guarded: a SWEEP.END that contour run by itself left in the folder
// while TABLOR ran ended the run as a success: the table unconverted, no
// drawing, the person's SWEEP.END deleted. TABLOR's run ends with its process.
TEST_P(DeterministicRunBesideAMarker, GoesOnWithTheConvertedTableAndLeavesTheMarker) {
  start_deterministic(0, 0);
  w().chkTorFileImp->SetValue(1);
  if (GetParam().before_tablor) leave("SWEEP.END", "");
  children["Tablor"] = [&] {
    leave("TABLOIMP.ASC", kTable);
    if (!GetParam().before_tablor) leave("SWEEP.END", "");
  };
  children["Contour"] = [&] { leave("Contour.PLM", contour_drawing()); };
  ui.answer_box(platform::mb::kYes);
  continue2();
  EXPECT_EQ(programs, (std::vector<std::string>{"Tablor", "Contour"}));
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_EQ(text("TABLOIMP.ASC").substr(kTable.find("1 100")), " 100           50 \r\n 110           60 \r\n"
                                                                 "*             *             \r\n");  // converted
  EXPECT_TRUE(exists("Sweep.PLM"));
  EXPECT_EQ(text("SWEEP.END"), "");
}

INSTANTIATE_TEST_SUITE_P(Markers, DeterministicRunBesideAMarker,
                         ::testing::Values(MarkerComing{"ThereBeforeTablorStarted", true},
                                           MarkerComing{"MadeWhileTablorRan", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Regression: a table converted by an earlier run must not be converted
// again when TABLOR leaves no new one (it would turn into zeros).
TEST_F(DeterministicRun, TablorLeavingNoTableIsReportedAndTheOldTableIsNotConvertedAgain) {
  start_deterministic(0, 0);
  w().chkTorFileImp->SetValue(1);
  leave("TABLOIMP.ASC", "H1\r\nH2\r\n 100          50 \r\n");
  ui.answer_box(platform::mb::kOk);
  continue2();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "There is a problem with Tablor");
  EXPECT_EQ(boxes()[0].style, platform::mb::kOkOnly + platform::mb::kExclamation);
  EXPECT_EQ(programs, std::vector<std::string>{"Tablor"});
  EXPECT_EQ(text("TABLOIMP.ASC"), "H1\r\nH2\r\n 100          50 \r\n");  // as it was: not converted again
  EXPECT_FALSE(ui.busy());
  EXPECT_EQ(program->exit_code(), 1);
}

TEST_F(DeterministicRun, CancelledLocateDialogAtTablorIsReported) {
  start_deterministic(0, 0);
  std::filesystem::remove(temp.path("program/Tablor"));
  w().chkTorFileImp->SetValue(1);
  leave("TABLOIMP.ASC", "an earlier run's table\r\n");  // kept: nothing starts
  ui.answer_box(platform::mb::kYes).answer_open(std::nullopt).answer_box(platform::mb::kOk);
  continue2();
  EXPECT_TRUE(programs.empty());
  EXPECT_EQ(boxes().back().text, "There is a problem with Tablor");
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(exists("TABLOIMP.ASC"));
}

// A child that crashes or fails after writing its output whole.
struct FailingChild {
  const char* name;
  bool tablor_on_input, tablor_on_traces;
  std::size_t failing_start;  // which start of the run fails, from 1
  platform::ChildEnd end;
  const char* message;
  const char* output;  // what it wrote before it failed
  bool output_stays;   // contour's, written through the file layer; TABLOR's goes
};

class DeterministicRunWithFailingChild : public DeterministicRun, public ::testing::WithParamInterface<FailingChild> {};

// Faults guarded: a TABLOR that crashed had its table converted and contour
// started on it; a contour that crashed after writing its drawing had it
// merged and plotted. And the drawing contour had closed whole was deleted
// with the failure, though it had replaced the earlier run's. TABLOR writes
// its table as it pleases: a failed one's may be cut, and goes.
TEST_P(DeterministicRunWithFailingChild, GoesNoFurtherKeepsTheWholeOutputAndShowsTheStagesProblem) {
  const FailingChild& c = GetParam();
  start_deterministic(0, 0);
  w().chkTorFileImp->SetValue(c.tablor_on_input);
  w().chkTorFileTT->SetValue(c.tablor_on_traces);
  if (c.tablor_on_traces) leave("Traj.ASC", "trajectories\r\n");
  const auto fail_at_its_turn = [&] {
    runner_->end = programs.size() == c.failing_start ? c.end : platform::ChildEnd::exited(0);
  };
  children["Tablor"] = [&] {
    leave(tablor_logs.back().find("TORVAIMP") != std::string::npos ? "TABLOIMP.ASC" : "TABLOTT.ASC", kTable);
    fail_at_its_turn();
  };
  children["Contour"] = [&] {
    leave("Contour.PLM", contour_drawing());
    fail_at_its_turn();
  };
  ui.answer_box(platform::mb::kOk);
  continue2();

  EXPECT_EQ(programs.size(), c.failing_start);  // nothing started after it
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, c.message);
  // As the child left it, neither converted nor framed anew; or gone.
  const std::string written = std::string(c.output) == "Contour.PLM" ? contour_drawing() : kTable;
  EXPECT_EQ(text(c.output), c.output_stays ? written : "<missing>") << c.output;
  EXPECT_FALSE(exists("Sweep.PLM"));
  EXPECT_TRUE(plotting.empty());
  EXPECT_FALSE(ui.busy());
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, DeterministicRunWithFailingChild,
    ::testing::Values(FailingChild{"TablorOnTheInput", true, false, 1, platform::ChildEnd::killed(11),
                                   "There is a problem with Tablor", "TABLOIMP.ASC", false},
                      FailingChild{"TablorOnTraces", true, true, 2, platform::ChildEnd::exited(1),
                                   "There is a problem with Tablor", "TABLOTT.ASC", false},
                      FailingChild{"Contour", false, false, 1, platform::ChildEnd::killed(11),
                                   "There is a problem with CONTOUR", "Contour.PLM", true},
                      FailingChild{"ContourWithAStatus", true, false, 2, platform::ChildEnd::exited(3),
                                   "There is a problem with CONTOUR", "Contour.PLM", true}),
    [](const ::testing::TestParamInfo<FailingChild>& info) { return std::string(info.param.name); });

TEST_F(DeterministicRun, PlottingProgramThatCannotBeReachedIsReported) {
  start_deterministic(0, 0);
  program->plotting_program = nullptr;
  children["Contour"] = [&] { leave("Contour.PLM", contour_drawing()); };
  ui.answer_box(platform::mb::kYes).answer_box(platform::mb::kOk);
  continue2();
  EXPECT_EQ(boxes().back().text, "There is a problem with plotMAR");
  EXPECT_TRUE(exists("Sweep.PLM"));
  EXPECT_EQ(program->exit_code(), 1);
}

// A plotting program that fails as ours does where it cannot open the
// drawing (a ReadError naming it) or cannot write its picture beside it (a
// WriteError naming the picture, its folder and the system's reason).
class FailingPlottingProgram : public outside::RecordingPlottingProgram {
 public:
  FailingPlottingProgram(std::vector<std::string>& log, bool reading)
      : RecordingPlottingProgram(log), reading_(reading) {}
  void set_filename(const std::string& path) override {
    RecordingPlottingProgram::set_filename(path);
    path_ = path;
  }
  void DoDRAW() override {
    RecordingPlottingProgram::DoDRAW();
    const platform::RunError error(platform::err::kPathFileAccess);
    if (reading_) throw platform::ReadError(error, path_);
    const std::string picture = path_ + ".png";
    throw platform::WriteError(error.number(), picture, fs::path(picture).parent_path().string(), "Permission denied");
  }

 private:
  bool reading_;
  std::string path_;
};

struct PlottingFailure {
  const char* name;
  bool reading;         // the drawing cannot be read; else its picture cannot be written
  const char* file;     // the line that names the file, after "Cannot ": "read Sweep.PLM in the folder "...
  const char* reason;   // ...and the system's reason, if any
  const char* title;
  const char* note;     // the line under it, up to the drawing's path
};

class DeterministicRunWithPlottingFailure : public DeterministicRun,
                                            public ::testing::WithParamInterface<PlottingFailure> {};

// Guards the box of a drawing the plotting program could not open, which
// named only the file: a person could take the run's drawing for lost, or
// for unwritten. The box says that the plotting program could not read it
// (or write its picture) and where the whole drawing is, then the stage's
// problem follows; the drawing stays.
TEST_P(DeterministicRunWithPlottingFailure, SaysThePlottingProgramFailedAndWhereTheWholeDrawingIs) {
  const PlottingFailure& c = GetParam();
  start_deterministic(0, 0);
  program->plotting_program = [this, reading = c.reading] {
    return std::make_unique<FailingPlottingProgram>(plotting, reading);
  };
  children["Contour"] = [&] { leave("Contour.PLM", contour_drawing()); };
  ui.answer_box(platform::mb::kYes).answer_box(platform::mb::kOk).answer_box(platform::mb::kOk);
  continue2();
  ASSERT_EQ(boxes().size(), 3u);
  EXPECT_EQ(boxes()[1].text, std::string("Error # 75 Path/File access error\rCannot ") + c.file + data_dir + c.reason +
                                 "\r" + c.note + data_dir + "/Sweep.PLM.");
  EXPECT_EQ(boxes()[1].title, c.title);
  EXPECT_EQ(boxes()[2].text, "There is a problem with plotMAR");
  EXPECT_EQ(text("Sweep.PLM"), contour_drawing());
  EXPECT_EQ(program->exit_code(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeterministicRunWithPlottingFailure,
    ::testing::Values(PlottingFailure{"TheDrawing", true, "read Sweep.PLM in the folder ", "", "File Read Error",
                                      "The plotting program could not read the drawing; it is whole in "},
                      PlottingFailure{"ItsPicture", false, "write Sweep.PLM.png in the folder ", ": Permission denied",
                                      "File Write Error",
                                      "The plotting program could not write the drawing's picture; the drawing is "
                                      "whole in "}),
    [](const ::testing::TestParamInfo<PlottingFailure>& info) { return std::string(info.param.name); });

}  // namespace
