// The main window: start-up with and without a log, entry checks with their
// exact messages, layouts, limits, the variable choice, Continue, the
// drawing-file hand-over, Exit and the options window.
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <filesystem>

#include "contour/contour_run.h"
#include "drawing_programs/end_marker.h"
#include "contour/frm_option.h"
#include "datafiles/torva_traj_file.h"
#include "platform/file_names.h"
#include "tests/contour/program_fixture.h"

using namespace contour;
using contour_test::ContourFixture;
namespace mb = platform::mb;

namespace {

class StartUp : public ContourFixture {};

TEST_F(StartUp, WithoutALogTheWindowWaitsWithItsInputsDisabled) {
  start();
  EXPECT_EQ(w().windowTitle(), "CONTOUR Version: 1.0");
  EXPECT_EQ(st().InputMode, "");
  EXPECT_TRUE(shown(w().fraLog));
  EXPECT_FALSE(w().txtDelta->isEnabled());
  EXPECT_FALSE(shown(w().cmdContinue));
  EXPECT_FALSE(w().mnuCont->isEnabled());
  program->run_handler([this] { Continue(*program); });  // nothing happens
  EXPECT_TRUE(boxes().empty());
  EXPECT_FALSE(platform::names::exists("Trace.Dat"));
}

// A log named on the command line that is not there: in a folder that is
// not there, or in one without it.
class MissingLog : public ContourFixture, public ::testing::WithParamInterface<const char*> {};

// Fault guarded: after the box that names the log, the window kept its
// empty start page and shrank to its menu bar, "File" and a "»", the rest of
// the window not there for a person. It now waits as without a log: laid out
// for one, its inputs off until a log or a statistics file is opened, which
// its menu still does.
TEST_P(MissingLog, TheWindowWaitsAsWithoutALog) {
  cwd.make_folder("logs");
  cwd.write("STAT.ASC", contour_test::polar_stat_file());
  cwd.write("logs/kept.log", contour_test::log_for(cwd.path("STAT.ASC"), "\"RANG\",\"ANGX\",\"DPT\",\"TRCOND\""));
  start(cwd.path(GetParam()));
  testing_qt::settle();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "Not Proper Log File");
  EXPECT_EQ(st().InputMode, "");
  for (const QWidget* frame : {w().fraIFile, w().fraPolar, w().fraKoltInput, w().fraAcronym, w().fraLog})
    EXPECT_TRUE(shown(frame)) << frame->objectName().toStdString();
  EXPECT_FALSE(w().txtDelta->isEnabled());
  EXPECT_FALSE(shown(w().cmdContinue));
  EXPECT_GT(w().width(), 400);
  EXPECT_GT(w().height(), 300);

  ui.answer_open(cwd.path("logs/kept.log"));
  w().mnuLog->trigger();
  EXPECT_EQ(st().InputMode, "KOLT");
  EXPECT_TRUE(w().txtDelta->isEnabled());
  EXPECT_EQ(w().txtradial->Text(), "RANG");
}

INSTANTIATE_TEST_SUITE_P(Places, MissingLog, ::testing::Values("no/such/CONTOUR.LOG", "logs/CONTOUR.LOG"),
                         [](const auto& info) {
                           return std::string(info.index == 0 ? "FolderNotThere" : "NotInItsFolder");
                         });

