// One SIGTERM ends sweep, contour and ellipse as failed runs (128 + 15) while
// they wait for their user in a dialog or a box: the ones they show as they
// start, before their windows wait, and the ones a window opens. So does one
// Ctrl+C, which the terminal sends to the whole process group: to sweep and
// the ellipse it waits for alike, and to the contour it waits for, whose
// working files go. The real programs on an Xvfb screen of
// their own, the boxes real Qt ones (a script, where a case has one, leads
// the program there and is used up, so the box is the person's); the signal
// comes once the box is shown.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "data_fixtures.h"
#include "person_screen.h"
#include "platform/widgets/program_ui.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;
using platform::widgets::ProgramUi;

using Files = std::map<std::string, std::string>;

// Every file under `folder` with its bytes.
Files files_in(const fs::path& folder) {
  Files files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    files[fs::relative(entry.path(), folder).string()] = bytes.str();
  }
  return files;
}

// The names of the files made, changed or deleted between `before` and `after`.
std::set<std::string> written(const Files& before, const Files& after) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    if (old == before.end() || old->second != bytes) names.insert(name);
  }
  for (const auto& [name, bytes] : before) {
    if (!after.count(name)) names.insert(name);
  }
  return names;
}

struct WaitCase {
  const char* name;
  const char* program;    // the executable beside sweep
  const char* argument;   // the command line ("" for none)
  const char* script;     // the lines that lead to the box ("" for none); {work}: the working folder
  const char* box_title;  // the box or dialog the signal comes in
  bool examples;          // the example files in the working folder
  std::set<std::string> kept = {};  // the files the program finished before the box came
  const char* ellipse_script = "";  // the script of the ellipse that sweep starts
  // Ctrl+C: SIGINT to the process group of the program and its children, as
  // the terminal sends it; else SIGTERM to the program alone.
  bool ctrl_c = false;
  const char* contour_script = "";  // the script of the contour that sweep starts
  Files earlier = {};               // files an earlier run left in the working folder
};

class SignalInAWait : public ::testing::TestWithParam<WaitCase> {
 protected:
  void SetUp() override { sweep_test::need_person_screen(); }
};

TEST_P(SignalInAWait, OneStopSignalEndsTheProgramWithItsStatusAndNothingWritten) {
  const WaitCase& c = GetParam();
  sweep_test::TempFolder temp("stop_in_wait");
  const std::string work = temp.make_folder("work");
  if (c.examples) {
    const char* examples_folder = std::getenv("SWEEP_EXAMPLES");
    ASSERT_NE(examples_folder, nullptr) << "SWEEP_EXAMPLES is not set";
    const fs::path examples = examples_folder;
    for (const char* name : {"IMPACT.ASC", "HEAD.ASC", "VESK.ASC", "ELLIPSE.LOG"})
      fs::copy_file(examples / name, fs::path(work) / name);
  }
  // A file that is no log of either program.
  std::ofstream(fs::path(work) / "NOT.LOG", std::ios::binary) << "not a log\r\n";
  const std::string sweep = testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("program"));
  const fs::path exe = fs::path(sweep).parent_path() / c.program;

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("SWEEP_SETTINGS_DIR", QString::fromStdString(temp.make_folder("settings")));
  for (const char* variable : {"SWEEP_UI_SCRIPT", "CONTOUR_UI_SCRIPT", "ELLIPSE_UI_SCRIPT"}) env.remove(variable);
  if (*c.script) {
    const std::string variable = ProgramUi::ScriptVariable(QString(c.program).toUpper().toStdString());
    const QString script = QString(c.script).replace("{work}", QString::fromStdString(work));
    env.insert(QString::fromStdString(variable),
               QString::fromStdString(temp.write("script.txt", script.toStdString())));
  }
  if (*c.ellipse_script) env.insert("ELLIPSE_UI_SCRIPT", QString::fromStdString(temp.write("ellipse.txt", c.ellipse_script)));
  if (*c.contour_script) env.insert("CONTOUR_UI_SCRIPT", QString::fromStdString(temp.write("contour.txt", c.contour_script)));
  for (const auto& [name, bytes] : c.earlier) std::ofstream(fs::path(work) / name, std::ios::binary) << bytes;
  const Files before = files_in(work);

  QProcess program;
  if (c.ctrl_c) program.setChildProcessModifier([] { ::setpgid(0, 0); });  // as a shell runs a job
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(QString::fromStdString(work));
  program.start(QString::fromStdString(exe.string()),
                *c.argument ? QStringList{QString::fromStdString(c.argument)} : QStringList{});
  ASSERT_TRUE(program.waitForStarted(10000));
  const auto pid = static_cast<pid_t>(program.processId());

  // The signal once the box is up, not after a time.
  bool box_seen = false;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!box_seen && !program.waitForFinished(20) && std::chrono::steady_clock::now() < give_up)
    box_seen = !sweep_test::shown_windows(QString("^%1$").arg(c.box_title)).isEmpty();
  bool ended = program.state() == QProcess::NotRunning;
  const int signal = c.ctrl_c ? SIGINT : SIGTERM;
  if (box_seen) {
    ::kill(c.ctrl_c ? -pid : pid, signal);
    ended = program.waitForFinished(30000) || program.state() == QProcess::NotRunning;
  }
  if (!ended) {
    program.kill();
    program.waitForFinished();
  }
  const std::string err = program.readAllStandardError().toStdString();

  ASSERT_TRUE(box_seen) << c.box_title << " was not shown\n" << err;
  ASSERT_TRUE(ended) << "one stop signal did not end " << c.program << "\n" << err;
  ASSERT_EQ(program.exitStatus(), QProcess::NormalExit) << err;
  EXPECT_EQ(program.exitCode(), 128 + signal) << err;
  EXPECT_EQ(written(before, files_in(work)), c.kept);
}

