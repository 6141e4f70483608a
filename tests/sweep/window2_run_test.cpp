// The Monte-Carlo run with recorded programs in place of TABLOR, DUVO,
// contour, ellipse and the plotting program: the stages in their order,
// the way back to window 2, the overlays merged into Sweep.PLM, the
// clean-up and the end of the program.
#include <unistd.h>

#include <QGroupBox>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "drawing_programs/drawing_notice.h"
#include "drawing_programs/end_marker.h"
#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/folder_lock.h"
#include "platform/numbers.h"
#include "platform/process_runner.h"
#include "platform/ui_service.h"
#include "statistics/vesk_main_window.h"
#include "sweep/monte_carlo_overlays.h"
#include "sweep/monte_carlo_statistics_file.h"
#include "sweep/run_files.h"
#include "tests/platform/change_while_read.h"
#include "tests/platform/ended_process.h"
#include "tests/support/paint_spy.h"
#include "tests/support/unreadable_files.h"
#include "user_acts.h"
#include "window2_fixture.h"

namespace fs = std::filesystem;

namespace {

// A point table as TABLOR leaves it: two heading lines, numbered points, a block end.
const char* const kTable = "TABLOR TABLE\r\n X Y\r\n1 100 200\r\n2 150 250\r\n3 * END\r\n";

// The file's bytes; empty when it cannot be read.
std::string whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string test_data(const std::string& name) {
  const char* root = std::getenv("SWEEP_TEST_DATA");
  return std::string(root ? root : "") + "/" + name;
}

// The stages some tests choose in window 2.
enum class Road { Contour, SmoothedContour, ErrorEllipses, DeliveryAccuracy, TablorImpacts };

class Run : public sweep_test::Window2Fixture {
 protected:
  void SetUp() override {
    auto runner = std::make_unique<platform::RecordingProcessRunner>();
    runner_ = runner.get();
    runner_->on_run = [this](const platform::RecordingProcessRunner::Call& call) { play(call); };
    program->process_runner = std::move(runner);
    program->plotting_program = outside::recording_plotting_program(plot_log);
    program->notice = [this](const std::string& text) { notices.push_back(text); };
    for (const char* exe : {"Tablor", "DUVO", "contour", "Ellipse"}) temp.write("program/" + std::string(exe), "");
    open_window2(input_file(), input_name());
  }
  virtual std::string input_file() { return sweep_test::monte_carlo_file(); }
  virtual std::string input_name() { return "IMPACT.ASC"; }

  // The recorded child: what the program would leave in the working directory.
  void play(const platform::RecordingProcessRunner::Call& call) {
    const std::string exe = platform::names::file_part(platform::split_command_line(call.command_line).executable);
    const std::string progress = w2().lblPleaseWait->Caption().toStdString();
    started.push_back(exe + ": " + progress);
    if (exe == marker_made_while) temp.write("data/SWEEP.END", "");  // contour run by itself, by a person
    // The start numbered failing_start writes its output and then fails.
    runner_->end = started.size() == failing_start ? failing_end : platform::ChildEnd::exited(0);
    commands.push_back(call.command_line);
    if (exe == "Tablor") {
      const std::string table = progress.substr(25, progress.find(" - ") - 25);  // "Tablor Running to create X"
      if (tablor_writes) temp.write("data/" + table, kTable);
    } else if (exe == "DUVO") {
      temp.write("data/DUVO.ASC", "traces\r\n");
    } else if (exe == "contour") {
      if (while_contour_runs) while_contour_runs();
      contour_log = whole_file(temp.path("data/" + platform::split_command_line(call.command_line).argument));
      if (contour_draws) fs::copy_file(test_data("drawing/contour_small.plm"), temp.path("data/CONTOUR.PLM"));
      if (!contour_draws) leave_end_marker();  // contour's Exit without a drawing
    } else if (exe == "Ellipse") {
      at_ellipse_da_asc = fs::exists(temp.path("data/DA.ASC"));
      at_ellipse_vesk_asc = fs::exists(temp.path("data/VESK.ASC"));
      at_ellipse_x_trace = program->VESKMain().lblXTrace.Caption;
      ellipse_log_path = platform::split_command_line(call.command_line).argument;
      ellipse_log = whole_file(ellipse_log_path);
      if (while_ellipse_runs) while_ellipse_runs();
      if (ellipse_draws) {
        fs::copy_file(test_data("drawing/ellipse_small.plm"), temp.path("data/ELLIPSE.plm"),
                      fs::copy_options::overwrite_existing);
      }
      if (ellipse_exits) leave_end_marker();  // ellipse's Exit
    }
  }

  // What contour and ellipse started by sweep do at their Exit: the marker
  // where sweep told them (drawing_programs/end_marker.h).
  void leave_end_marker() {
    const char* marker = std::getenv(drawing_programs::kEndMarkerVariable);
    ASSERT_NE(marker, nullptr) << "sweep named no end marker for its child";
    marker_at_start = marker;
    std::ofstream(marker, std::ios::binary).flush();
  }

  void choose(Road road) {
    sweep::frmSweep2B& w = w2();
    switch (road) {
      case Road::SmoothedContour:
        w.chkSmoothing->SetValue(1);
        [[fallthrough]];
      case Road::Contour:
        mouse_click(w.chkBouCon);
        mouse_click(w.optStatAnalysis[road == Road::Contour ? 2 : 1]);
        return;
      case Road::ErrorEllipses:
      case Road::DeliveryAccuracy:
        mouse_click(road == Road::ErrorEllipses ? w.chkErrorEllips : w.chkDAErrorEll);
        w.lblXTrace->SetCaption("XIMP");
        w.lblYTrace->SetCaption("YIMP");
        return;
      case Road::TablorImpacts:
        w.chkTorFileImp->SetValue(1);
        return;
    }
  }

  void run_continue() {
    try {
      mouse_click(w2().cmdContinue1);
    } catch (const platform::UnexpectedUi& e) {
      ADD_FAILURE() << e.what;
    }
  }
  bool in_data(const std::string& name) const { return platform::names::file_exists(temp.path("data/" + name)); }
  // What the run says of the drawing `name` of the working directory that stays.
  std::vector<std::string> kept(const std::string& writer, const std::string& name) const {
    return {drawing_programs::DrawingWrittenNotice(writer, program->program_directory(), temp.path("data/" + name))};
  }
  std::string program_file(const std::string& name) const { return temp.path("program/" + name); }

  // Ellipse was handed the control file the run wrote for it, by the path
  // it wrote it at: in a folder of the run's own under the temporary folder,
  // neither the working directory nor sweep's folder.
  void expect_ellipse_started_with_the_runs_own_log(const std::string& command) const {
    EXPECT_EQ(command, program_file("Ellipse") + " " + ellipse_log_path);
    const fs::path log(ellipse_log_path);
    EXPECT_EQ(log.filename(), "Ellipse.LOG");
    EXPECT_EQ(log.parent_path().parent_path(), fs::temp_directory_path());
    EXPECT_EQ(log.parent_path().filename().string().rfind("sweep-run." + std::to_string(getpid()) + ".", 0), 0u)
        << log;
    EXPECT_EQ(ellipse_log.rfind("\"Ellipse2\"", 0), 0u) << ellipse_log;
    EXPECT_NE(ellipse_log.find("\"" + temp.path("data") + "/VESK.ASC\""), std::string::npos) << ellipse_log;
  }

  platform::RecordingProcessRunner* runner_ = nullptr;
  std::vector<std::string> plot_log, started, commands, notices;
  bool tablor_writes = true, contour_draws = true, ellipse_draws = true;
  std::string marker_made_while;  // the program ("Tablor", "DUVO") while which a SWEEP.END comes
  std::size_t failing_start = 0;  // 1 for the first start; 0: none fails
  platform::ChildEnd failing_end = platform::ChildEnd::killed(11);
  bool at_ellipse_da_asc = false, at_ellipse_vesk_asc = false;
  std::string at_ellipse_x_trace;
  std::function<void()> while_contour_runs;  // what contour, or the user meanwhile, does
  std::function<void()> while_ellipse_runs;  // what the user does meanwhile
  bool ellipse_exits = false;                // ellipse's user leaves it by Exit
  std::string contour_log;                   // the control file contour was handed, as it read it
  std::string ellipse_log_path, ellipse_log;  // the same for ellipse
  std::string marker_at_start;               // where the child left its end marker
};

TEST_F(Run, TheTableStagesRunInOrderConvertTheirTablesAndEndTheProgram) {
  temp.write("data/Traj.ASC", "trajectories\r\n");
  sweep::frmSweep2B& w = w2();
  w.chkTrajTraces->SetValue(1);
  w.chkTorFileTT->SetValue(1);
  w.chkTorFileImp->SetValue(1);
  run_continue();

  EXPECT_EQ(started, (std::vector<std::string>{
                         "Tablor: Tablor Running to create TABLOIMP.ASC - Please Wait",
                         "Tablor: Tablor Running to create TABLOTT.ASC - Please Wait",
                         "DUVO: DUVO Running to create DUVO.ASC  - Please Wait",
                         "Tablor: Tablor Running to create TABLOTTM.ASC - Please Wait",
                     }));
  EXPECT_EQ(commands[0], program_file("Tablor") + " " + temp.path("program") + "/tablor.log");
  EXPECT_EQ(commands[2], program_file("DUVO") + " " + temp.path("program") + "/duvo.log");
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
  // The converted tables stay; the y column changed sign.
  for (const char* table : {"TABLOIMP.ASC", "TABLOTT.ASC", "TABLOTTM.ASC"}) {
    EXPECT_TRUE(in_data(table)) << table;
    EXPECT_NE(data(table).find("-200"), std::string::npos) << data(table);
  }
  for (const char* gone : {"Tablor.LOG", "DUVO.Log", "DUVO.ASC"}) EXPECT_FALSE(in_data(gone)) << gone;
  EXPECT_TRUE(in_data("SweepF2.Log"));
  EXPECT_TRUE(plot_log.empty());
  EXPECT_TRUE(boxes().empty());
}

// TABLOR's control file is the run's: the clean-up deletes it after a run
// of the table stage alone, and keeps the table.
TEST_F(Run, TheImpactTableStageAloneLeavesItsTableAndNotItsControlFile) {
  w2().chkTorFileImp->SetValue(1);
  run_continue();
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_TRUE(in_data("TABLOIMP.ASC"));
  EXPECT_FALSE(in_data("Tablor.LOG"));
}

TEST_F(Run, AMissingTableIsTheProblemOfTablor) {
  w2().chkTorFileImp->SetValue(1);
  tablor_writes = false;
  temp.write("data/TABLOIMP.ASC", kTable);  // an earlier run's table does not count
  ui.answer_box(platform::mb::kOk);
  run_continue();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "There is a problem with Tablor");
  EXPECT_EQ(boxes()[0].style, platform::mb::kOkOnly | platform::mb::kExclamation);
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(in_data("Tablor.LOG"));  // no clean-up
  EXPECT_EQ(data("TABLOIMP.ASC"), kTable);  // as it was: neither converted again nor deleted
}