TEST_F(StartUp, ALogPathWithBlanksIsTakenWholeAndFillsTheWindow) {
  cwd.write("STAT.ASC", contour_test::polar_stat_file());
  cwd.make_folder("my logs");
  cwd.write("my logs/CONTOUR.LOG",
            contour_test::log_for(cwd.path("STAT.ASC"), "\"RANG\",\"ANGX\",\"DPT     \",\"TRCOND  \""));
  start(cwd.path("my logs/CONTOUR.LOG"));
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(st().InputMode, "KOLT");
  EXPECT_TRUE(st().LogLoaded);
  EXPECT_EQ(w().lblLogName->Caption().toStdString(), cwd.path("my logs/CONTOUR.LOG"));
  EXPECT_EQ(w().txtradial->Text(), "RANG");
  EXPECT_EQ(w().txtContour->Text(), "DPT");  // trimmed by the lookup
  EXPECT_EQ(st().AcroPos, (std::array<std::int16_t, 4>{1, 2, 3, 4}));
  // both variables found in polar layout: the automatic window, not the log's limits
  EXPECT_EQ(w().txtxmin->Text(), "0");
  EXPECT_EQ(w().txtxmax->Text(), "2200");
  EXPECT_EQ(w().txtymin->Text(), "-2200");
  EXPECT_EQ(w().txtymax->Text(), "0");
  EXPECT_EQ(w().txtDelta->Text(), " 1000");
  EXPECT_TRUE(w().OptDegs->isChecked());
  EXPECT_TRUE(shown(w().fraCriteria));
  EXPECT_FALSE(shown(w().fraChoice));
  EXPECT_TRUE(shown(w().cmdContinue));
  EXPECT_EQ(w().lblLogName->Caption().count('*'), 0);
}

TEST_F(StartUp, CONTOURLOGOfTheCurrentDirectoryWithoutACommandLine) {
  cwd.write("STAT.ASC", contour_test::polar_stat_file());
  cwd.write("CONTOUR.LOG", contour_test::log_for("STAT.ASC", "\"RANG\",\"ANGX\",\"DPT\",\"TRCOND\""));
  start();
  EXPECT_EQ(st().InputMode, "KOLT");
  EXPECT_EQ(w().lblLogName->Caption(), "CONTOUR.LOG");
}

TEST_F(StartUp, AWrongKeywordGivesTwoWarningsAndChangesNothing) {
  cwd.write("CONTOUR.LOG", "\"Kolt\"\r\n");
  start();
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, "Error in Log File");
  EXPECT_EQ(boxes()[0].title, "Module Recall");
  EXPECT_EQ(boxes()[1].text, "ILOGFLG");
  EXPECT_EQ(boxes()[1].title, "Not Proper Log File");
  EXPECT_EQ(st().InputMode, "");
}

TEST_F(StartUp, AMissingVariableMakesContinueAskForMoreData) {
  cwd.write("STAT.ASC", contour_test::polar_stat_file());
  cwd.write("CONTOUR.LOG", contour_test::log_for("STAT.ASC", "\"RANG\",\"ANGX\",\"DPT\",\"trcond  \""));
  start();
  EXPECT_EQ(st().AcroPos[3], -1);
  EXPECT_EQ(w().txtEnd->Text(), "Required");  // the box keeps its earlier text
  program->run_handler([this] { Continue(*program); });
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "More data required before plotting");
  EXPECT_EQ(boxes()[0].title, "Contour - Continue");
  EXPECT_FALSE(platform::names::exists("Trace.Dat"));
}

TEST_F(StartUp, ContinuePlotsTheLabelledPointsOfTheRays) {
  cwd.write("STAT.ASC", contour_test::polar_stat_file());
  cwd.write("CONTOUR.LOG", contour_test::log_for("STAT.ASC", "\"RANG\",\"ANGX\",\"DPT\",\"TRCOND\""));
  start();
  program->run_handler([this] { Continue(*program); });
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(platform::names::exists("Trace.Dat"));
  EXPECT_EQ(graph.calls, (std::vector<std::string>{
                             "show 0.000000 2200.000000 -2200.000000 0.000000", "line 16711680 1", "line 16711680 1",
                             "point 0 2", "label 5.", "point 0 2", "label 6.", "point 0 2", "label T7", "point 0 2",
                             "label 8."}));
  EXPECT_EQ(st().KeyWidth, 120);
  EXPECT_EQ(st().KeyHalfWidth, 60);
  EXPECT_EQ(st().PlotXMax, 2200);
  EXPECT_EQ(st().TraceFirst, 3);
  EXPECT_FALSE(ui.busy());
}