// Window 2's boundaries and contours of the mean: sweep writes SWEEP.MEA
// and CONTOUR.LOG and starts contour, which goes on to its graph window.
constexpr const char* kSweepToContour =
    "open {work}/IMPACT.ASC\nselect lstAcroList RANG\nclick cmdRange\nselect lstAcroList ANG\n"
    "click cmdAzimuth\nclick cmdContinue1\nwait frmSweep2B\ncheck chkBouCon\noption optStatAnalysis1\n"
    "click frmSweep2B.cmdContinue1\n";
constexpr const char* kContourToGraph =
    "wait frmSweep\nselect lstAcronyms TIME\nclick cmdContour\nselect lstAcronyms LCONV\nclick cmdEnd\n"
    "click cmdContinue\nwait frmGraph\n";

INSTANTIATE_TEST_SUITE_P(
    Waits, SignalInAWait,
    ::testing::Values(
        // The boxes and dialogs the programs show as they start.
        WaitCase{"SweepsFirstDialog", "sweep", "", "", "Open an Input File", false},
        WaitCase{"ContourOnALogThatIsNone", "contour", "NOT.LOG", "", "Module Recall", false},
        WaitCase{"EllipseOnALogThatIsNone", "ellipse", "NOT.LOG", "", "Module Recall", false},
        // The ones a window opens.
        WaitCase{"SweepsHeaderFileDialog", "sweep", "", "cancel\nclick mnuHeader\n", "Open Header.asc File", false},
        // Window 2's Continue keeps its settings before the box.
        WaitCase{"SweepsBoxOverWindowTwo", "sweep", "",
                 "open {work}/IMPACT.ASC\nclick cmdContinue1\nwait frmSweep2B\ncheck chkErrorEllips\n"
                 "click frmSweep2B.cmdContinue1\n",
                 "SWEEP", true, {"SweepF2.Log"}},
        WaitCase{"ContoursLogDialog", "contour", "", "wait frmSweep\nclick mnuLog\n", "Open Contour Log File", false},
        WaitCase{"EllipsesLogDialog", "ellipse", "", "wait frmElip\nclick mnuLog\n", "Open An Ellipse Log File",
                 false},
        // In the middle of writing the drawing: the drawing's partial file and
        // the working file ELLIPSE.tmp go too.
        WaitCase{"EllipsesUnitsBox", "ellipse", "ELLIPSE.LOG", "wait frmElip\nclick cmdContinue\n", "Units", true},
        // The same under sweep, on Ctrl+C: ellipse hears it from the terminal
        // and again from sweep, which passes it on. The VESK.ASC that sweep
        // wrote over the example's for ellipse stays whole.
        WaitCase{"CtrlCToSweepAndEllipseAtItsUnitsBox", "sweep", "",
                 "open {work}/IMPACT.ASC\nselect lstAcroList RANG\nclick cmdRange\nselect lstAcroList ANG\n"
                 "click cmdAzimuth\nclick cmdContinue1\nwait frmSweep2B\ncheck chkErrorEllips\n"
                 "select lstAcroList XIMP\nclick cmdXTrace\nselect lstAcroList YIMP\nclick cmdYTrace\n"
                 "click frmSweep2B.cmdContinue1\n",
                 "Units", true, {"SweepF2.Log", "VESK.ASC"}, "wait frmElip\nclick cmdContinue\n", true},
        // Contour's graph window up, which sweep waits for: contour's
        // scratch file Text.tmp goes with the run's other working files,
        // on Ctrl+C and on a SIGTERM to sweep alone, which sweep passes on.
        WaitCase{"CtrlCToSweepAndContoursGraph", "sweep", "", kSweepToContour, "Contour Graphics", true,
                 {"SweepF2.Log"}, "", true, kContourToGraph},
        WaitCase{"SigtermToSweepWithContoursGraph", "sweep", "", kSweepToContour, "Contour Graphics", true,
                 {"SweepF2.Log"}, "", false, kContourToGraph},
        // The Text.tmp an earlier run left is back as it was.
        WaitCase{"CtrlCToSweepAndContoursGraphOverEarlierTextItems", "sweep", "", kSweepToContour,
                 "Contour Graphics", true, {"SweepF2.Log"}, "", true, kContourToGraph,
                 {{"Text.tmp", "1000,0,\"T1\",0\r\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