TEST_F(Run, ACancelledLocateDialogStopsBeforeAnyStart) {
  fs::remove(program_file("Tablor"));
  w2().chkTorFileImp->SetValue(1);
  temp.write("data/TABLOIMP.ASC", kTable);  // an earlier run's output is not touched
  ui.answer_box(platform::mb::kYes);
  ui.answer_open(std::nullopt);
  ui.answer_box(platform::mb::kOk);
  run_continue();
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, "Can not locate program Tablor.  Would you like to find this program yourself?");
  EXPECT_EQ(boxes()[1].text, "There is a problem with Tablor");
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(data("TABLOIMP.ASC"), kTable);
}

TEST_F(Run, BoundariesAndContoursDrawTheStatisticAndHandSweepPlmToThePlotter) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[1]);
  w.chkDataFileRM->SetValue(1);
  w.lblRMODFN->SetCaption("map.asc");
  temp.write("data/SWEEP.BIV", "kept\r\n");
  temp.write("data/SWEEP.MEA", "an earlier run's\r\n");
  ui.answer_box(platform::mb::kYes);
  run_continue();

  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], "contour: Running CONTOUR - Please Wait");
  EXPECT_EQ(commands[0], program_file("contour") + " CONTOUR.LOG");  // as the run wrote it
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "A CONTOUR.PLM file exists in this directory. Do you wish to continue to PlotMAR?");
  EXPECT_EQ(boxes()[0].style, platform::mb::kYesNo | platform::mb::kInformation);
  const std::string wd = temp.path("data");
  EXPECT_EQ(plot_log, (std::vector<std::string>{"filename=" + wd + "/Sweep.PLM", "DataFileName=map.asc",
                                                 "workingdir=" + wd, "OLECaption=SWEEP", "DoDRAW", "Quit"}));
  // No overlay: the drawing itself became Sweep.PLM.
  EXPECT_TRUE(in_data("Sweep.PLM"));
  EXPECT_FALSE(in_data("Contour.PLM"));
  for (const char* gone : {"SWEEP.MEA", "CONTOUR.LOG"}) EXPECT_FALSE(in_data(gone)) << gone;
  EXPECT_TRUE(in_data("SWEEP.BIV"));
  EXPECT_EQ(notices, kept("SWEEP", "Sweep.PLM"));
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
}

TEST_F(Run, WithoutAContourDrawingTheRunReturnsToWindowTwo) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[2]);
  contour_draws = false;
  run_continue();
  EXPECT_FALSE(program->ended());
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(w.chkBouCon->isEnabled());
  EXPECT_TRUE(w.optStatAnalysis[2]->Value());
  EXPECT_FALSE(ui.busy());
  EXPECT_FALSE(w.pnlPleaseWait->isVisibleTo(&w));
  EXPECT_TRUE(in_data("SWEEP.VAR"));
  EXPECT_TRUE(in_data("CONTOUR.LOG"));
  // Contour's end marker went into the run's own folder, which the return
  // removed with it: none is left to end a later run.
  EXPECT_FALSE(in_data("SWEEP.END"));
  EXPECT_FALSE(marker_at_start.empty());
  EXPECT_FALSE(fs::exists(fs::path(marker_at_start).parent_path()));
  EXPECT_EQ(std::getenv(drawing_programs::kEndMarkerVariable), nullptr);
  EXPECT_TRUE(notices.empty());
  // The settings window's options are cleared after the statistics pass.
  EXPECT_FALSE(program->VESKMain().optStatAnalysis(2).Value());
}

// A SWEEP.END of the working directory is not the run's (contour run by
// itself left it): the return to window 2 leaves it, as the next run does.
TEST_F(Run, AReturnToWindowTwoLeavesASweepEndThatIsNotTheRuns) {
  temp.write("data/SWEEP.END", "");
  choose(Road::Contour);
  contour_draws = false;
  run_continue();
  EXPECT_FALSE(program->ended());
  EXPECT_TRUE(in_data("SWEEP.END"));
}

// An earlier run's drawing is neither deleted before contour starts nor
// taken for the one contour did not draw.
TEST_F(Run, AnEarlierContourDrawingIsKeptAndNeverTakenForANewOne) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[2]);
  temp.write("data/CONTOUR.PLM", "an earlier run's drawing\r\n");
  contour_draws = false;
  run_continue();
  EXPECT_FALSE(program->ended());
  EXPECT_TRUE(boxes().empty());  // no "A CONTOUR.PLM file exists" question
  EXPECT_TRUE(plot_log.empty());
  EXPECT_EQ(data("CONTOUR.PLM"), "an earlier run's drawing\r\n");
}

// The same for ellipse: the run stops at the stage's problem, the earlier
// drawing as it was.
TEST_F(Run, AnEarlierEllipseDrawingIsKeptAndNeverTakenForANewOne) {
  choose(Road::ErrorEllipses);
  temp.write("data/ELLIPSE.plm", "an earlier run's drawing\r\n");
  ellipse_draws = false;
  ui.answer_box(platform::mb::kOk);
  run_continue();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "There is a problem with Ellipse");
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(plot_log.empty());
  EXPECT_EQ(data("ELLIPSE.plm"), "an earlier run's drawing\r\n");
}

TEST_F(Run, ANoToThePlotterReturnsToWindowTwo) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[1]);
  ui.answer_box(platform::mb::kNo);
  run_continue();
  EXPECT_FALSE(program->ended());
  EXPECT_TRUE(plot_log.empty());
  EXPECT_EQ(notices, kept("CONTOUR", "CONTOUR.PLM"));  // contour's drawing stays
  EXPECT_TRUE(w.cmdContinue1->isEnabled());
  EXPECT_TRUE(w.lstAcroList->isEnabled());
}

TEST_F(Run, TheTickedOverlaysAreMergedInTheirChain) {
  temp.write("data/Traj.ASC", "trajectories\r\n");
  temp.write("data/points.asc", kTable);
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[1]);
  w.chkDataFileImp->SetValue(1);
  w.lblIPDataFN->SetCaption(QString::fromStdString(temp.path("data/points.asc")));
  w.chkTorFileTT->SetValue(1);
  ui.answer_box(platform::mb::kYes);
  run_continue();
  ASSERT_EQ(started.size(), 2u);  // TABLOR on Traj.ASC, then contour
  EXPECT_TRUE(in_data("Sweep.PLM"));
  EXPECT_TRUE(in_data("Contour.PLM"));  // merges ran: the drawing stays beside Sweep.PLM
  for (const char* gone : {"Swp_Mer1.TMP", "Swp_ImpX.asc", "Swp_TT.asc"}) EXPECT_FALSE(in_data(gone)) << gone;
  const std::string merged = data("Sweep.PLM");
  EXPECT_EQ(merged.rfind("CONTOUR output", 0), 0u) << merged;
  EXPECT_TRUE(in_data("TABLOTT.ASC"));
  EXPECT_TRUE(program->ended());
}

TEST_F(Run, ErrorEllipsesWriteVeskAscAndStartEllipse) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkErrorEllips);
  w.lblXTrace->SetCaption("XIMP");
  w.lblYTrace->SetCaption("YIMP");
  w.chkTorFileImp->SetValue(1);  // printed, never merged into an ellipse drawing
  run_continue();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1], "Ellipse: Running Ellipse - Please Wait");
  expect_ellipse_started_with_the_runs_own_log(commands[1]);
  EXPECT_TRUE(at_ellipse_vesk_asc);
  EXPECT_FALSE(at_ellipse_da_asc);
  EXPECT_TRUE(program->state.EllipseRun);
  EXPECT_FALSE(program->state.DAFlag);
  EXPECT_EQ(at_ellipse_x_trace, "XIMP");
  EXPECT_TRUE(in_data("Sweep.PLM"));
  EXPECT_EQ(data("Sweep.PLM").find("TABLOR"), std::string::npos);
  for (const char* gone : {"VESK.ASC", "ELLIPSE.plm"}) EXPECT_FALSE(in_data(gone)) << gone;
  EXPECT_FALSE(fs::exists(program_file("Ellipse.LOG")));
  EXPECT_FALSE(in_data("Ellipse.LOG"));
  EXPECT_FALSE(fs::exists(fs::path(ellipse_log_path).parent_path()));  // gone with the run's folder
  EXPECT_TRUE(in_data("TABLOIMP.ASC"));
  EXPECT_EQ(plot_log.size(), 6u);
  EXPECT_EQ(notices, kept("SWEEP", "Sweep.PLM"));
  EXPECT_TRUE(program->ended());
}