TEST_F(StartUp, OneRayEndsTheProgram) {
  cwd.write("STAT.ASC", contour_test::data_file("s", {"RANG", "ANGX", "DPT", "TRCOND"},
                                                {{1000, 10, 5, 1}, {2000, 10, 6, 2}}));
  cwd.write("CONTOUR.LOG", contour_test::log_for("STAT.ASC", "\"RANG\",\"ANGX\",\"DPT\",\"TRCOND\""));
  start();
  // one angle: the automatic window is flat in y; the plot still goes as far as the rays
  program->run_handler([this] { Continue(*program); });
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, " ** ONLY 1 RAY, CHECK YOUR DATA ** ");
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);  // nothing to contour: sweep must not take it for a normal end
}

// --- entry checks ----------------------------------------------------------------

class EntryChecks : public ContourFixture {
 protected:
  EntryChecks() { start(); }
  void leave(platform::widgets::TextBox* box, const QString& text) {
    box->SetText(text);
    emit box->LostFocus();
  }
};

TEST_F(EntryChecks, ExactMessagesAndWhatStaysInForce) {
  struct Case {
    platform::widgets::TextBox* box;
    const char* text;
    const char* message;
    const char* title;
    double ContourState::*var;
    double value;
  } cases[] = {
      {w().txtDelta, "0", "Invalid entry", "Contour - Delta", &ContourState::Delta, 0},
      {w().txtTic, "-5", "try Again", "Contour - Tic Interval", &ContourState::TicInterval, -5},
      {w().txtXoff, "-1", "try Again", "Contour - X offset", &ContourState::XOffset, -1},
      {w().txtYoff, "-1", "try Again", "Contour - Y offset", &ContourState::YOffset, -1},
  };
  for (const auto& c : cases) {
    ui.clear();
    leave(c.box, c.text);
    ASSERT_EQ(boxes().size(), 1u) << c.title;
    EXPECT_EQ(boxes()[0].text, c.message);
    EXPECT_EQ(boxes()[0].title, c.title);
    EXPECT_EQ(boxes()[0].style, mb::kExclamation);
    EXPECT_EQ(st().*c.var, c.value) << "the rejected value stays";
  }
  ui.clear();
  leave(w().txtTic, "0");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(EntryChecks, ALimitBeyondADoubleIsRefusedAndAutoReadsAsZero) {
  st().XMax = 42;
  leave(w().txtxmax, "1E400");
  ASSERT_EQ(ui.events().size(), 2u);
  EXPECT_EQ(ui.events()[0].kind, platform::UiEvent::Kind::Beep);
  EXPECT_EQ(ui.events()[1].text, "Error in data, Retry");
  EXPECT_EQ(ui.events()[1].title, "Contour - Xmax");
  EXPECT_EQ(w().txtxmax->Text(), "Auto");
  EXPECT_EQ(st().XMax, 42);
  ui.clear();
  leave(w().txtxmax, "Auto");
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(st().XMax, 0);
  leave(w().txtymin, "-12.5e1");
  EXPECT_EQ(st().YMin, -125);
}

TEST_F(EntryChecks, DecimalsAndRestoreSwitch) {
  w().FillDecimalsList();
  w().CboNumber->SetListIndex(3);
  EXPECT_EQ(st().Ndec, 3);
  w().lblOld->SetCaption("No  ");  // the design caption
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    w().lblOld_MouseUp();
    seen.push_back(w().lblOld->Caption().toStdString() + std::to_string(st().RestoreFlag));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"No0", "Yes1", "No0", "Yes1"}));
}

TEST_F(EntryChecks, PolarNoShowsXAndY) {
  w().ShowTorvaFileFrames();
  w().optPolarN->SetValue(true);
  w().optPolarN_MouseUp();
  EXPECT_EQ(st().PolarFlag, 0);
  EXPECT_EQ(w().cmdRadial->text(), "X");
  EXPECT_EQ(w().cmdTheta->text(), "Y ");
  EXPECT_FALSE(shown(w().FraUnits));
  w().optPolarY->SetValue(true);
  w().optPolarY_MouseUp();
  EXPECT_EQ(w().cmdRadial->text(), "Range");
  EXPECT_TRUE(shown(w().FraUnits));
}

