// The real sweep program driven end to end by UI scripts, headless.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data_fixtures.h"
#include "platform/folder_lock.h"
#include "platform/settings_store.h"
#include "platform/temporary_name.h"
#include "sweep/frm_sweep2b.h"
#include "sweep/sweep_program.h"
#include "tests/platform/ended_process.h"
#include "tests/platform/killed_maker.h"
#include "tests/platform/other_pid_namespace.h"
#include "tests/platform/own_mount_namespace.h"
#include "tests/platform/temporaries_in.h"
#include "tests/platform/tree_of.h"
#include "tests/support/program_run.h"

namespace {

using Outcome = testing_qt::ProgramOutcome;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Window 1: the input file opened, RANG and ANG chosen, Continue.
std::string continue_with_rang_and_ang(const std::string& input) {
  return "open " + input + "\n"
         "select lstAcroList RANG\n"
         "click cmdRange\n"
         "select lstAcroList ANG\n"
         "click cmdAzimuth\n"
         "click cmdContinue1\n";
}

// The same for a Monte-Carlo file, up to window 2 shown.
std::string to_window2(const std::string& impact) { return continue_with_rang_and_ang(impact) + "wait frmSweep2B\n"; }

// Window 2: error ellipses of XIMP and YIMP, Continue.
std::string error_ellipse_run() {
  return "check chkErrorEllips\n"
         "select lstAcroList XIMP\n"
         "click cmdXTrace\n"
         "select lstAcroList YIMP\n"
         "click cmdYTrace\n"
         "click frmSweep2B.cmdContinue1\n";
}

class SweepExe : public ::testing::Test {
 protected:
  SweepExe() : temp("exe") {
    testing_qt::app();
    const char* examples = std::getenv("SWEEP_EXAMPLES");
    examples_ = examples ? examples : "";
    temp.make_folder("settings");
    temp.make_folder("start");
    sweep_exe_ = testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("program"));
  }

  // A copy of an example file in the folder "data".
  std::string example(const std::string& name) {
    const std::string source = examples_ + "/" + name;
    EXPECT_TRUE(std::filesystem::exists(source)) << source;
    temp.make_folder("data");
    std::filesystem::copy_file(source, temp.path("data/" + name), std::filesystem::copy_options::overwrite_existing);
    return temp.path("data/" + name);
  }

  // `children`: the scripts of the programs sweep starts, by their script
  // variable (CONTOUR_UI_SCRIPT ...); a program without one would wait for a
  // person, so the test gives one to every program its run reaches.
  // `signal_at`: when given, sweep is sent SIGTERM once that file exists.
  Outcome run_script(const std::string& script, const std::map<std::string, std::string>& children = {},
                     const std::string& signal_at = {}) {
    testing_qt::ProgramRun run{sweep_exe_, {}, temp.path("start"), temp.path("settings"), {}};
    if (!signal_at.empty()) {
      run.signal = SIGTERM;
      run.signal_at = signal_at;
    }
    run.scripts["SWEEP_UI_SCRIPT"] = temp.write("script.txt", script);
    for (const auto& [variable, child_script] : children) run.scripts[variable] = temp.write(variable + ".txt", child_script);
    return testing_qt::run_program(run);
  }

  sweep_test::TempFolder temp;
  std::string examples_;
  std::string sweep_exe_;  // sweep and the programs it starts, in a folder of this test's own
};