// Two drawing outputs (ticked by the keyboard or from remembered settings):
// the first hand-off to the plotter leaves the working directory as it was
// for the second stage's control files and hand-off.
TEST_F(Run, ASecondDrawingStageStillNamesTheWorkingDirectory) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[1]);
  w.chkErrorEllips->SetValue(1);
  w.lblXTrace->SetCaption("XIMP");
  w.lblYTrace->SetCaption("YIMP");
  ui.answer_box(platform::mb::kYes);
  run_continue();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_TRUE(at_ellipse_vesk_asc);
  const std::string wd = temp.path("data");
  ASSERT_EQ(plot_log.size(), 12u);
  EXPECT_EQ(plot_log[6], "filename=" + wd + "/Sweep.PLM");
  EXPECT_EQ(plot_log[8], "workingdir=" + wd);
  EXPECT_EQ(program->state.WorkingDirectory, wd + "/");
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
}

TEST_F(Run, DeliveryAccuracyEllipsesRunTheDeliveryAccuracyPass) {
  ui.set_strict_ok_boxes(false);
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkDAErrorEll);
  w.lblXTrace->SetCaption("XIMP");
  w.lblYTrace->SetCaption("YIMP");
  w.lblSpeed->SetCaption(" VIMP ");
  w.lblAzim->SetCaption("AZIMX");
  w.lblDive->SetCaption("DIVE");
  w.txtPCCE->SetText("40");
  run_continue();
  const sweep::SweepState& s = program->state;
  EXPECT_TRUE(s.DAFlag);
  EXPECT_TRUE(s.DAImpactFlag);
  EXPECT_EQ(s.SpeedAcronym, "VIMP");
  EXPECT_FLOAT_EQ(s.TargetRadius, 5.0f);
  EXPECT_FLOAT_EQ(s.Granularity, 0.9f);
  EXPECT_FLOAT_EQ(s.CircularErrorFraction, 0.4f);
  EXPECT_FLOAT_EQ(s.GeSigma, 4.0f);
  ASSERT_EQ(started.size(), 1u) << (boxes().empty() ? "" : boxes()[0].text);
  expect_ellipse_started_with_the_runs_own_log(commands[0]);
  EXPECT_NE(ellipse_log.find("\"DAP=1\""), std::string::npos) << ellipse_log;
  EXPECT_TRUE(at_ellipse_da_asc);
  EXPECT_FALSE(in_data("DA.ASC"));
  EXPECT_TRUE(program->ended());
}

TEST_F(Run, AGeSigmaThatIsNoNumberReturnsToWindowTwo) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkDAErrorEll);
  w.lblXTrace->SetCaption("XIMP");
  w.lblYTrace->SetCaption("YIMP");
  w.lblSpeed->SetCaption("VIMP");
  w.lblAzim->SetCaption("AZIMX");
  w.lblDive->SetCaption("DIVE");
  w.txtGESIGMA->SetText(QString());
  ui.answer_box(platform::mb::kOk);
  run_continue();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "GE SIGMA Value Invalid");
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(program->ended());
  EXPECT_TRUE(w.txtGESIGMA->isEnabled());
}

// A child that crashes or fails, at every start of the run.
enum class Stage { TablorImpacts, TablorTraces, Duvo, DuvoTable, Contour, ErrorEllipses, DeliveryAccuracy };

struct FailingChild {
  const char* name;
  Stage stage;
  std::size_t failing_start;  // which start of the run fails
  platform::ChildEnd end;
  const char* message;  // the stage's problem message
  const char* output;   // what the child wrote (whole) before it failed
  bool output_stays;    // contour's and ellipse's, written through the file layer; a tool's goes
};

class RunWithFailingChild : public Run, public ::testing::WithParamInterface<FailingChild> {
 protected:
  void tick(Stage stage) {
    sweep::frmSweep2B& w = w2();
    temp.write("data/Traj.ASC", "trajectories\r\n");
    switch (stage) {
      case Stage::TablorImpacts: w.chkTorFileImp->SetValue(1); break;
      case Stage::TablorTraces: w.chkTorFileTT->SetValue(1); break;
      case Stage::Duvo:
      case Stage::DuvoTable: w.chkTrajTraces->SetValue(1); break;
      case Stage::Contour:
        mouse_click(w.chkBouCon);
        mouse_click(w.optStatAnalysis[1]);
        break;
      case Stage::ErrorEllipses:
      case Stage::DeliveryAccuracy:
        ui.set_strict_ok_boxes(false);
        mouse_click(stage == Stage::ErrorEllipses ? w.chkErrorEllips : w.chkDAErrorEll);
        w.lblXTrace->SetCaption("XIMP");
        w.lblYTrace->SetCaption("YIMP");
        w.lblSpeed->SetCaption("VIMP");
        w.lblAzim->SetCaption("AZIMX");
        w.lblDive->SetCaption("DIVE");
        break;
    }
  }
  // The bytes the recorded child leaves under `output`.
  static std::string written_by_the_child(const std::string& output) {
    if (output == "DUVO.ASC") return "traces\r\n";
    if (output == "CONTOUR.PLM" || output == "ELLIPSE.plm") {
      std::ifstream in(test_data(output == "CONTOUR.PLM" ? "drawing/contour_small.plm" : "drawing/ellipse_small.plm"),
                       std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }
    return kTable;
  }
};

// Faults guarded: a child that crashed or failed after writing its output
// was taken as finished: its table went on to the sign conversion, its
// drawing to the merges and the plotting program, the run ended with 0. And
// the drawing it had closed whole was deleted with the failure, though it
// had replaced the earlier run's: neither was left. TABLOR and DUVO write as
// they please: what a failed one wrote may be cut, and goes.
TEST_P(RunWithFailingChild, GoesNoFurtherKeepsTheWholeOutputAndShowsTheStagesProblem) {
  const FailingChild& c = GetParam();
  tick(c.stage);
  failing_start = c.failing_start;
  failing_end = c.end;
  ui.answer_box(platform::mb::kOk);
  run_continue();

  EXPECT_EQ(started.size(), c.failing_start);  // nothing started after it
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes().back().text, c.message);
  EXPECT_EQ(boxes().back().style, platform::mb::kOkOnly | platform::mb::kExclamation);
  EXPECT_EQ(data(c.output), c.output_stays ? written_by_the_child(c.output) : "")  // untouched, or gone
      << "the failed child's " << c.output;
  EXPECT_EQ(in_data(c.output), c.output_stays);
  EXPECT_FALSE(in_data("Sweep.END"));
  EXPECT_FALSE(in_data("Sweep.PLM"));
  EXPECT_TRUE(plot_log.empty());
  EXPECT_TRUE(notices.empty());  // no drawing is named as the run's
  EXPECT_FALSE(ui.busy());
  EXPECT_TRUE(program->ended());  // never back to window 2, not even from contour
  EXPECT_EQ(program->exit_code(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, RunWithFailingChild,
    ::testing::Values(
        FailingChild{"TablorOnImpacts", Stage::TablorImpacts, 1, platform::ChildEnd::killed(11),
                     "There is a problem with Tablor", "TABLOIMP.ASC", false},
        FailingChild{"TablorOnTraces", Stage::TablorTraces, 1, platform::ChildEnd::exited(1),
                     "There is a problem with Tablor", "TABLOTT.ASC", false},
        FailingChild{"Duvo", Stage::Duvo, 1, platform::ChildEnd::killed(11), "There is a problem with DUVO",
                     "DUVO.ASC", false},
        FailingChild{"TablorOnDuvo", Stage::DuvoTable, 2, platform::ChildEnd::exited(2),
                     "There is a problem with Tablor", "TABLOTTM.ASC", false},
        FailingChild{"Contour", Stage::Contour, 1, platform::ChildEnd::killed(11),
                     "There is a problem with CONTOUR", "CONTOUR.PLM", true},
        FailingChild{"EllipseOfErrorEllipses", Stage::ErrorEllipses, 1, platform::ChildEnd::killed(11),
                     "There is a problem with Ellipse", "ELLIPSE.plm", true},
        FailingChild{"EllipseOfDeliveryAccuracy", Stage::DeliveryAccuracy, 1, platform::ChildEnd::exited(1),
                     "There is a problem with Ellipse", "ELLIPSE.plm", true}),
    [](const ::testing::TestParamInfo<FailingChild>& info) { return std::string(info.param.name); });

// Window 2 shown, with the fake child of tests/support as contour, started
// for real: what the window does while sweep waits for it.
class RunWaitingForAChild : public sweep_test::Window2Fixture {
 protected:
  void SetUp() override {
    program->plotting_program = outside::recording_plotting_program(plot_log);
    fs::copy_file(FAKE_CHILD, temp.path("program/contour"));
    open_window2(sweep_test::monte_carlo_file());
    w2().show();
    testing_qt::settle();
  }
  std::vector<std::string> plot_log;
};

// Fault guarded: while sweep waited for a child its windows were not
// repainted: the please-wait text never showed and a timed notice stayed up.
// The wait stays modal: no click or close reaches the window meanwhile.
TEST_F(RunWaitingForAChild, ThePleaseWaitTextShowsAndInputIsRefused) {
  sweep::frmSweep2B& w = w2();
  temp.write("data/fake_child.plan", "echo started >> starts.txt\nsleep 1\n");  // leaves no drawing
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[1]);
  w.tmrTimer->setInterval(200);
  // Larger than its page, so that nothing scrolls: the please-wait panel,
  // at the right end of its band and as wide as each text, lies in view,
  // where a paint reaches it.
  w.resize(2000, 1200);
  testing_qt::settle();
  w.ShowTimedNotice("Traj.ASC File Exists!");
  testing_qt::PaintSpy spy(w.lblPleaseWait);

  bool looked = false, panel_shown = false, busy = false, notice_hidden = false, still_shown = false;
  std::vector<QString> painted;
  QTimer::singleShot(600, [&] {
    looked = true;
    painted = spy.painted;
    panel_shown = w.pnlPleaseWait->isVisible();
    busy = ui.busy();
    notice_hidden = !w.pnlTimerMes->isVisible();
    mouse_click(w.cmdContinue1);  // would start the run once more
    w.close();
    still_shown = w.isVisible();
  });
  mouse_click(w.cmdContinue1);

  ASSERT_TRUE(looked) << "nothing ran while the child ran";
  ASSERT_FALSE(painted.empty()) << "window 2 was not painted while the child ran";
  EXPECT_EQ(painted.back(), "Running CONTOUR - Please Wait");
  EXPECT_TRUE(panel_shown);
  EXPECT_TRUE(busy);
  EXPECT_TRUE(notice_hidden) << "the timed notice stayed up";
  EXPECT_TRUE(still_shown) << "window 2 closed while the child ran";
  EXPECT_EQ(data("starts.txt"), "started\n");  // the click did not start a second run
  // Without a drawing the run is back in window 2, which takes input again.
  EXPECT_FALSE(program->ended());
  EXPECT_TRUE(w.chkBouCon->isEnabled());
  EXPECT_FALSE(ui.busy());
}

// The same small file with a target offset in every record.
class RunWithOffset : public Run {
 protected:
  std::string input_file() override { return offset_file({0.0}); }