TEST_F(EntryChecks, TheChangeMarkIsAddedOnceAndOnlyWithTheLogShown) {
  w().lblLogName->SetCaption("C:/runs/CONTOUR.LOG");
  w().fraLog->setVisible(false);
  w().txtFormat->SetText("F8.2");
  EXPECT_EQ(w().lblLogName->Caption(), "C:/runs/CONTOUR.LOG");
  w().fraLog->setVisible(true);
  w().txtFormat->SetText("F8.3");
  w().txtDelta->SetText("7");
  w().lblOld_MouseUp();  // the restore switch sets no mark... nor a second one
  EXPECT_EQ(w().lblLogName->Caption(), "C:/runs/CONTOUR.LOG   *");
}

TEST_F(EntryChecks, SettingsCheck) {
  ContourState s;
  s.InputMode = "KOLT";
  s.Delta = 1;
  s.PolarFlag = 1;
  s.AcroName = {"A", "B", "C", "D"};
  s.AcroPos = {1, 2, 3, 4};
  s.FormatSpec = "  ";  // two blanks pass
  EXPECT_TRUE(ValidateSettings(s));
  s.FormatSpec = " ";
  EXPECT_FALSE(ValidateSettings(s));
  s.FormatSpec = "F6.1";
  s.PolarFlag = 2;
  EXPECT_FALSE(ValidateSettings(s));
  s.PolarFlag = 0;
  s.YMin = 9E9;
  EXPECT_FALSE(ValidateSettings(s));
  s.YMin = 0;
  s.AcroPos[2] = -1;
  EXPECT_FALSE(ValidateSettings(s));
  s.InputMode = "PRKOLT";
  EXPECT_TRUE(ValidateSettings(s));
  s.InputMode = "NULL";
  EXPECT_FALSE(ValidateSettings(s));
}

// --- layouts, Reset, Exit ----------------------------------------------------------

class Layouts : public ContourFixture {
 protected:
  Layouts() { start(); }
};

TEST_F(Layouts, LogLayoutFollowsTheRunType) {
  w().fraCriteria->setVisible(false);
  st().RunType = "MonteCarlo";
  w().ShowLogInputFrames();
  EXPECT_TRUE(shown(w().fraChoice));
  EXPECT_FALSE(shown(w().fraCriteria));  // left unchanged
  st().RunType = "";
  w().ShowLogInputFrames();
  EXPECT_TRUE(shown(w().fraCriteria));
  EXPECT_FALSE(shown(w().fraChoice));
  w().fraChoice->setVisible(true);
  w().ShowTorvaFileFrames();
  EXPECT_TRUE(shown(w().fraChoice));  // the statistics layout leaves it
  EXPECT_FALSE(shown(w().fraLog));
  w().ShowPrkoltFrames();
  EXPECT_TRUE(shown(w().fraSquare));
  EXPECT_TRUE(shown(w().fraPrkoltInput));
  EXPECT_FALSE(shown(w().fraKoltInput));
  EXPECT_FALSE(shown(w().fraAcronym));
}

TEST_F(Layouts, ResetDisablesTheInputsButKeepsModeAndFrames) {
  st().InputMode = "KOLT";
  w().EnableSweepControls();
  w().ShowTorvaFileFrames();
  st().AcroPos = {1, 2, 3, 4};
  w().txtradial->SetText("RANG");
  w().mnuReset_Click();
  EXPECT_EQ(st().InputMode, "KOLT");
  EXPECT_TRUE(shown(w().fraKoltInput));
  EXPECT_FALSE(w().cmdContinue->isEnabled());
  EXPECT_EQ(w().txtradial->Text(), "Required");
  EXPECT_EQ(st().AcroPos[0], 0);
  EXPECT_EQ(w().lblNameBox->Caption(), "");
  EXPECT_EQ(w().lstAcronyms->ListCount(), 0);
}

TEST_F(Layouts, ExitLeavesSWEEPENDOnlyWithoutCONTOURPLM) {
  program->run_handler([this] { w().mnuExit_Click(); });
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_TRUE(platform::names::file_exists("SWEEP.END"));
  EXPECT_EQ(contour_test::read_bytes(cwd.path("SWEEP.END")), "");
}