TEST_F(SweepExe, ChoosesRangAndAngOfTheExampleImpactFileAndReachesWindowTwo) {
  const std::string impact = example("IMPACT.ASC");
  const Outcome r = run_script(
      "wait frmSweep1\n"
      "open " + impact + "\n"
      "expect lblInputFileName " + impact + "\n"
      "select lstAcroList RANG\n"
      "click cmdRange\n"
      "select lstAcroList ANG\n"
      "click cmdAzimuth\n"
      "expect lblRange RANG\n"
      "expect lblAzimuth ANG\n"
      "expect optPolarYes 1\n"
      "expect optAzRad 1\n"
      "click cmdContinue1\n"
      "wait frmSweep2B\n"
      "expect frmSweep2B    TORVA Monte Carlo Sweep Method\n"
      "expect lblNumbofVars 15\n"
      "expect txtTargetRadius 5\n"
      "exit\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A statistics run on the example file as far as this machine goes: the
// statistics file and CONTOUR.LOG are written, contour is not found next to
// sweep, and without its drawing the run returns to window 2.
TEST_F(SweepExe, AMonteCarloStatisticsRunStartsContourAndComesBackWithoutADrawing) {
  const std::string impact = example("IMPACT.ASC");
  const Outcome r = run_script(
      to_window2(impact) +
      "check chkBouCon\n"
      "expect lblLeadCaption " + std::string(sweep::kLead2BouCon) + "\n"
      "option optStatAnalysis1\n"
      "click frmSweep2B.cmdContinue1\n"
      "expect chkBouCon 1\n"
      "exit\n",
      // contour shows the statistics file's log and its graph, and is left by Exit without a drawing.
      {{"CONTOUR_UI_SCRIPT",
        "wait frmSweep\nexpect txtradial RANG\n"
        "select lstAcronyms TIME\nclick cmdContour\nselect lstAcronyms LCONV\nclick cmdEnd\n"
        "click cmdContinue\nwait frmGraph\nclick frmGraph.mnuGexit\nclick frmSweep.mnuExit\n"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/SWEEP.MEA")));
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/CONTOUR.LOG")));
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/Trace.Dat")));  // contour drew the statistics
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/SWEEP.END")));  // its Exit did not end sweep
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/SweepF2.Log")));
}

TEST_F(SweepExe, AnErrorEllipseRunGoesThroughEllipseToThePlottingProgramAndEnds) {
  const std::string impact = example("IMPACT.ASC");
  const Outcome r = run_script(
      to_window2(impact) + error_ellipse_run(),
      {{"ELLIPSE_UI_SCRIPT", "wait frmElip\nexpect txtXSig XIMPS\nclick cmdContinue\ninput feet\n"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("plotting program: filename=" + temp.path("data/Sweep.PLM")), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("plotting program: DoDRAW"), std::string::npos) << r.err;
  // The merged drawing stays; the run's intermediate files are gone.
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/Sweep.PLM")));
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/VESK.ASC")));
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/Ellipse.LOG")));
}

TEST_F(SweepExe, ADeliveryAccuracyRunGoesThroughEllipseToThePlottingProgramAndEnds) {
  const std::string impact = example("IMPACT.ASC");
  const Outcome r = run_script(
      to_window2(impact) +
      "check chkDAErrorEll\n"
      "select lstAcroList XIMP\n"
      "click cmdXTrace\n"
      "select lstAcroList YIMP\n"
      "click cmdYTrace\n"
      "select lstAcroList VIMP\n"
      "click cmdSpeed\n"
      "select lstAcroList AZIM\n"
      "click cmdAzim\n"
      "select lstAcroList DIVE\n"
      "click cmdDive\n"
      "type txtTargetRadius 5\n"
      "type txtGranularity 1\n"
      "type txtPCCE 50\n"
      "type txtPCEE 50\n"
      "type txtGESIGMA 3\n"
      "click frmSweep2B.cmdContinue1\n",
      {{"ELLIPSE_UI_SCRIPT", "wait frmElip\nclick cmdContinue\ninput feet\n"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("plotting program: filename=" + temp.path("data/Sweep.PLM")), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/Sweep.PLM")));
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/DA.ASC")));      // read by ellipse, then cleaned up
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/NMIMP.ASC")));    // the near-miss list stays
}

TEST_F(SweepExe, TheExampleDeterministicFileKeepsWindowOneWithItsDisplayOptions) {
  const std::string determ = example("DETERM.ASC");
  const Outcome r = run_script(
      "open " + determ + "\n"
      "click cmdContinue1\n"
      "expect frmSweep1   DETERMINISTIC\n"
      "check chkTorFileTT\n"
      "expect lblTimerMes Traj.ASC File Does Not Exists!\n"
      "expect chkTorFileTT 0\n"
      "exit\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(SweepExe, ADeterministicRunTabulatesImpactsAndTracesStartsContourAndEndsWithoutADrawing) {
  const std::string determ = example("DETERM.ASC");
  example("Traj.ASC");  // the trajectory file beside it
  const Outcome r = run_script(
      continue_with_rang_and_ang(determ) +
      "expect frmSweep1   DETERMINISTIC\n"
      "check chkTorFileImp\n"
      "check chkTorFileTT\n"
      "expect lblTimerMes Traj.ASC File Exists!\n"
      "click cmdContinue2\n",
      {{"CONTOUR_UI_SCRIPT",
        "wait frmSweep\nselect lstAcronyms TIME\nclick cmdContour\nselect lstAcronyms LCONV\nclick cmdEnd\n"
        "click cmdContinue\nwait frmGraph\nclick frmGraph.mnuGexit\nclick frmSweep.mnuExit\n"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/TABLOIMP.ASC")));  // the TABLOR stand-in's tables
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/TABLOTT.ASC")));
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/Trace.Dat")));     // contour drew the file itself
}

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fake child of tests/support in place of one of the programs sweep starts
// (its "<name> Location"), playing `plan` in the working directory.
class SweepExeWithFakeChild : public SweepExe {
 protected:
  void fake(const std::string& name, const std::string& plan) {
    platform::SettingsStore(temp.path("settings")).write(sweep::kRegistryKey, name + " Location", FAKE_CHILD);
    temp.make_folder("data");
    temp.write("data/fake_child.plan", plan);
  }
};

// Fault guarded: an ellipse that wrote the start of its drawing and died of
// SIGSEGV had that part handed to the plotting program, and sweep ended
// with status 0 without a message. The part stays under the temporary name
// it was written under, as the real ellipse's does; the earlier drawing stays.
TEST_F(SweepExeWithFakeChild, AnEllipseThatCrashesWhileItWritesFailsTheRunAndLeavesTheEarlierDrawing) {
  const std::string impact = example("IMPACT.ASC");
  const char* test_data = std::getenv("SWEEP_TEST_DATA");
  temp.write("data/ELLIPSE.plm", "an earlier drawing\r\n");
  fake("Ellipse", "head -n 10 '" + std::string(test_data ? test_data : "") +
                      "/drawing/ellipse_small.plm' > .~ELLIPSE.plm.$$.part\ncp .~ELLIPSE.plm.$$.part written.txt\n"
                      "kill -SEGV $$\n");
  const Outcome r =
      run_script(to_window2(impact) + error_ellipse_run() + "box OK There is a problem with Ellipse\n");
  EXPECT_EQ(r.status, 1) << r.err;
  std::ifstream written(temp.path("data/written.txt"));  // what it had written before it crashed
  std::string first_line;
  std::getline(written, first_line);
  EXPECT_EQ(first_line, "VESK statistics\r");
  EXPECT_EQ(r.err.find("plotting program:"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/VESK.ASC")));  // the run's files before the stage stay
  EXPECT_EQ(bytes_of(temp.path("data/ELLIPSE.plm")), "an earlier drawing\r\n");
  for (const char* gone : {"Sweep.PLM", "Sweep.END"})
    EXPECT_FALSE(std::filesystem::exists(temp.path(std::string("data/") + gone))) << gone;
}

// A TABLOR that failed while it wrote its table: no conversion, and contour
// is not started on what it left.
TEST_F(SweepExeWithFakeChild, ATablorThatFailsStopsTheDeterministicRunBeforeContour) {
  const std::string determ = example("DETERM.ASC");
  fake("Tablor", "printf 'TABLOR TORVAIMP table\\r\\nPOINT XIMP YIMP\\r\\n1 10' > .~TABLOIMP.ASC.$$.part\nexit 4\n");
  const Outcome r = run_script(continue_with_rang_and_ang(determ) +
                               "check chkTorFileImp\n"
                               "click cmdContinue2\n"
                               "box OK There is a problem with Tablor\n");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/TABLOIMP.ASC")));
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/CONTOUR.LOG")));  // contour's stage never began
}

// What a backup tool or a user does to an earlier run's file while the
// program sweep started is open: it writes nothing of the file.
struct EarlierFileAct {
  const char* name;
  const char* plan_line;  // FILE stands for the file's name
};

std::string acting_on(const EarlierFileAct& act, const std::string& file) {
  std::string line = act.plan_line;
  for (std::size_t at; (at = line.find("FILE")) != std::string::npos;) line.replace(at, 4, file);
  return line + "\n";
}

class SweepExeWithAnEarlierFileTouched : public SweepExeWithFakeChild,
                                         public ::testing::WithParamInterface<EarlierFileAct> {};

// Guards the run that took an earlier CONTOUR.PLM, hard-linked by a backup
// tool or made read-only while contour was open, for the drawing contour
// did not make: it asked "A CONTOUR.PLM file exists ... continue?" and
// handed the earlier drawing to the plotting program as this run's. Now
// the run is back in window 2, no question asked, the drawing as it was.
TEST_P(SweepExeWithAnEarlierFileTouched, IsNoDrawingOfContour) {
  const std::string impact = example("IMPACT.ASC");
  temp.write("data/CONTOUR.PLM", "an earlier run's drawing\r\n");
  fake("Contour", acting_on(GetParam(), "CONTOUR.PLM"));
  const Outcome r = run_script(to_window2(impact) +
                               "check chkBouCon\n"
                               "option optStatAnalysis1\n"
                               "click frmSweep2B.cmdContinue1\n"
                               "expect chkBouCon 1\n"
                               "exit\n");
  EXPECT_EQ(r.status, 0) << r.err;  // no box the script did not expect
  EXPECT_EQ(r.err.find("plotting program:"), std::string::npos) << r.err;
  EXPECT_EQ(contents(temp.path("data/CONTOUR.PLM")), "an earlier run's drawing\r\n");
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/Sweep.PLM")));
}

// The same for TABLOR's table: an earlier, converted table is not taken for
// the new one (converted again, it would change sign once more).
TEST_P(SweepExeWithAnEarlierFileTouched, IsNoTableOfTablor) {
  const std::string determ = example("DETERM.ASC");
  const std::string table = "TABLOR TORVAIMP table\r\nPOINT XIMP YIMP\r\n1 10 -20\r\n";
  temp.write("data/TABLOIMP.ASC", table);
  fake("Tablor", acting_on(GetParam(), "TABLOIMP.ASC"));
  const Outcome r = run_script(continue_with_rang_and_ang(determ) +
                               "check chkTorFileImp\n"
                               "click cmdContinue2\n"
                               "box OK There is a problem with Tablor\n");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(contents(temp.path("data/TABLOIMP.ASC")), table);
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/CONTOUR.LOG")));  // contour's stage never began
}

INSTANTIATE_TEST_SUITE_P(Acts, SweepExeWithAnEarlierFileTouched,
                         ::testing::Values(EarlierFileAct{"HardLinkedByABackupTool", "ln FILE FILE.backup"},
                                           EarlierFileAct{"MadeReadOnly", "chmod 444 FILE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The files of the data folder that are not temporaries of a run.
std::set<std::string> finished_files(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (!platform::temporary_name::maker(name)) names.insert(name);
  }
  return names;
}

bool holds_temporaries(const std::string& folder) { return !platform_test::temporaries_in(folder).empty(); }

// A child that wrote its output whole and was then ended by a signal, at
// each start of a program whose output sweep takes back.
struct EndedAfterItsOutput {
  const char* name;
  const char* program;  // its "<name> Location"
  const char* output;   // the file it writes, as it names it
  const char* road;     // sweep's script from the input file's folder to the start
  const char* problem;  // the stage's problem box
  const char* signal;   // what ends the child right after its output is whole
};

class SweepExeChildEndedAfterItsOutput : public SweepExeWithFakeChild,
                                         public ::testing::WithParamInterface<EndedAfterItsOutput> {};

// Fault guarded: a drawing the child had closed whole, replacing the earlier
// run's, was deleted as the failed child's output: neither the earlier nor
// the new one was left. The run still fails with the stage's problem and
// goes no further with it.
TEST_P(SweepExeChildEndedAfterItsOutput, LeavesItsWholeOutputAndFailsTheRun) {
  const EndedAfterItsOutput& c = GetParam();
  const std::string road(c.road);
  const std::string input = example(road.find("cmdContinue2") != std::string::npos ? "DETERM.ASC" : "IMPACT.ASC");
  const std::string output(c.output);
  temp.write("data/" + output, "an earlier run's " + output + "\r\n");
  const std::string whole = "the new " + output + "\r\n1 100 200\r\n";
  const std::string source = temp.write("new_output", whole);
  // Written as the file layer writes: under a temporary name, renamed over the name when whole;
  // and its end marker where the run named it, which a failed child's run does not obey.
  fake(c.program, "cp '" + source + "' .~" + output + ".$$.part\nmv .~" + output + ".$$.part " + output +
                      "\n: > \"$SWEEP_END_MARKER\"\nkill -" + c.signal + " $$\n");
  const Outcome r = run_script(continue_with_rang_and_ang(input) + c.road + "box OK " + c.problem + "\n");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(bytes_of(temp.path("data/" + output)), whole);
  EXPECT_FALSE(holds_temporaries(temp.path("data")));
  EXPECT_EQ(r.err.find("plotting program:"), std::string::npos) << r.err;
  for (const char* none : {"Sweep.PLM", "SWEEP.END"})
    EXPECT_FALSE(std::filesystem::exists(temp.path(std::string("data/") + none))) << none;
}

constexpr const char* kMonteCarloContour =
    "wait frmSweep2B\ncheck chkBouCon\noption optStatAnalysis1\nclick frmSweep2B.cmdContinue1\n";
constexpr const char* kErrorEllipses =
    "wait frmSweep2B\ncheck chkErrorEllips\nselect lstAcroList XIMP\nclick cmdXTrace\n"
    "select lstAcroList YIMP\nclick cmdYTrace\nclick frmSweep2B.cmdContinue1\n";
constexpr const char* kImpactTable = "wait frmSweep2B\ncheck frmSweep2B.chkTorFileImp\nclick frmSweep2B.cmdContinue1\n";
constexpr const char* kDeterministicContour = "expect frmSweep1   DETERMINISTIC\nclick cmdContinue2\n";

INSTANTIATE_TEST_SUITE_P(
    Starts, SweepExeChildEndedAfterItsOutput,
    ::testing::Values(
        EndedAfterItsOutput{"ContourSigterm", "Contour", "CONTOUR.plm", kMonteCarloContour,
                            "There is a problem with CONTOUR", "TERM"},
        EndedAfterItsOutput{"ContourSigkill", "Contour", "CONTOUR.plm", kMonteCarloContour,
                            "There is a problem with CONTOUR", "KILL"},
        EndedAfterItsOutput{"EllipseSigterm", "Ellipse", "ELLIPSE.plm", kErrorEllipses,
                            "There is a problem with Ellipse", "TERM"},
        EndedAfterItsOutput{"EllipseSigkill", "Ellipse", "ELLIPSE.plm", kErrorEllipses,
                            "There is a problem with Ellipse", "KILL"},
        EndedAfterItsOutput{"DeterministicContourSigterm", "Contour", "CONTOUR.plm", kDeterministicContour,
                            "There is a problem with CONTOUR", "TERM"},
        EndedAfterItsOutput{"DeterministicContourSigkill", "Contour", "CONTOUR.plm", kDeterministicContour,
                            "There is a problem with CONTOUR", "KILL"}),
    [](const ::testing::TestParamInfo<EndedAfterItsOutput>& info) { return std::string(info.param.name); });

// A TABLOR or DUVO that fails, and what it leaves under its output's name.
struct FailedTool {
  const char* name;
  const char* program;  // its "<name> Location"
  const char* output;   // the file it writes
  const char* road;     // sweep's script from the input file's folder to the start
  const char* problem;  // the stage's problem box
  const char* writes;   // the tool's shell line that writes, in place, to OUT (the output's name); "": none
  const char* ends;     // how it fails
  bool earlier;         // an earlier run's file under the output's name
};

class SweepExeWithAFailedTool : public SweepExeWithFakeChild, public ::testing::WithParamInterface<FailedTool> {};

// Fault guarded: a TABLOR killed while it wrote its table left it cut under
// its name, and the README called what a failed child leaves whole. The
// tools write in place as they please: what a failed one wrote goes, cut or
// whole; an earlier run's file it did not touch stays.
TEST_P(SweepExeWithAFailedTool, LeavesNothingItWroteAndFailsTheRun) {
  const FailedTool& c = GetParam();
  const std::string road(c.road), output(c.output);
  const std::string input = example(road.find("cmdContinue2") != std::string::npos ? "DETERM.ASC" : "IMPACT.ASC");
  example("Traj.ASC");
  const std::string earlier = "an earlier run's " + output + "\r\n";
  if (c.earlier) temp.write("data/" + output, earlier);
  std::string plan = std::string(c.writes) + c.ends;
  for (std::size_t at; (at = plan.find("OUT")) != std::string::npos;) plan.replace(at, 3, output);
  fake(c.program, plan);
  const Outcome r = run_script(continue_with_rang_and_ang(input) + c.road + "box OK " + c.problem + "\n");
  EXPECT_EQ(r.status, 1) << r.err;
  const bool untouched = c.earlier && std::string(c.writes).empty();
  EXPECT_EQ(std::filesystem::exists(temp.path("data/" + output)), untouched);
  EXPECT_EQ(bytes_of(temp.path("data/" + output)), untouched ? earlier : "");
  EXPECT_EQ(r.err.find("plotting program:"), std::string::npos) << r.err;
  for (const char* none : {"Sweep.PLM", "CONTOUR.LOG"})
    EXPECT_FALSE(std::filesystem::exists(temp.path(std::string("data/") + none))) << none;
}

// Cut in the middle of a line, as a tool killed while it writes leaves it.
constexpr const char* kCutTable = "printf 'TABLOR TORVAIMP table\\r\\nPOINT XIMP YIMP\\r\\n1 10' > OUT\n";
constexpr const char* kWholeTable =
    "printf 'TABLOR TORVAIMP table\\r\\nPOINT XIMP YIMP\\r\\n1 10 20\\r\\n0 * *\\r\\n' > OUT\n";
constexpr const char* kCutTraces = "printf 'DUVO traces\\r\\n4\\r\\nRANG' > OUT\n";
constexpr const char* kDuvoTraces = "wait frmSweep2B\ncheck frmSweep2B.chkTrajTraces\nclick frmSweep2B.cmdContinue1\n";
constexpr const char* kDeterministicTable = "check chkTorFileImp\nclick cmdContinue2\n";
constexpr const char* kTablorProblem = "There is a problem with Tablor";

INSTANTIATE_TEST_SUITE_P(
    Tools, SweepExeWithAFailedTool,
    ::testing::Values(
        FailedTool{"TablorKilledWhileItWrites", "Tablor", "TABLOIMP.ASC", kImpactTable, kTablorProblem, kCutTable,
                   "kill -KILL $$\n", false},
        FailedTool{"TablorStoppedWhileItWritesOverAnEarlierTable", "Tablor", "TABLOIMP.ASC", kImpactTable,
                   kTablorProblem, kCutTable, "kill -TERM $$\n", true},
        FailedTool{"TablorFailingAfterAWholeTable", "Tablor", "TABLOIMP.ASC", kImpactTable, kTablorProblem,
                   kWholeTable, "exit 1\n", false},
        FailedTool{"TablorFailingWithoutTouchingTheEarlierTable", "Tablor", "TABLOIMP.ASC", kImpactTable,
                   kTablorProblem, "", "exit 1\n", true},
        FailedTool{"DeterministicTablorKilledWhileItWrites", "Tablor", "TABLOIMP.ASC", kDeterministicTable,
                   kTablorProblem, kCutTable, "kill -KILL $$\n", false},
        FailedTool{"DuvoKilledWhileItWritesOverAnEarlierFile", "Duvo", "DUVO.ASC", kDuvoTraces,
                   "There is a problem with DUVO", kCutTraces, "kill -KILL $$\n", true}),
    [](const ::testing::TestParamInfo<FailedTool>& info) { return std::string(info.param.name); });

// SIGTERM while sweep waits for a child: the child is ended, and sweep ends
// as a failed run with 128 + 15, leaving no temporary file and no lock.
TEST_F(SweepExeWithFakeChild, ASignalWhileAChildRunsEndsTheChildAndTheRunWithTheSignalsStatus) {
  const std::string impact = example("IMPACT.ASC");
  fake("Ellipse", "trap 'echo ended > CHILD.END; exit 1' TERM\nkill -TERM $PPID\nwhile :; do sleep 1; done\n");
  const Outcome r = run_script(to_window2(impact) + error_ellipse_run());
  EXPECT_EQ(r.status, 128 + 15) << r.err;
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/CHILD.END")));  // the child got SIGTERM
  EXPECT_FALSE(holds_temporaries(temp.path("data")));
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/.~sweep.lock")));
  // VESK.ASC, which the run made for ellipse where there was none, goes too.
  for (const char* none : {"ELLIPSE.plm", "Sweep.PLM", "Sweep.END", "VESK.ASC"})
    EXPECT_FALSE(std::filesystem::exists(temp.path(std::string("data/") + none))) << none;
}

// The same where an earlier VESK.ASC was there: the run's own, written over
// it, stays whole; the earlier one is gone already.
TEST_F(SweepExeWithFakeChild, ASignalWhileAChildRunsLeavesWholeWhatTheRunWroteOverAnEarlierFile) {
  const std::string impact = example("IMPACT.ASC");
  temp.write("data/VESK.ASC", "an earlier run's\r\n");
  fake("Ellipse", "cp VESK.ASC VESK.SEEN\nkill -TERM $PPID\nwhile :; do sleep 1; done\n");
  const Outcome r = run_script(to_window2(impact) + error_ellipse_run());
  EXPECT_EQ(r.status, 128 + 15) << r.err;
  const std::string seen = contents(temp.path("data/VESK.SEEN"));
  EXPECT_NE(seen, "an earlier run's\r\n");
  EXPECT_EQ(contents(temp.path("data/VESK.ASC")), seen);
  EXPECT_FALSE(holds_temporaries(temp.path("data")));
}

// The same with the real ellipse waiting for its user: it ends on sweep's
// SIGTERM as a failed run, and sweep ends with its own 128 + 15.
TEST_F(SweepExe, ASignalWhileEllipseWaitsForItsUserEndsEllipseAndTheRunWithTheSignalsStatus) {
  const std::string impact = example("IMPACT.ASC");
  const std::string saved = temp.path("data/saved.log");  // written by ellipse in its window
  const Outcome r = run_script(
      to_window2(impact) + error_ellipse_run(),
      {{"ELLIPSE_UI_SCRIPT", "wait frmElip\nclick mnuSaveAs\nsave " + saved + "\ntimeout 100\nwait frmNeverShown\n"}},
      saved);
  EXPECT_EQ(r.status, 128 + 15) << r.err;
  EXPECT_FALSE(holds_temporaries(temp.path("data")));
  EXPECT_FALSE(std::filesystem::exists(temp.path("data/.~sweep.lock")));
  for (const char* none : {"ELLIPSE.plm", "Sweep.PLM", "Sweep.END", "SWEEP.END"})
    EXPECT_FALSE(std::filesystem::exists(temp.path(std::string("data/") + none))) << none;
}

// Two runs in one folder would write the same files over each other: the
// second says so in one box and ends with status 1 before it writes
// anything, whatever a run that died or another user left in the folder.
TEST_F(SweepExe, ASecondRunInTheFolderIsRefusedBeforeItWritesAnything) {
  const std::string impact = example("IMPACT.ASC");
  temp.make_folder("data/.~sweep.lock");  // once made the lock hold nothing
  const std::unique_ptr<platform::FolderLock> first = platform::FolderLock::take(temp.path("data"));
  ASSERT_NE(first, nullptr);
  const std::set<std::string> before = finished_files(temp.path("data"));
  const Outcome r = run_script(to_window2(impact) + error_ellipse_run() +
                               "box OK Another SWEEP run is using this directory\n");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(finished_files(temp.path("data")), before);  // not even SweepF2.Log
}

// True while the process `pid` runs (a process that ended and waits for
// its parent to collect it runs no more).
bool runs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t end_of_name = line.rfind(')');
  return end_of_name != std::string::npos && line.size() > end_of_name + 2 && line[end_of_name + 2] != 'Z';
}

// Guards the child that outlived sweep killed with SIGKILL and went on
// writing in a folder no run held any more: the system ends it with sweep.
TEST_F(SweepExeWithFakeChild, AChildEndsWithSweepKilledBySigkill) {
  const std::string impact = example("IMPACT.ASC");
  fake("Ellipse", "echo $$ > CHILD.TMP\nmv CHILD.TMP CHILD.PID\nwhile :; do sleep 1; done\n");
  testing_qt::ProgramRun run{sweep_exe_, {}, temp.path("start"), temp.path("settings"), {}};
  run.scripts["SWEEP_UI_SCRIPT"] = temp.write("script.txt", to_window2(impact) + error_ellipse_run());
  run.signal = SIGKILL;
  run.signal_at = temp.path("data/CHILD.PID");
  const Outcome r = testing_qt::run_program(run);
  EXPECT_EQ(r.status, -1) << r.err;
  std::ifstream pid_file(temp.path("data/CHILD.PID"));
  pid_t child = 0;
  ASSERT_TRUE(pid_file >> child);
  for (int i = 0; i < 2000 && runs(child); ++i) usleep(10000);
  EXPECT_FALSE(runs(child));
  if (runs(child)) kill(child, SIGKILL);
  EXPECT_NE(platform::FolderLock::take(temp.path("data")), nullptr);
}

// Guards the lock that sweep kept while it waited for its user in window 2:
// a second sweep opened in the folder meanwhile was refused its run. Here
// the first is back in window 2 after contour, and waits there while the
// second makes a whole error-ellipse run in the same folder.
TEST_F(SweepExeWithFakeChild, ASecondSweepRunsWhileTheFirstWaitsInWindowTwo) {
  const std::string impact = example("IMPACT.ASC");
  fake("Contour", "touch CONTOUR.ENDED\n");  // ends without a drawing: back to window 2
  testing_qt::ProgramRun first{sweep_exe_, {}, temp.path("start"), temp.path("settings"), {}};
  first.scripts["SWEEP_UI_SCRIPT"] = temp.write("first.txt", "timeout 100\n" + to_window2(impact) +
                                                                   "check chkBouCon\n"
                                                                   "option optStatAnalysis1\n"
                                                                   "click frmSweep2B.cmdContinue1\n"
                                                                   "wait frmNeverShown\n");
  first.signal = SIGTERM;
  first.signal_at = temp.path("data/SECOND.ENDED");  // ends the first once the second is done
  std::future<Outcome> first_run = std::async(std::launch::async, [&] { return testing_qt::run_program(first); });
  // Once contour has ended, the folder is free again only when the first is back in window 2.
  for (int i = 0; i < 2000 && !std::filesystem::exists(temp.path("data/CONTOUR.ENDED")); ++i) usleep(10000);
  bool free = false;
  for (int i = 0; i < 2000 && !free; ++i) {
    free = platform::FolderLock::take(temp.path("data")) != nullptr;
    if (!free) usleep(10000);
  }
  EXPECT_TRUE(free);

  temp.make_folder("second");
  const std::string second_exe = testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("second/program"));
  testing_qt::ProgramRun second{second_exe, {}, temp.path("start"), temp.path("second"), {}};
  second.scripts["SWEEP_UI_SCRIPT"] = temp.write("second.txt", to_window2(impact) + error_ellipse_run());
  second.scripts["ELLIPSE_UI_SCRIPT"] =
      temp.write("ellipse.txt", "wait frmElip\nclick cmdContinue\ninput feet\n");
  const Outcome r = testing_qt::run_program(second);
  temp.write("data/SECOND.ENDED", "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(temp.path("data/Sweep.PLM")));
  EXPECT_EQ(first_run.get().status, 128 + SIGTERM);
}

TEST_F(SweepExe, TheNextStartOpensInTheStoredWorkingDirectory) {
  example("IMPACT.ASC");
  ASSERT_EQ(run_script("open " + temp.path("data/IMPACT.ASC") + "\nexit\n").status, 0);
  // A name without a folder is taken where the dialog opens.
  const Outcome r = run_script("open IMPACT.ASC\nexpect lblInputFileName " + temp.path("data/IMPACT.ASC") + "\nexit\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(SweepExe, CancelOfTheFirstDialogLeavesAnEmptyWindowWithoutAMessage) {
  const Outcome r = run_script("cancel\nexpect lblLeadCaption " + std::string(sweep::kLeadOpenFile) + "\nexit\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(SweepExe, ABoxTheScriptDoesNotExpectIsWrittenOutAndFailsTheRun) {
  const std::string impact = example("IMPACT.ASC");
  const Outcome r = run_script("open " + impact +
                               "\nclick cmdContinue1\nwait frmSweep2B\ncheck chkErrorEllips\n"
                               "click frmSweep2B.cmdContinue1\nbox OK Window 3\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("Xtrace or Ytrace variable is not valid"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("does not hold the text \"Window 3\""), std::string::npos) << r.err;
}

TEST_F(SweepExe, AScriptLeftUnusedFailsTheRun) {
  const Outcome r = run_script("cancel\nexit\nclick cmdContinue1\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("the program ended before the script was used up"), std::string::npos) << r.err;
}

// Headless, no one can take over from a script that is used up while sweep
// waits for its user: the run says so and ends once the timeout has passed.
TEST_F(SweepExe, AScriptUsedUpWhileSweepWaitsEndsTheRunAfterItsTimeout) {
  const Outcome r = run_script("timeout 1\ncancel\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("the script is used up and the program waits for its user, but no one can act here"),
            std::string::npos)
      << r.err;
}

// Headless without any script: the first dialog, which no one can answer,
// ends the run, and the standard error says that no script was given.
TEST_F(SweepExe, WithoutAScriptWhereNoOneCanActTheFirstDialogEndsTheRun) {
  const Outcome r = testing_qt::run_program({sweep_exe_, {}, temp.path("start"), temp.path("settings"), {}});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("unexpected open-file dialog \"Open an Input File\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("none was given (SWEEP_UI_SCRIPT), and no one can act here"), std::string::npos) << r.err;
}

// The run that used to hang: contour ends without a drawing, sweep is back
// in window 2 with its own script used up.
TEST_F(SweepExe, BackInWindowTwoWithItsScriptUsedUpSweepEndsTheRun) {
  const std::string impact = example("IMPACT.ASC");
  const Outcome r = run_script("timeout 1\n" + to_window2(impact) +
                                   "check chkBouCon\n"
                                   "option optStatAnalysis1\n"
                                   "click frmSweep2B.cmdContinue1\n",
                               {{"CONTOUR_UI_SCRIPT", "wait frmSweep\nclick frmSweep.mnuExit\n"}});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("the script is used up and the program waits for its user"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("was killed"), std::string::npos) << r.err;
}

// A child whose script fails ends with status 3: a failed child, so the run
// stops with the stage's problem message instead of going back to window 2.
TEST_F(SweepExe, AContourWhoseScriptFailsIsTheProblemOfTheContourStage) {
  const std::string impact = example("IMPACT.ASC");
  const Outcome r = run_script(to_window2(impact) +
                                   "check chkBouCon\n"
                                   "option optStatAnalysis1\n"
                                   "click frmSweep2B.cmdContinue1\n"
                                   "box OK There is a problem with CONTOUR\n",
                               {{"CONTOUR_UI_SCRIPT", "timeout 1\nwait frmNoSuchWindow\n"}});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("window frmNoSuchWindow is not shown"), std::string::npos) << r.err;  // contour's
}

TEST_F(SweepExe, AScriptThatCannotBeReadStopsBeforeAnyWindow) {
  const Outcome r = run_script("open\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("script line 1: \"open\" needs a text"), std::string::npos) << r.err;
}

// --- the run's own folder under the temporary folder ---------------------------

// The temporary folder of the programs the test runs: a folder of the
// test's own as $TMPDIR while the object lives, open to every user with
// the sticky bit, as /tmp is.
class TemporaryFolderOfTheTest {
 public:
  explicit TemporaryFolderOfTheTest(const std::string& path) : path_(path) {
    namespace fs = std::filesystem;
    fs::create_directories(path);
    fs::permissions(path, fs::perms::all | fs::perms::sticky_bit);
    if (const char* before = std::getenv("TMPDIR")) before_ = before;
    setenv("TMPDIR", path.c_str(), 1);
  }
  ~TemporaryFolderOfTheTest() {
    if (before_) {
      setenv("TMPDIR", before_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  TemporaryFolderOfTheTest(const TemporaryFolderOfTheTest&) = delete;
  TemporaryFolderOfTheTest& operator=(const TemporaryFolderOfTheTest&) = delete;

  std::string path(const std::string& name) const { return path_ + "/" + name; }
  // The names in it that start as the runs' folders do.
  std::set<std::string> run_folders() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("sweep-run")) names.insert(name);
    }
    return names;
  }

 private:
  std::string path_;
  std::optional<std::string> before_;
};

const std::vector<std::string> kRunFolderFiles = {"Ellipse.LOG", "SWEEP.END"};

std::string of_an_ended_process(const std::string& name) {
  return "sweep-run." + std::to_string(platform_test::ended_process()) + "." + name;
}

// Guards the start of a run that removed, with all it held, any folder of
// the user's in the temporary folder named "sweep-run.<digits>.<anything>"
// whose number was no running process: a dated folder of results and
// notes was gone after the next run from sweep's windows. The look-alikes
// -- a person's folders, a link, another user's folder, a folder of the
// exact form holding what no run puts there -- stay as they were; the
// folder a killed run left goes, and the run leaves none of its own.
TEST_F(SweepExe, ARunsStartKeepsTheLookAlikesOfItsFolderAndRemovesAKilledRunsOnly) {
  namespace fs = std::filesystem;
  const TemporaryFolderOfTheTest tmp(temp.path("tmp"));
  const auto folder_of = [&](const std::string& name, const std::vector<std::string>& files) {
    fs::create_directories(tmp.path(name));
    for (const std::string& file : files) {
      fs::create_directories(fs::path(tmp.path(name + "/" + file)).parent_path());
      std::ofstream(tmp.path(name + "/" + file)) << "a person's " << file;
    }
    return name;
  };
  std::vector<std::string> look_alikes = {
      folder_of("sweep-run.2024.12.13", {"results.txt", "notes.txt"}),
      folder_of("sweep-run.2024.12.14", {"Ellipse.LOG"}),
      folder_of(of_an_ended_process("notes"), {"Ellipse.LOG"}),
      folder_of(of_an_ended_process("abcdefg"), {}),
      folder_of(of_an_ended_process("mine01"), {"notes.txt", "SWEEP.END"}),
      folder_of(of_an_ended_process("tree01"), {"inner/Ellipse.LOG"}),
      folder_of("kept-elsewhere", {"Ellipse.LOG"}),
  };
  const std::string link = of_an_ended_process("alink1");
  fs::create_directory_symlink(tmp.path("kept-elsewhere"), tmp.path(link));
  look_alikes.push_back(link);
  if (::geteuid() == 0) {  // another user's: root may remove it, so only root's run can show it stays
    const std::string others = folder_of(of_an_ended_process("others"), {"Ellipse.LOG"});
    for (const std::string& path : {tmp.path(others), tmp.path(others + "/Ellipse.LOG")}) {
      ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0) << path;
    }
    look_alikes.push_back(others);
  }
  std::map<std::string, std::map<std::string, std::string>> before;
  for (const std::string& name : look_alikes) before[name] = platform_test::tree_of(tmp.path(name));
  const platform_test::KilledMaker killed = platform_test::killed_run_folder("sweep-run", kRunFolderFiles);
  ASSERT_TRUE(fs::exists(killed.said() + "/Ellipse.LOG"));

  const Outcome r = run_script(to_window2(example("IMPACT.ASC")) + error_ellipse_run(),
                               {{"ELLIPSE_UI_SCRIPT", "wait frmElip\nclick cmdContinue\ninput feet\n"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(temp.path("data/Sweep.PLM")));
  for (const std::string& name : look_alikes) EXPECT_EQ(platform_test::tree_of(tmp.path(name)), before[name]) << name;
  EXPECT_FALSE(fs::exists(killed.said()));
  std::set<std::string> expected(look_alikes.begin(), look_alikes.end());
  expected.erase("kept-elsewhere");
  EXPECT_EQ(tmp.run_folders(), expected);  // the run's own went at its end
}

// Guards the start of a run that took a person's folder mounted at a run
// folder's exact name (mount --bind) for a killed run's and emptied it: it
// held only an Ellipse.LOG and a SWEEP.END. The run, in a mount namespace
// of its own where the mount is, leaves the folder and its files whole and
// ends as it would.
TEST_F(SweepExe, ARunsStartKeepsAFolderMountedAtARunFoldersName) {
  namespace fs = std::filesystem;
  if (!platform_test::bind_mount_permitted()) GTEST_SKIP() << "no bind mount permitted here";
  const TemporaryFolderOfTheTest tmp(temp.path("tmp"));
  temp.make_folder("notes");
  for (const std::string& file : kRunFolderFiles) temp.write("notes/" + file, "a person's " + file);
  const std::map<std::string, std::string> before = platform_test::tree_of(temp.path("notes"));
  const std::string at = of_an_ended_process("abcdef");
  fs::create_directory(tmp.path(at));

  testing_qt::ProgramRun run{"unshare", platform_test::unshare_bind_arguments(temp.path("notes"), tmp.path(at), sweep_exe_),
                             temp.path("start"), temp.path("settings"), {}};
  run.scripts["SWEEP_UI_SCRIPT"] = temp.write("script.txt", to_window2(example("IMPACT.ASC")) + error_ellipse_run());
  run.scripts["ELLIPSE_UI_SCRIPT"] = temp.write("ellipse.txt", "wait frmElip\nclick cmdContinue\ninput feet\n");
  const Outcome r = testing_qt::run_program(run);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(temp.path("data/Sweep.PLM")));
  EXPECT_EQ(platform_test::tree_of(temp.path("notes")), before);
  EXPECT_EQ(tmp.run_folders(), std::set<std::string>{at});  // the mount point; the run's own went
}

// Guards "ended" told by kill(pid, 0) on the road: a run in another PID
// namespace (a container) on the same temporary folder never sees the
// maker of a live run's folder, and removed it; the live run's ellipse then
// found no control file ("ILOGFLG", then "There is a problem with
// Ellipse"). Here the first run's ellipse waits while a second sweep, in a
// PID namespace of its own, makes a whole error-ellipse run in another
// folder; then it reads its control file and leaves its end marker in the
// first run's folder, which ends that run.
TEST_F(SweepExeWithFakeChild, ARunInAnotherPidNamespaceLeavesALiveRunsFolderAndBothEndWhole) {
  namespace fs = std::filesystem;
  if (!platform_test::own_pid_namespace_permitted()) {
    GTEST_SKIP() << "no new PID namespace permitted here";
  }
  const TemporaryFolderOfTheTest tmp(temp.path("tmp"));
  const std::string impact = example("IMPACT.ASC");
  fake("Ellipse",
       "touch ELLIPSE.WAITS\n"
       "while [ ! -f SECOND.ENDED ]; do sleep 0.05; done\n"
       "cp \"$1\" LOG.SEEN || exit 3\n"
       ": > \"$SWEEP_END_MARKER\" || exit 4\n");
  testing_qt::ProgramRun first{sweep_exe_, {}, temp.path("start"), temp.path("settings"), {}};
  first.scripts["SWEEP_UI_SCRIPT"] = temp.write("first.txt", to_window2(impact) + error_ellipse_run());
  std::future<Outcome> first_run = std::async(std::launch::async, [&] { return testing_qt::run_program(first); });
  for (int i = 0; i < 6000 && !fs::exists(temp.path("data/ELLIPSE.WAITS")); ++i) usleep(10000);
  EXPECT_TRUE(fs::exists(temp.path("data/ELLIPSE.WAITS")));

  temp.make_folder("second/data");
  fs::copy_file(temp.path("data/IMPACT.ASC"), temp.path("second/data/IMPACT.ASC"));
  const std::string second_exe = testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("second/program"));
  testing_qt::ProgramRun second{"unshare", platform_test::unshare_arguments(second_exe), temp.path("start"),
                                temp.path("second"), {}};
  second.scripts["SWEEP_UI_SCRIPT"] =
      temp.write("second.txt", to_window2(temp.path("second/data/IMPACT.ASC")) + error_ellipse_run());
  second.scripts["ELLIPSE_UI_SCRIPT"] = temp.write("ellipse.txt", "wait frmElip\nclick cmdContinue\ninput feet\n");
  const Outcome r = testing_qt::run_program(second);
  temp.write("data/SECOND.ENDED", "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(temp.path("second/data/Sweep.PLM")));

  const Outcome f = first_run.get();
  EXPECT_EQ(f.status, 0) << f.err;
  EXPECT_EQ(contents(temp.path("data/LOG.SEEN")).rfind("\"Ellipse2\"", 0), 0u);
  EXPECT_FALSE(fs::exists(temp.path("data/Sweep.PLM")));  // ended by its ellipse's marker
  EXPECT_TRUE(tmp.run_folders().empty());
}

}  // namespace