  // Aim points at ranges 1000 and 2000 on each angle, target offset (120, -80).
  static std::string offset_file(const std::vector<double>& angles) {
    std::vector<std::string> names = sweep_test::kMonteCarloNames;
    names.insert(names.end(), {"SCEL1", "SCEL2"});
    std::vector<std::vector<double>> records;
    for (double angle : angles) {
      for (double range : {1000.0, 2000.0}) {
        for (int run = 0; run < 3; ++run) records.push_back({range, angle, 3.0 + run, -2.0, 250, 0.2, 0.5, 120, -80});
      }
    }
    return sweep_test::data_file("offset", names, records);
  }
};

TEST_F(RunWithOffset, TheContourDrawingIsFramedAnewAroundTheOffset) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[1]);
  ui.answer_box(platform::mb::kYes);
  run_continue();
  EXPECT_FALSE(program->state.TargetAtOrigin);
  ASSERT_TRUE(in_data("Sweep.PLM"));
  std::ifstream original(test_data("drawing/contour_small.plm"), std::ios::binary);
  const std::string drawn((std::istreambuf_iterator<char>(original)), {});
  EXPECT_NE(data("Sweep.PLM"), drawn);
  EXPECT_EQ(data("Sweep.PLM").rfind("CONTOUR output", 0), 0u);
  EXPECT_FALSE(in_data("EllTemp.Tmp"));
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
}

// Aim points at ranges 1000 and 2000 on the rays of 0 and 90 degrees (the
// input's angles in radians), target offset (120, -80).
struct OffsetStageCase {
  const char* name;
  bool contour;  // boundaries and contours; otherwise error ellipses
};

class RunWithOffsetOnTwoRays : public RunWithOffset, public ::testing::WithParamInterface<OffsetStageCase> {
 protected:
  std::string input_file() override { return offset_file({0.0, 1.5707963}); }

  void tick_the_stage() {
    sweep::frmSweep2B& w = w2();
    if (GetParam().contour) {
      mouse_click(w.chkBouCon);
      mouse_click(w.optStatAnalysis[1]);
    } else {
      mouse_click(w.chkErrorEllips);
      w.lblXTrace->SetCaption("XIMP");
      w.lblYTrace->SetCaption("YIMP");
    }
  }

  // XMAX, XMIN, YMAX, YMIN of Sweep.PLM's second line.
  std::vector<double> sweep_plm_frame() const {
    std::istringstream lines(data("Sweep.PLM"));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    std::istringstream numbers(line);
    std::vector<double> frame(4);
    for (double& v : frame) numbers >> v;
    return frame;
  }
};

// Regression: both drawings show every aim point below the x axis, the
// contour drawing because contour draws y negated, the ellipse drawing
// because VESK.ASC holds the angles negated. The contour stage framed the
// mirror image (y up to +2000), and the ellipse stages read VESK.ASC's
// angles, always in degrees, in the input's unit (radians here), which
// scattered the frame.
TEST_P(RunWithOffsetOnTwoRays, TheNewFrameHoldsTheAimPointsWhereTheDrawingShowsThem) {
  tick_the_stage();
  ui.answer_box(platform::mb::kYes);
  run_continue();
  ASSERT_TRUE(in_data("Sweep.PLM"));
  const std::vector<double> f = sweep_plm_frame();
  EXPECT_NEAR(f[3], -2080, 1e-6);  // the rays of 90 degrees, down to -2000, then the offset
  EXPECT_NEAR(f[2], 0, 1e-6);      // the rays of 0 degrees, on the x axis
  EXPECT_NEAR(f[2] - f[3], 0.7124 * (f[0] - f[1]), 1e-6);
  EXPECT_EQ(program->exit_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, RunWithOffsetOnTwoRays,
    ::testing::Values(OffsetStageCase{"Contour", true}, OffsetStageCase{"ErrorEllipses", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Run, NoTickedStageGoesStraightToTheCleanUp) {
  temp.write("data/DA.ASC", "old\r\n");
  run_continue();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(data("DA.ASC"), "old\r\n");  // not the run's: the clean-up leaves it
  EXPECT_TRUE(notices.empty());           // no drawing made, none named
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
}

// --- failures: what the run window 2 asks for, and nothing run on nothing -----------

// Guards the contour run that wrote VESK.ASC because VESK.LOG had left the
// settings window in its two-trace mode, and handed contour a statistics
// file never written.
TEST_F(Run, TheTwoTraceModeLeftByVeskLogDoesNotTurnAContourRunIntoATraceRun) {
  statistics::frmVESKMain& settings = program->VESKMain();
  settings.chkTCONInput.SetValue(1);  // as restored from VESK.LOG
  program->state.TconMode = true;
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[2]);
  contour_draws = false;  // back to window 2, the files kept to look at
  run_continue();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], "contour: Running CONTOUR - Please Wait");
  EXPECT_TRUE(in_data("SWEEP.VAR"));
  EXPECT_FALSE(in_data("VESK.ASC"));
  EXPECT_NE(data("CONTOUR.LOG").find("SWEEP.VAR"), std::string::npos);
  EXPECT_FALSE(program->state.TconMode);
  EXPECT_TRUE(boxes().empty());
}

// Guards option 7 "UniVarient CEP", restored from SweepF2.Log: it wrote
// no statistics file and contour was handed a missing SWEEP.CEP (or a
// smoothing of nothing).
struct CepOptionCase {
  const char* name;
  bool smoothing;
  const char* file;
};

class RunOptionSeven : public Run, public ::testing::WithParamInterface<CepOptionCase> {};

TEST_P(RunOptionSeven, WritesTheCepFileAsTheSettingsWindowsOptionDoes) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  // As the remembered settings restore it: set, not clicked.
  w.optStatAnalysis[7]->SetValue(true);
  w.txtCEPPercent->SetText("75");
  w.chkSmoothing->SetValue(GetParam().smoothing ? 1 : 0);
  contour_draws = false;
  run_continue();
  ASSERT_EQ(started.size(), 1u) << (boxes().empty() ? "" : boxes()[0].text);
  EXPECT_TRUE(in_data(GetParam().file));
  EXPECT_NE(data("CONTOUR.LOG").find(GetParam().file), std::string::npos);
  EXPECT_EQ(program->state.StatisticIndex, 7);
  EXPECT_EQ(program->state.CepPercent, 75);
  EXPECT_TRUE(boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Smoothing, RunOptionSeven,
                         ::testing::Values(CepOptionCase{"Off", false, "SWEEP.CEP"},
                                           CepOptionCase{"On", true, "SWP_S1.CEP"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards a child started on an input that is not there, or on an earlier
// run's file that the pass did not write again: the stage's problem
// message, exit code 1, no program started.
TEST_F(Run, AStatisticsFileThatWasNotWrittenIsTheStagesProblem) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[1]);
  mouse_click(w.chkSmoothing);
  program->state.SmoothingMode = 0;  // a smoothing that writes nothing
  temp.write("data/SWP_S1.MEA", "an earlier run's\r\n");
  ui.answer_box(platform::mb::kOk);  // "This chksmoothing Option Not Available at This Time"
  ui.answer_box(platform::mb::kOk);
  run_continue();
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "There is a problem with SWEEP/VESK");
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_EQ(data("SWP_S1.MEA"), "an earlier run's\r\n");  // kept as it was, never taken for this run's
}

TEST_F(Run, ATrajectoryFileThatIsNotThereIsTheProblemOfTablor) {
  w2().chkTorFileTT->SetValue(1);  // restored from the remembered settings: no look for Traj.ASC
  ui.answer_box(platform::mb::kOk);
  run_continue();
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "There is a problem with Tablor");
  EXPECT_EQ(program->exit_code(), 1);
}