// Started by sweep, contour leaves its marker where sweep said: a run of
// sweep tells it from a SWEEP.END that contour run by itself leaves.
TEST_F(Layouts, ExitLeavesTheMarkerWhereSweepSaid) {
  const std::string marker = cwd.make_folder("run") + "/SWEEP.END";
  qputenv(drawing_programs::kEndMarkerVariable, QByteArray::fromStdString(marker));
  program->run_handler([this] { w().mnuExit_Click(); });
  qunsetenv(drawing_programs::kEndMarkerVariable);
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(contour_test::read_bytes(marker), "");
  EXPECT_FALSE(std::filesystem::exists(cwd.path("SWEEP.END")));
}

TEST_F(Layouts, ExitWithADrawingLeavesNoMarker) {
  cwd.write("Contour.plm", "x");  // names match without regard to case
  program->run_handler([this] { w().mnuExit_Click(); });
  EXPECT_TRUE(program->ended());
  EXPECT_FALSE(platform::names::file_exists("SWEEP.END"));
}

TEST_F(Layouts, ClosingByTheFrameLeavesNoMarker) {
  w().close();
  testing_qt::settle();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_FALSE(platform::names::file_exists("SWEEP.END"));
}

// --- opening files and choosing the variables -----------------------------------------

class Variables : public ContourFixture {
 protected:
  Variables() {
    start();
    cwd.write("STAT.ASC", contour_test::polar_stat_file());
    ui.answer_open(cwd.path("STAT.ASC"));
    program->run_handler([this] { w().mnuTorva_Click(); });
  }
  void choose(int item, void (frmSweep::*button)()) {
    w().lstAcronyms->SetListIndex(item);
    program->run_handler([this, button] { (w().*button)(); });
  }
};

TEST_F(Variables, OpeningAStatisticsFileFillsBothLists) {
  EXPECT_EQ(st().InputMode, "KOLT");
  EXPECT_EQ(w().lstAcronyms->ListCount(), 5);
  EXPECT_EQ(w().lstAcronyms->List(1), "ANGX");
  EXPECT_EQ(w().lstAcronyms2->List(0), "ANGX");  // sorted
  EXPECT_TRUE(shown(w().lstAcronyms));
  EXPECT_FALSE(shown(w().lstAcronyms2));
  EXPECT_EQ(w().lstAcronyms->ListIndex(), -1);
  EXPECT_EQ(w().txtNumbofVars->Text(), "5");
  EXPECT_EQ(w().lblNameBox->Caption().toStdString(), cwd.path("STAT.ASC"));
  EXPECT_TRUE(shown(w().cmdContinue));
  EXPECT_TRUE(w().mnuSave->isEnabled());
}

TEST_F(Variables, RangeThenAngleGiveTheAutomaticWindow) {
  w().OptDegs->SetValue(true);
  choose(0, &frmSweep::cmdRadial_MouseUp);
  EXPECT_EQ(w().txtradial->Text(), "RANG");
  EXPECT_EQ(w().txtxmax->Text(), "2000");
  EXPECT_EQ(w().txtxmin->Text(), "1000");
  EXPECT_TRUE(st().RangeChosen);
  choose(1, &frmSweep::cmdTheta_MouseUp);
  EXPECT_TRUE(boxes().empty());  // ANGX ends in X: degrees expected and selected
  EXPECT_EQ(w().txtxmax->Text(), "2200");
  EXPECT_EQ(w().txtymin->Text(), "-2200");
  EXPECT_FALSE(st().RangeChosen);
  EXPECT_FALSE(st().AngleChosen);
  EXPECT_FALSE(w().FraUnits->isEnabled());
}

TEST_F(Variables, MixedUnitsAskAndRetryEmptiesTheAngleBox) {
  w().OptRads->SetValue(true);
  ui.answer_box(mb::kRetry);
  choose(1, &frmSweep::cmdTheta_MouseUp);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "Angluar units not consistent");
  EXPECT_EQ(boxes()[0].text,
            "Units appear to be mix-matched, select \nRetry - to select correct units before selecting variable\n"
            "or select\nCancel - to use current selection anyway");
  EXPECT_EQ(boxes()[0].style, mb::kExclamation | mb::kRetryCancel);
  EXPECT_EQ(w().txttheta->Text(), "");
  EXPECT_EQ(st().AcroPos[1], 2);  // the variable is already taken
  EXPECT_FALSE(st().AngleChosen);
  EXPECT_TRUE(w().FraUnits->isEnabled());
}

TEST_F(Variables, RangeWithNothingSelectedFindsNothing) {
  w().txtradial->SetText("OLD");
  choose(-1, &frmSweep::cmdRadial_MouseUp);
  EXPECT_EQ(st().AcroPos[0], -1);
  EXPECT_EQ(w().txtradial->Text(), "OLD");
  EXPECT_EQ(w().txtxmax->Text(), "Auto");
}

TEST_F(Variables, XYLayoutShowsTheVariablesOwnExtremes) {
  st().PolarFlag = 0;
  ui.answer_box(mb::kCancel);  // radians selected, ANGX looks like degrees: use it anyway
  choose(0, &frmSweep::cmdRadial_MouseUp);
  choose(1, &frmSweep::cmdTheta_MouseUp);
  ui.clear();
  EXPECT_EQ(w().txtxmin->Text(), "1000");
  EXPECT_EQ(w().txtymin->Text(), "10");
  EXPECT_EQ(w().txtymax->Text(), "40");
}

TEST_F(Variables, ContourColumnsSetTheCriteriaOptions) {
  choose(4, &frmSweep::cmdContour_MouseUp);  // CEPT
  EXPECT_TRUE(w().optBivar->isChecked());
  EXPECT_TRUE(w().optTarget->isChecked());
  program->run_handler([this] { w().optBivarColumn_MouseDown(*w().optMean, "CEPD"); });
  EXPECT_TRUE(w().optMean->isChecked());
  EXPECT_EQ(w().lstAcronyms->ListIndex(), 4);  // no CEPD: the last item stays selected
  EXPECT_EQ(w().txtContour->Text(), "CEPT");   // the contour variable is unchanged
  choose(2, &frmSweep::cmdContour_MouseUp);
  EXPECT_TRUE(w().optUnivar->isChecked());
  EXPECT_FALSE(w().optTarget->isChecked());
}

TEST_F(Variables, SaveLogWritesCONTOURLOGInTheWorkingDirectory) {
  w().OptDegs->SetValue(true);
  choose(0, &frmSweep::cmdRadial_MouseUp);
  choose(1, &frmSweep::cmdTheta_MouseUp);
  choose(2, &frmSweep::cmdContour_MouseUp);
  choose(3, &frmSweep::cmdEnd_MouseUp);
  program->run_handler([this] { w().mnuSave_Click(); });
  EXPECT_TRUE(boxes().empty());
  const std::string log = contour_test::read_bytes(st().WorkingDirectory + "CONTOUR.LOG");
  EXPECT_EQ(log, "\"KOLT\"\r\n\"" + cwd.path("STAT.ASC") +
                     "\"\r\n\"\"\r\n\"F6.1\"\r\n\"RANG\",\"ANGX\",\"DPT\",\"TRCOND\"\r\n1\r\n0,2200\r\n-2200,0\r\n"
                     "1000\r\n1\r\n\"DEGREES\"\r\n0\r\n");
  EXPECT_TRUE(shown(w().fraLog));
}

TEST_F(Variables, SaveLogRefusesIncompleteSettings) {
  program->run_handler([this] { w().mnuSave_Click(); });
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error saving log file");
  EXPECT_EQ(boxes()[0].title, "Contour - Save");
  ui.clear();
  program->run_handler([this] { w().mnuSaveAs_Click(); });
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, " File Not Saved ");
  EXPECT_EQ(boxes()[0].title, "Contour - Save As");
}

TEST_F(Variables, CancellingTheStatisticsDialogLeavesNULLAndNoFileMenus) {
  ui.answer_open(std::nullopt);
  program->run_handler([this] { w().mnuTorva_Click(); });
  EXPECT_EQ(st().InputMode, "NULL");
  EXPECT_FALSE(w().mnuSave->isEnabled());
  EXPECT_EQ(w().lstAcronyms->ListCount(), 5);  // the old lists stay
}

// --- the drawing-data file ---------------------------------------------------------------