// Guards a statistics file cut by a full disk that went on to contour, and
// a failed pass that ended sweep with exit code 0.
TEST_F(Run, AStatisticsFileCutByAFullDiskEndsTheRunWithoutContour) {
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[2]);
  program->files.fail_writes({"SWEEP.VAR", 200});
  ui.answer_box(platform::mb::kOk);
  run_continue();
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error # 61 Disk full\rIn module CloseFile\r" + temp.path("data/SWEEP.VAR"));
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_FALSE(in_data("SWEEP.VAR"));
}

// Guards the statistics file written in place where its temporary could
// not be made for a full disk (no block and no inode left): the previous
// SWEEP.MEA was emptied, the write failed, and it was gone. A full disk
// refuses the file before the pass, the previous one whole, in the box that
// names the file, its folder and the system's reason (status 1); a folder
// that refuses new files by its permissions has the file written in place.
struct NoTemporaryCase {
  const char* name;
  int error;
  const char* reason;  // of the box; "" where the file is written in place
};

class RunWithoutATemporary : public Run, public ::testing::WithParamInterface<NoTemporaryCase> {};

TEST_P(RunWithoutATemporary, KeepsThePreviousFileOnAFullDisk) {
  const NoTemporaryCase& c = GetParam();
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[1]);
  temp.write("data/SWEEP.MEA", "an earlier run's\r\n");
  program->files.fail_temporaries({"SWEEP.MEA", c.error});
  contour_draws = false;  // back to window 2 where the pass went through
  if (*c.reason) ui.answer_box(platform::mb::kOk);
  run_continue();
  if (*c.reason) {
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Error # 61 Disk full\rCannot write SWEEP.MEA in the folder " + temp.path("data") +
                                   ": " + c.reason);
    EXPECT_EQ(boxes()[0].title, "File Write Error");
    EXPECT_EQ(program->exit_code(), 1);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(data("SWEEP.MEA"), "an earlier run's\r\n");
  } else {
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
    EXPECT_EQ(started.size(), 1u);
    EXPECT_NE(data("SWEEP.MEA"), "an earlier run's\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Errors, RunWithoutATemporary,
                         ::testing::Values(NoTemporaryCase{"NoBlockOrInodeLeft", ENOSPC, "No space left on device"},
                                           NoTemporaryCase{"QuotaSpent", EDQUOT, "Disk quota exceeded"},
                                           NoTemporaryCase{"FolderRefusesNewFiles", EACCES, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards a run that went on to contour, status 0, with a statistics file of
// part of the aim points when the impact file was cut short while it was
// read: cut as window 1 opens it (the run opens it again and finds it
// steady), as the run opens it, or as the statistics pass opens it again
// (their open-time passes notice), the run ends with status 1, without
// contour and without SWEEP.MEA; when met before the run began, without
// any file written. (Window 1 offers no Continue after such an opening,
// startup_test.cpp; the fixture's click reaches the run's own refusal.)
struct CutImpactCase {
  const char* name;
  int opening;  // of the impact file, from window 2's Continue on; 0: window 1's
  std::string (*reader_box)(const std::string& description);
  std::string (*run_box)(const std::string& path, const std::string& description);
};

class RunOnAnImpactFileCut : public Run, public ::testing::WithParamInterface<CutImpactCase> {
 protected:
  void SetUp() override {
    // Four of the six records left, the second aim point cut short.
    const std::string impact = input_file();
    for (int line = 0; line < 3 + 4; ++line) cut_ = impact.find("\r\n", cut_) + 2;
    if (GetParam().opening == 0) {
      watch(1);
      ui.answer_box(platform::mb::kOk);  // the reader's box in window 1
    }
    Run::SetUp();
    if (GetParam().opening != 0) watch(GetParam().opening);
  }
  void watch(int opening) {
    platform_test::change_while_read(program->files, "IMPACT.ASC", opening, 0,
                                     platform_test::cut_to(static_cast<std::int64_t>(cut_)));
  }
  std::size_t cut_ = 0;
};

TEST_P(RunOnAnImpactFileCut, EndsWithoutContour) {
  const CutImpactCase& c = GetParam();
  sweep::frmSweep2B& w = w2();
  mouse_click(w.chkBouCon);
  mouse_click(w.optStatAnalysis[1]);
  if (c.opening != 0) ui.answer_box(platform::mb::kOk);
  ui.answer_box(platform::mb::kOk);
  run_continue();
  EXPECT_TRUE(started.empty());
  const std::string path = temp.path("data/IMPACT.ASC");
  const std::string description = path + " changed while it was read";
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, c.reader_box(description));
  EXPECT_EQ(boxes()[1].text, c.run_box(path, description));
  EXPECT_EQ(boxes()[1].title, "Error Reading Input File");
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_FALSE(in_data("SWEEP.MEA"));
  EXPECT_FALSE(in_data("CONTOUR.LOG"));
  if (c.opening <= 1) {
    EXPECT_FALSE(in_data("SweepF2.Log"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunOnAnImpactFileCut,
    ::testing::Values(
        CutImpactCase{"AsWindow1OpensIt", 0,
                      [](const std::string& d) { return "Error # 62 " + d + "\rIn module GetMaxMin"; },
                      [](const std::string& path, const std::string&) {
                        return "Input File Changed While It Was Read\r" + path;
                      }},
        CutImpactCase{"AsTheRunOpensIt", 1,
                      [](const std::string& d) { return "Error # 62 " + d + "\rIn module GetMaxMin"; },
                      [](const std::string& path, const std::string&) {
                        return "Input File Changed While It Was Read\r" + path;
                      }},
        CutImpactCase{"AsThePassOpensIt", 2,
                      [](const std::string& d) { return "Error # 62 " + d + "\rIn module GetMaxMin"; },
                      [](const std::string& path, const std::string& d) { return path + "\r" + d; }}),
    [](const ::testing::TestParamInfo<CutImpactCase>& info) { return std::string(info.param.name); });

// --- the user's files: the input and what the run did not write -------------------

struct ClashRunCase {
  const char* name;
  const char* input;  // the impact file's name in the data folder
  Road road;
  const char* clash;
};

class RunOnAnInputOfItsOwnNames : public Run, public ::testing::WithParamInterface<ClashRunCase> {
 protected:
  std::string input_name() override { return GetParam().input; }
};

// Guards the run that deleted its own input before reading it (SWEEP.VAR
// for a variance run, then "File Does Not Exist"; VESK.ASC for error
// ellipses; DA.ASC for delivery accuracy): one box, exit code 1, before any
// file is written or deleted.
TEST_P(RunOnAnInputOfItsOwnNames, IsRefusedBeforeAnythingIsWritten) {
  const ClashRunCase& c = GetParam();
  temp.write("data/CONTOUR.LOG", "the user's\r\n");
  choose(c.road);
  ui.answer_box(platform::mb::kOk);
  run_continue();
  ASSERT_EQ(boxes().size(), 1u);
  const std::string input = temp.path("data/" + std::string(c.input));
  EXPECT_EQ(boxes()[0].text, "Input File Is Also the Run's " + std::string(c.clash) + "\r" + input +
                                 "\rThe Run Would Overwrite or Delete It");
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(data(c.input), sweep_test::monte_carlo_file());
  EXPECT_EQ(data("CONTOUR.LOG"), "the user's\r\n");
  EXPECT_FALSE(in_data("SweepF2.Log"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunOnAnInputOfItsOwnNames,
    ::testing::Values(ClashRunCase{"VarianceOnSweepVar", "SWEEP.VAR", Road::Contour, "SWEEP.VAR"},
                      ClashRunCase{"SmoothedMeanOnItsSmoothedFile", "swp_s1.mea", Road::SmoothedContour,
                                   "SWP_S1.MEA"},
                      ClashRunCase{"ErrorEllipsesOnVeskAsc", "vesk.asc", Road::ErrorEllipses, "VESK.ASC"},
                      ClashRunCase{"DeliveryAccuracyOnDaAsc", "da.asc", Road::DeliveryAccuracy, "DA.ASC"},
                      ClashRunCase{"TablorOnItsTable", "TabloImp.asc", Road::TablorImpacts, "TABLOIMP.ASC"}),
    [](const auto& info) { return std::string(info.param.name); });

class RunOnDaimp : public Run {
 protected:
  std::string input_name() override { return "daimp.asc"; }
};

// Guards the successful error-ellipse run (exit code 0, no box) that deleted
// its input named DAIMP.ASC in its end-of-run clean-up.
TEST_F(RunOnDaimp, TheCleanUpLeavesTheInputFile) {
  choose(Road::ErrorEllipses);
  run_continue();
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_TRUE(in_data("Sweep.PLM"));
  EXPECT_EQ(data("daimp.asc"), sweep_test::monte_carlo_file());
}

// Guards the clean-up that deleted the user's VESK.ASC and ELLIPSE.LOG (as
// examples/ holds them) at the end of a contour run that never wrote them.
TEST_F(Run, TheCleanUpLeavesTheFilesTheRunDidNotWrite) {
  temp.write("data/VESK.ASC", "the user's trace statistics\r\n");
  temp.write("data/ELLIPSE.LOG", "the user's log\r\n");
  temp.write("data/Trace.DAT", "an earlier contour's\r\n");
  choose(Road::Contour);
  ui.answer_box(platform::mb::kYes);
  run_continue();
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_EQ(data("VESK.ASC"), "the user's trace statistics\r\n");
  EXPECT_EQ(data("ELLIPSE.LOG"), "the user's log\r\n");
  EXPECT_EQ(data("Trace.DAT"), "an earlier contour's\r\n");
  for (const char* gone : {"SWEEP.VAR", "CONTOUR.LOG"}) EXPECT_FALSE(in_data(gone)) << gone;
  EXPECT_TRUE(in_data("Sweep.PLM"));
}

// The files the run wrote again go, whatever was there before. An
// Ellipse.LOG of the working directory is not the run's: the run writes
// ellipse's in its own folder.
TEST_F(Run, TheCleanUpDeletesTheFilesTheRunWroteAgain) {
  temp.write("data/VESK.ASC", "an earlier run's\r\n");
  temp.write("data/Ellipse.LOG", "the user's\r\n");
  choose(Road::ErrorEllipses);
  run_continue();
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_TRUE(at_ellipse_vesk_asc);
  EXPECT_FALSE(in_data("VESK.ASC"));
  EXPECT_EQ(data("Ellipse.LOG"), "the user's\r\n");
}

// What a user does to a file while contour is open.
struct UserAct {
  const char* name;
  void (*act)(const std::string& path);
};

class RunWithAUserAtWork : public Run, public ::testing::WithParamInterface<UserAct> {};

// Guards the clean-up that took "changed since the run began" for "the run
// wrote it": the user's VESK.ASC and ELLIPSE.LOG beside a contour run,
// which never writes them, and the run's own SWEEP.VAR, changed by the user
// after the pass that wrote it, were deleted at the end (status 0).
TEST_P(RunWithAUserAtWork, TheCleanUpLeavesWhatTheUserChangedWhileContourWasOpen) {
  temp.write("data/VESK.ASC", "the user's trace statistics\r\n");
  temp.write("data/ELLIPSE.LOG", "the user's log\r\n");
  std::map<std::string, std::string> left;
  while_contour_runs = [&] {
    temp.write("data/Trace.Dat", "contour's rays\r\n");
    for (const char* name : {"VESK.ASC", "ELLIPSE.LOG", "SWEEP.VAR"}) {
      GetParam().act(temp.path("data/" + std::string(name)));
      left[name] = data(name);
    }
  };
  choose(Road::Contour);
  ui.answer_box(platform::mb::kYes);
  run_continue();
  EXPECT_EQ(program->exit_code(), 0);
  ASSERT_EQ(left.size(), 3u);
  for (const auto& [name, bytes] : left) EXPECT_EQ(data(name), bytes) << name;
  for (const char* gone : {"CONTOUR.LOG", "Trace.Dat"}) EXPECT_FALSE(in_data(gone)) << gone;
  EXPECT_TRUE(in_data("Sweep.PLM"));
}

INSTANTIATE_TEST_SUITE_P(Acts, RunWithAUserAtWork,
                         ::testing::Values(UserAct{"Edited", sweep_test::edit}, UserAct{"Touched", sweep_test::touch},
                                           UserAct{"MadeReadOnly", sweep_test::make_read_only},
                                           UserAct{"HardLinked", sweep_test::hard_link}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the folder's lock ------------------------------------------------------------

// Guards the lock kept while sweep waited for its user in window 2: a
// second sweep in the folder was refused then. The run holds the folder
// from its start to its end, its programs' time included.
TEST_F(Run, TheRunHoldsTheFolderUntilItIsBackInWindowTwo) {
  bool held_while_contour_runs = false;
  while_contour_runs = [&] { held_while_contour_runs = platform::FolderLock::take(temp.path("data")) == nullptr; };
  choose(Road::Contour);
  contour_draws = false;
  run_continue();
  EXPECT_FALSE(program->ended());
  EXPECT_TRUE(held_while_contour_runs);
  EXPECT_NE(platform::FolderLock::take(temp.path("data")), nullptr);
}

// --- what the run reads is none of its own files ---------------------------------

using platform_test::ended_process;

// `pattern` with "PID" replaced by the id of a process that has ended.
std::string of_an_ended_process(std::string pattern) {
  const std::size_t at = pattern.find("PID");
  if (at != std::string::npos) pattern.replace(at, 3, std::to_string(ended_process()));
  return pattern;
}

struct ReadFileCase {
  const char* name;
  Road road;
  const char* file;  // in the data folder; "PID": the id of an ended process
  // The overlay box and its file's label; none: the TLE file, chosen in its dialog.
  sweep::frmSweep2B::CheckBox* sweep::frmSweep2B::*box;
  sweep::frmSweep2B::FieldLabel* sweep::frmSweep2B::*label;
  const char* clash;  // "": the file's own name
};

using W = sweep::frmSweep2B;

class RunReadingAFileOfItsOwnNames : public Run, public ::testing::WithParamInterface<ReadFileCase> {};

// Guards the run that deleted or overwrote a file it read besides its input
// (a TLE file named VESK.ASC, DA.ASC or TEMP_DA.ASC on the delivery-accuracy
// road; an overlay or the plotter's data file named like an intermediate
// file): one box and status 1, as for the input, before anything is written.
TEST_P(RunReadingAFileOfItsOwnNames, IsRefusedBeforeAnythingIsWritten) {
  const ReadFileCase& c = GetParam();
  const std::string name = of_an_ended_process(c.file);
  const std::string path = temp.write("data/" + name, "title\r\n1 2 3 4 5 6 7 8 9\r\n");
  choose(c.road);
  if (c.box) {
    (w2().*c.box)->SetValue(1);
    (w2().*c.label)->SetCaption(QString::fromStdString(path));
  } else {
    ui.answer_open(path);
    mouse_click(w2().chkTLE);
    ASSERT_EQ(w2().lblTLEFileName->Caption().toStdString(), path);
  }
  ui.answer_box(platform::mb::kOk);
  run_continue();
  ASSERT_EQ(boxes().size(), 1u);
  const std::string clash = *c.clash ? c.clash : name;
  EXPECT_EQ(boxes()[0].text, "Input File Is Also the Run's " + clash + "\r" + path +
                                 "\rThe Run Would Overwrite or Delete It");
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(data(name), "title\r\n1 2 3 4 5 6 7 8 9\r\n");
  EXPECT_FALSE(in_data("SweepF2.Log"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunReadingAFileOfItsOwnNames,
    ::testing::Values(
        ReadFileCase{"TleNamedVeskAscOnTheDeliveryAccuracyRoad", Road::DeliveryAccuracy, "VESK.ASC", nullptr,
                     nullptr, "VESK.ASC"},
        ReadFileCase{"TleNamedDaAsc", Road::DeliveryAccuracy, "da.asc", nullptr, nullptr, "DA.ASC"},
        ReadFileCase{"TleNamedTempDaAsc", Road::DeliveryAccuracy, "Temp_DA.asc", nullptr, nullptr, "TEMP_DA.ASC"},
        ReadFileCase{"TleNamedVeskAscOnTheErrorEllipseRoad", Road::ErrorEllipses, "vesk.asc", nullptr, nullptr,
                     "VESK.ASC"},
        ReadFileCase{"TleNamedLikeALeftOverTemporary", Road::ErrorEllipses, ".~Vesk.Asc.PID.part", nullptr, nullptr,
                     ""},
        ReadFileCase{"AnEarlierDrawingNamedSweepPlm", Road::ErrorEllipses, "sweep.plm", &W::chkDataFileEE,
                     &W::lblEEDFN, "Sweep.PLM"},
        ReadFileCase{"ImpactPointsNamedLikeTheirFragment", Road::Contour, "Swp_Imp.asc", &W::chkDataFileImp,
                     &W::lblIPDataFN, "SWP_IMP.ASC"},
        ReadFileCase{"TracesNamedLikeTheirFragment", Road::ErrorEllipses, "swp_tt.asc", &W::chkDataFileTT,
                     &W::lblTTDFN, "SWP_TT.ASC"},
        ReadFileCase{"AnEarlierContourDrawingNamedLikeAMerge", Road::Contour, "Swp_Mer5.tmp", &W::chkDataFileBC,
                     &W::lblBCDFN, "SWP_MER5.TMP"},
        ReadFileCase{"ARangeMapNamedLikeAMerge", Road::Contour, "SWP_MER1.TMP", &W::chkDataFileRM, &W::lblRMODFN,
                     "SWP_MER1.TMP"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the run that handed contour a header file of definitions named
// like its control file CONTOUR.LOG, which the run then wrote over.
TEST_F(Run, AHeaderFileOfItsOwnNamesIsRefusedBeforeAnythingIsWritten) {
  const std::string header = temp.write("data/contour.log", "definitions\r\n*\r\n");
  program->InputTrajFile().RecallHeaderFile(header);
  ASSERT_TRUE(program->InputTrajFile().HeaderFileOpen());
  choose(Road::Contour);
  ui.answer_box(platform::mb::kOk);
  run_continue();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text,
            "Input File Is Also the Run's CONTOUR.LOG\r" + header + "\rThe Run Would Overwrite or Delete It");
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(data("contour.log"), "definitions\r\n*\r\n");
}

struct OddInputCase {
  const char* name;
  const char* input;  // "PID": the id of an ended process
};

class RunOnAnInputOfOddName : public Run, public ::testing::WithParamInterface<OddInputCase> {
 protected:
  std::string input_name() override {
    if (input_.empty()) input_ = of_an_ended_process(GetParam().input);
    return input_;
  }
  std::string input_;
};

// Guards the lock that deleted an impact file named like its lock file
// when it was released, and the removal of left-over temporaries that
// deleted a user's files named like the temporary of a process that had
// ended (the input before it was read): the run goes through (status 0),
// and only the temporaries of the suite's own names that a dead run left go.
TEST_P(RunOnAnInputOfOddName, RunsAndLeavesTheInputAndTheUsersFiles) {
  const std::string notes = of_an_ended_process(".~notes.txt.PID.part");
  const std::string left_over = of_an_ended_process(".~SWEEP.VAR.PID.part");
  temp.write("data/" + notes, "the user's notes\r\n");
  temp.write("data/" + left_over, "cut by a killed run\r\n");
  choose(Road::ErrorEllipses);
  run_continue();
  EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_TRUE(at_ellipse_vesk_asc);
  EXPECT_EQ(data(input_name()), sweep_test::monte_carlo_file());
  EXPECT_EQ(data(notes), "the user's notes\r\n");
  EXPECT_FALSE(in_data(left_over));
}

INSTANTIATE_TEST_SUITE_P(Names, RunOnAnInputOfOddName,
                         ::testing::Values(OddInputCase{"TheLockFilesName", ".~sweep.lock"},
                                           OddInputCase{"TheLockFilesNameInCapitals", ".~SWEEP.LOCK"},
                                           OddInputCase{"ATemporaryOfAnEndedProcess", ".~impact.asc.PID.part"}),
                         [](const auto& info) { return std::string(info.param.name); });

class RunOnAnInputWithoutRecords : public Run, public ::testing::WithParamInterface<Road> {
 protected:
  std::string input_file() override { return sweep_test::data_file("empty", sweep_test::kMonteCarloNames, {}); }
};

// Guards the error-ellipse run that ended with exit code 0 and an empty
// drawing, and the statistics run that went on to contour's "ONLY 1 RAY",
// on an impact file of a header and no records.
TEST_P(RunOnAnInputWithoutRecords, IsRefusedAtTheStart) {
  choose(GetParam());
  ui.answer_box(platform::mb::kOk);
  run_continue();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Input File Holds No Records\r" + temp.path("data/IMPACT.ASC"));
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(in_data("SweepF2.Log"));
}

INSTANTIATE_TEST_SUITE_P(Roads, RunOnAnInputWithoutRecords,
                         ::testing::Values(Road::Contour, Road::ErrorEllipses),
                         [](const auto& info) { return info.param == Road::Contour ? "Contour" : "ErrorEllipses"; });

// Guards the run's box that named an input the reader refused as it opened
// it, with no reason: here a file replaced, after window 1 read it, by a
// binary file where nothing tells where its first record begins. The
// reader's box, then the run's box with the reader's words, exit code 1.
TEST_F(Run, AnInputTheReaderRefusesAsTheRunBeginsIsRefusedWithTheReadersWords) {
  temp.write("data/IMPACT.ASC", testing_files::binary_without_a_first_record());
  choose(Road::Contour);
  ui.answer_box(platform::mb::kOk).answer_box(platform::mb::kOk);
  run_continue();
  const std::string path = temp.path("data/IMPACT.ASC");
  const std::string why = testing_files::first_record_not_found(path);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, " Error # 63 " + why + "\rIn module ReadHeader");
  EXPECT_EQ(boxes()[1].text, "Input File Holds No Records\r" + path + "\r" + why);
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(started.empty());
}

// --- a file of a stage cut by a full disk -------------------------------------------

struct CutFileCase {
  const char* name;
  Road road;
  bool offset;  // an input with a target offset: the drawing is framed anew
  const char* file;
  std::int64_t after_bytes;
  std::vector<int> answers;  // before the failure's boxes
  const char* report;        // the stage's problem message after the write box; "" for none
};

class RunWithACutFile : public RunWithOffset, public ::testing::WithParamInterface<CutFileCase> {
 protected:
  std::string input_file() override {
    return GetParam().offset ? offset_file({0.0}) : sweep_test::monte_carlo_file();
  }
};

// Guards the write error swallowed by the stage's problem message ("There
// is a problem with Ellipse" for a full disk while re-framing): the box
// names the cause and the file, the stage's message follows, exit code 1
// and no cut file left.
TEST_P(RunWithACutFile, NamesTheCauseAndTheFile) {
  const CutFileCase& c = GetParam();
  temp.write("data/Traj.ASC", "trajectories\r\n");
  choose(c.road);
  program->files.fail_writes({c.file, c.after_bytes});
  for (int answer : c.answers) ui.answer_box(answer);
  ui.answer_box(platform::mb::kOk);
  if (*c.report) ui.answer_box(platform::mb::kOk);
  run_continue();
  std::string folder = temp.path("data");
  std::vector<std::string> shown;
  for (const auto& box : boxes()) shown.push_back(box.text);
  shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(c.answers.size()));
  // Ellipse's control file is in the run's own folder, gone with the run.
  const std::string run_folder = fs::temp_directory_path().string() + "/sweep-run." + std::to_string(getpid()) + ".";
  if (c.file == std::string("Ellipse.LOG") && !shown.empty() && shown[0].find(run_folder) != std::string::npos) {
    folder = fs::path(shown[0].substr(shown[0].find(run_folder))).parent_path().string();
    EXPECT_FALSE(fs::exists(folder));
  }
  std::vector<std::string> expected = {"Error # 61 Disk full\r" + folder + "/" + c.file};
  if (*c.report) expected.push_back(c.report);
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_FALSE(in_data(c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RunWithACutFile,
    ::testing::Values(
        CutFileCase{"ContourLog", Road::Contour, false, "CONTOUR.LOG", 40, {}, "There is a problem with SWEEP/VESK"},
        CutFileCase{"EllipseLog", Road::ErrorEllipses, false, "Ellipse.LOG", 40, {},
                    "There is a problem with SWEEP/VESK"},
        CutFileCase{"TablorLog", Road::TablorImpacts, false, "Tablor.LOG", 20, {}, ""},
        CutFileCase{"TheSignConversionOfATable", Road::TablorImpacts, false, "Tablor.TMP", 30, {},
                    "There is a problem with Tablor"},
        CutFileCase{"ReframedContourDrawing", Road::Contour, true, "EllTemp.Tmp", 100, {platform::mb::kYes},
                    "There is a problem with CONTOUR"},
        CutFileCase{"ReframedEllipseDrawing", Road::ErrorEllipses, true, "EllTemp.Tmp", 100, {},
                    "There is a problem with Ellipse"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the control files and the end marker ------------------------------------------

// The user's files named like a control file but for letter case, in the
// working directory; for contour also the CONTOUR.LOG an earlier run left
// there (a return to window 2 keeps it).
struct VariantsCase {
  const char* name;
  Road road;
  std::vector<std::pair<const char*, const char*>> files;  // name, bytes
};

class RunBesideControlFileVariants : public Run, public ::testing::WithParamInterface<VariantsCase> {};

// Fault guarded: sweep wrote CONTOUR.LOG or Ellipse.LOG and handed its child
// "contour.log" or ".../ellipse.log": the case-blind lookup took the user's
// variant, and the drawing came from the user's settings, status 0. And the
// user's ELLIPSE.LOG was written over, then deleted by the clean-up.
TEST_P(RunBesideControlFileVariants, TheChildReadsTheRunsOwnAndTheUsersFilesStayAsTheyWere) {
  const VariantsCase& c = GetParam();
  for (const auto& [name, bytes] : c.files) temp.write("data/" + std::string(name), bytes);
  ui.set_strict_ok_boxes(false);
  choose(c.road);
  if (c.road == Road::DeliveryAccuracy) {
    w2().lblSpeed->SetCaption("VIMP");
    w2().lblAzim->SetCaption("AZIMX");
    w2().lblDive->SetCaption("DIVE");
  }
  if (c.road == Road::Contour) ui.answer_box(platform::mb::kYes);
  run_continue();
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_TRUE(in_data("Sweep.PLM"));
  if (c.road == Road::Contour) {
    EXPECT_EQ(contour_log.rfind("\"KOLT\"\r\n\"" + temp.path("data") + "/SWEEP.VAR\"\r\n", 0), 0u) << contour_log;
    // The run's, written over the earlier run's and cleaned up (looked up
    // by its exact name: its case variants are the user's).
    EXPECT_FALSE(fs::exists(temp.path("data/CONTOUR.LOG")));
  } else {
    expect_ellipse_started_with_the_runs_own_log(commands.back());
    EXPECT_NE(ellipse_log.find(c.road == Road::DeliveryAccuracy ? "\"DAP=1\"" : "\"DAP=0\""), std::string::npos);
  }
  for (const auto& [name, bytes] : c.files) {
    if (std::string(name) == "CONTOUR.LOG") continue;
    EXPECT_EQ(data(name), bytes) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RunBesideControlFileVariants,
    ::testing::Values(
        VariantsCase{"Contour",
                     Road::Contour,
                     {{"CONTOUR.LOG", "an earlier run's\r\n"},
                      {"contour.log", "\"KOLT\"\r\n\"/elsewhere/SWEEP.MEA\"\r\n\"None\"\r\n"},
                      {"Contour.Log", "the user's other log\r\n"}}},
        VariantsCase{"ErrorEllipses",
                     Road::ErrorEllipses,
                     {{"ELLIPSE.LOG", "\"ELLIPSE2\"\r\n\"/examples/VESK.ASC\"\r\n"},
                      {"ellipse.log", "the user's saved inputs\r\n"},
                      {"Ellipse.LOG", "the user's other inputs\r\n"}}},
        VariantsCase{"DeliveryAccuracy",
                     Road::DeliveryAccuracy,
                     {{"ELLIPSE.LOG", "\"ELLIPSE2\"\r\n\"/examples/VESK.ASC\"\r\n"},
                      {"ellipse.log", "the user's saved inputs\r\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fault guarded: contour run by itself in the folder leaves SWEEP.END at its
// Exit; met after sweep's ellipse, it ended the run with status 0, no
// Sweep.PLM and no word.
TEST_F(Run, AnEndMarkerContourRunByItselfLeavesWhileEllipseRunsDoesNotEndTheRun) {
  choose(Road::ErrorEllipses);
  while_ellipse_runs = [this] { temp.write("data/SWEEP.END", ""); };
  run_continue();
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_TRUE(in_data("Sweep.PLM"));
  EXPECT_EQ(plot_log.size(), 6u);
  EXPECT_EQ(notices, kept("SWEEP", "Sweep.PLM"));
  EXPECT_EQ(data("SWEEP.END"), "");  // not the run's: it stays
}

// The marker ellipse started by the run leaves at its Exit ends the run,
// without a message, a drawing or the clean-up; it went with the run's folder.
TEST_F(Run, TheEndMarkerOfTheRunsOwnEllipseEndsTheRun) {
  choose(Road::ErrorEllipses);
  ellipse_draws = false;
  ellipse_exits = true;
  run_continue();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(in_data("Sweep.PLM"));
  EXPECT_TRUE(plot_log.empty());
  EXPECT_EQ(fs::path(marker_at_start).parent_path(), fs::path(ellipse_log_path).parent_path());
  EXPECT_FALSE(fs::exists(fs::path(marker_at_start).parent_path()));
  EXPECT_FALSE(in_data("SWEEP.END"));
}

// A SWEEP.END of the working directory beside a table stage: TABLOR and
// DUVO make none.
struct ToolBesideAMarker {
  const char* name;
  bool traces;                    // the DUVO stage, else TABLOR on the input
  const char* made_while;         // the program while which it comes; "": there before the run
  std::size_t starts;             // programs the stage starts
  const char* table;              // the table it converts
};

class RunBesideAMarker : public Run, public ::testing::WithParamInterface<ToolBesideAMarker> {};

// Fault guarded: a SWEEP.END that contour run by itself left in the folder
// while TABLOR or DUVO ran ended the run as a success: the table never
// converted (or never made), the person's SWEEP.END deleted. A tool's run
// ends with its process.
TEST_P(RunBesideAMarker, GoesOnToTheConvertedTableAndLeavesTheMarker) {
  const ToolBesideAMarker& c = GetParam();
  if (c.traces) {
    temp.write("data/Traj.ASC", "trajectories\r\n");
    w2().chkTrajTraces->SetValue(1);
  } else {
    choose(Road::TablorImpacts);
  }
  marker_made_while = c.made_while;
  if (marker_made_while.empty()) temp.write("data/SWEEP.END", "");
  run_continue();
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_EQ(started.size(), c.starts);
  EXPECT_NE(data(c.table).find("-200"), std::string::npos) << data(c.table);  // converted: the stage ran to its end
  EXPECT_EQ(data("SWEEP.END"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Stages, RunBesideAMarker,
    ::testing::Values(ToolBesideAMarker{"ThereBeforeTablorStarted", false, "", 1, "TABLOIMP.ASC"},
                      ToolBesideAMarker{"MadeWhileTablorRan", false, "Tablor", 1, "TABLOIMP.ASC"},
                      ToolBesideAMarker{"MadeWhileDuvoRan", true, "DUVO", 2, "TABLOTTM.ASC"},
                      ToolBesideAMarker{"MadeWhileTablorRanOnDuvosTraces", true, "Tablor", 2, "TABLOTTM.ASC"}),
    [](const auto& info) { return std::string(info.param.name); });

// A run whose own folder cannot be made (a temporary folder that takes
// none) ends with a box that names it, before it starts a program.
TEST_F(Run, AFolderOfItsOwnThatCannotBeMadeEndsTheRunWithABoxNamingIt) {
  setenv("TMPDIR", "/proc", 1);
  choose(Road::ErrorEllipses);
  ui.answer_box(platform::mb::kOk);
  run_continue();
  unsetenv("TMPDIR");
  ASSERT_EQ(boxes().size(), 1u);
  const std::string named = "Run-time error '75':\r\rCannot make the folder sweep-run." + std::to_string(getpid()) +
                            ".XXXXXX in /proc: ";  // and the system's reason
  EXPECT_EQ(boxes()[0].text.rfind(named, 0), 0u) << boxes()[0].text;
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(in_data("VESK.ASC"));
}

// A name of the run that matches several of the user's files but for
// letter case, and none exactly, is refused in one box that names them,
// before the run writes anything; none of them is taken for the run's.
TEST_F(Run, AControlFileNameOfSeveralCaseVariantsIsRefusedBeforeAnythingIsWritten) {
  temp.write("data/contour.log", "the user's\r\n");
  temp.write("data/Contour.Log", "the user's other\r\n");
  choose(Road::Contour);
  ui.answer_box(platform::mb::kOk);
  run_continue();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, platform::kAmbiguousNameTitle);
  EXPECT_EQ(boxes()[0].text, "CONTOUR.LOG matches 2 names in " + temp.path("data") +
                                 " that differ only in letter case: Contour.Log, contour.log. None is spelled "
                                 "exactly so, and none of them was taken for it.\rRename or remove all but one of "
                                 "them.");
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(in_data("SWEEP.VAR"));
  EXPECT_FALSE(in_data("SweepF2.Log"));
  EXPECT_EQ(data("contour.log"), "the user's\r\n");
  EXPECT_EQ(data("Contour.Log"), "the user's other\r\n");
}

// Met inside a stage, the same box comes before the stage's problem message.
TEST_F(Run, ADrawingNameOfSeveralCaseVariantsAfterContourIsNamedThenTheStagesProblem) {
  choose(Road::Contour);
  contour_draws = false;
  while_contour_runs = [this] {
    temp.write("data/contour.plm", "one\r\n");
    temp.write("data/Contour.plm", "another\r\n");
  };
  ui.answer_box(platform::mb::kOk);
  ui.answer_box(platform::mb::kOk);
  run_continue();
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].title, platform::kAmbiguousNameTitle);
  EXPECT_NE(boxes()[0].text.find("Contour.PLM matches 2 names in " + temp.path("data") +
                                 " that differ only in letter case: Contour.plm, contour.plm."),
            std::string::npos)
      << boxes()[0].text;
  EXPECT_EQ(boxes()[1].text, "There is a problem with CONTOUR");
  EXPECT_EQ(program->exit_code(), 1);
  EXPECT_TRUE(plot_log.empty());
  EXPECT_EQ(data("contour.plm"), "one\r\n");
  EXPECT_EQ(data("Contour.plm"), "another\r\n");
}

// --- the parts without windows ---------------------------------------------------

TEST(StatisticsFile, TheModeFollowsTheSameOrder) {
  EXPECT_EQ(sweep::StatisticModeForContour(2, true), 2);
  EXPECT_EQ(sweep::StatisticModeForContour(7, true), 8);  // the bivariate box before option 7
  EXPECT_EQ(sweep::StatisticModeForContour(7, false), 7);
  EXPECT_EQ(sweep::StatisticModeForContour(0, true), 8);
  EXPECT_EQ(sweep::StatisticModeForContour(0, false), 0);
}

TEST(StatisticsFile, FollowsTheOptionTheSmoothingAndTheBivariateBox) {
  EXPECT_EQ(sweep::StatisticsFileForContour(1, false, false), "SWEEP.MEA");
  EXPECT_EQ(sweep::StatisticsFileForContour(3, true, false), "SWP_S1.STD");
  EXPECT_EQ(sweep::StatisticsFileForContour(6, true, true), "SWP_S1.RSS");
  EXPECT_EQ(sweep::StatisticsFileForContour(7, true, true), "SWEEP.BIV");
  EXPECT_EQ(sweep::StatisticsFileForContour(0, true, true), "SWEEP.BIV");
  EXPECT_EQ(sweep::StatisticsFileForContour(7, true, false), "SWP_S1.CEP");
  EXPECT_EQ(sweep::StatisticsFileForContour(7, false, false), "SWEEP.CEP");
}

TEST(OverlayChain, TakesTheTickedOverlaysOfItsChainInOrder) {
  sweep::OverlayChoices c;
  c.lblIPDataFN = "pts.asc";
  c.lblBCDFN = "old.plm";
  c.lblEEDFN = "old ellipse.plm";
  c.ticks.chkDataFileImp = c.ticks.chkTorFileTT = c.ticks.chkTrajTraces = true;
  c.ticks.chkDataFileBC = c.ticks.chkDataFileEE = true;
  const auto contour = sweep::OverlayChain(c, false);
  ASSERT_EQ(contour.size(), 4u);
  EXPECT_EQ(contour[0].tag, "DATAIMP");
  EXPECT_EQ(contour[0].source, "pts.asc");
  EXPECT_EQ(contour[1].source, "TABLOTT.asc");
  EXPECT_EQ(contour[2].tag, "DUVOTT");
  EXPECT_EQ(contour[3].tag, "");
  EXPECT_EQ(contour[3].source, "old.plm");
  const auto ellipse = sweep::OverlayChain(c, true);
  ASSERT_EQ(ellipse.size(), 2u);
  EXPECT_EQ(ellipse[1].source, "old ellipse.plm");
}

TEST(CleanUp, DeletesTheIntermediateFilesAndKeepsSweepBiv) {
  const auto files = sweep::CleanUpFiles(sweep::stage::kMonteCarlo);
  EXPECT_EQ(files.size(), 33u);
  EXPECT_EQ(files.front(), "SWP_IMP.ASC");
  EXPECT_EQ(files.back(), "Trace.DAT");
  EXPECT_NE(std::find(files.begin(), files.end(), "CONTOUR.LOG"), files.end());
  // Ellipse's control file goes with the run's own folder; a file of its
  // name in the working directory is the user's.
  const auto ellipse_log = [](const std::string& f) { return platform::iequals(f, "Ellipse.LOG"); };
  EXPECT_EQ(std::find_if(files.begin(), files.end(), ellipse_log), files.end());
  EXPECT_EQ(std::find(files.begin(), files.end(), "SWEEP.BIV"), files.end());
}

}  // namespace