TEST_F(ContourFixture, ADrawingFileIsShownAndHandedToThePlottingProgram) {
  start();
  cwd.make_folder("draw");
  cwd.write("draw/Contour.ASC", "Title, with \"quotes\"\r\n 25.5 -25.5 8 -8 0 0 1 500\r\nHEAD\r\nHEAD\r\n");
  ui.answer_open(cwd.path("draw/Contour.ASC"));
  program->run_handler([this] { w().mnuCont_Click(); });
  EXPECT_EQ(st().InputMode, "PRKOLT");
  EXPECT_EQ(w().lblTitleBox->Caption(), "Title, with \"quotes\"");
  EXPECT_EQ(graph.calls, (std::vector<std::string>{"title Title, with \"quotes\""}));
  EXPECT_EQ(w().txtXmm1->Text(), "-25.5");
  EXPECT_EQ(w().txtXmm2->Text(), "25.5");
  EXPECT_EQ(w().txtYmm1->Text(), "-8");
  EXPECT_EQ(w().txtYmm2->Text(), "8");
  EXPECT_EQ(platform::names::current_dir(), cwd.path("draw"));
  EXPECT_TRUE(shown(w().cmdContinue));
  program->run_handler([this] { w().cmdContinue_Click(); });
  EXPECT_EQ(plotting_log, (std::vector<std::string>{"filename=" + cwd.path("draw/Contour.ASC"),
                                                    "DrvXmin=-50", "DrvXmax=50", "DrvYmin=-50", "DrvYmax=50",
                                                    "OLECaption=CONTOUR", "DoDRAW", "Quit"}));
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 0);
  EXPECT_FALSE(platform::names::file_exists("SWEEP.END"));
}

TEST_F(ContourFixture, AHandOverThatFailsEndsTheProgramWithStatusOne) {
  start();
  cwd.write("Contour.ASC", "Title\r\n 25.5 -25.5 8 -8 0 0 1 500\r\nHEAD\r\nHEAD\r\n");
  ui.answer_open(cwd.path("Contour.ASC"));
  program->run_handler([this] { w().mnuCont_Click(); });
  program->plotting_program = nullptr;  // the plotting program cannot be reached
  program->run_handler([this] { w().cmdContinue_Click(); });
  ASSERT_EQ(boxes().size(), 1u);
  // In a person's words, not those of the automation the hand-over stands
  // for; the number after a blank for its sign (str_text).
  EXPECT_EQ(boxes()[0].text, "Error #  429 The plotting program cannot be started");
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(program->exit_code(), 1);
}

// --- options window ----------------------------------------------------------------------

TEST(OptionTexts, WhatIsAcceptable) {
  EXPECT_FALSE(FormatAcceptable(""));
  EXPECT_FALSE(FormatAcceptable(" "));
  EXPECT_TRUE(FormatAcceptable("  "));
  EXPECT_FALSE(StepAcceptable("0"));
  EXPECT_FALSE(StepAcceptable("-5"));
  EXPECT_FALSE(StepAcceptable(""));
  EXPECT_FALSE(StepAcceptable("abc"));
  EXPECT_TRUE(StepAcceptable("0.5"));
}

TEST_F(ContourFixture, OptionsOkWithABadStepKeepsTheWindowButTakesTheFormat) {
  start();
  w().txtFormat->SetText("F6.1");
  auto* options = new frmOption(*program);
  EXPECT_EQ(options->txtFormat->Text(), "F6.1");
  options->txtFormat->SetText("E9.2");
  options->txtdelta->SetText("0");
  options->cmdExit_Click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Invalid entry - check input");
  EXPECT_EQ(boxes()[0].title, "Option");
  EXPECT_EQ(st().FormatSpec, "E9.2");
  EXPECT_EQ(w().txtFormat->Text(), "F6.1");
  options->txtdelta->SetText("2.5");
  options->cmdExit_Click();
  EXPECT_EQ(w().txtDelta->Text(), "2.5");
  EXPECT_EQ(st().Delta, 2.5);
  EXPECT_EQ(w().txtFormat->Text(), "E9.2");
  testing_qt::settle();
}

}  // namespace
