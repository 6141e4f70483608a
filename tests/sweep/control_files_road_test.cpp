// The control files and the end marker on the road a person takes: the real
// sweep driven by UI scripts, with the real contour and ellipse (or the fake
// child of tests/support in ellipse's place), in a folder that also holds
// the user's files named like the run's control files but for letter case,
// and a SWEEP.END that contour run by itself leaves meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data_fixtures.h"
#include "platform/settings_store.h"
#include "sweep/outside_programs.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string examples() {
  const char* folder = std::getenv("SWEEP_EXAMPLES");
  return folder ? folder : "";
}

// A road of the worked jobs (examples/scripts/<job>), or the deterministic
// road with scripts of its own: sweep's script, opening `input` of the
// folder, and the scripts of the programs it starts.
struct Road {
  const char* name;
  const char* input;
  std::string sweep;                            // without its "open" line
  std::map<std::string, std::string> children;  // script variable -> script
};

// A worked job's scripts, read from examples/scripts/<job>/.
Road worked_job(const char* name, const std::string& job) {
  const fs::path folder = fs::path(SWEEP_SOURCE_DIR) / "examples/scripts" / job;
  Road road{name, "IMPACT.ASC", bytes_of(folder / "sweep.script"), {}};
  const std::string open = "open IMPACT.ASC\n";
  road.sweep.erase(road.sweep.find(open), open.size());
  if (fs::exists(folder / "contour.script")) road.children["CONTOUR_UI_SCRIPT"] = bytes_of(folder / "contour.script");
  if (fs::exists(folder / "ellipse.script")) road.children["ELLIPSE_UI_SCRIPT"] = bytes_of(folder / "ellipse.script");
  return road;
}

// The deterministic run of the example's deterministic file: contour draws
// TIME, a spline is drawn by hand (its drawing is saved only then), and
// sweep goes on to the plotting program.
Road deterministic() {
  return {"Deterministic",
          "DETERM.ASC",
          "select lstAcroList RANG\nclick cmdRange\nselect lstAcroList ANG\nclick cmdAzimuth\noption optEnglish\n"
          "click cmdContinue1\nclick cmdContinue2\nbox Yes A CONTOUR.PLM file exists\nexit\n",
          {{"CONTOUR_UI_SCRIPT",
            "wait frmSweep\nselect lstAcronyms TIME\nclick cmdContour\nselect lstAcronyms LCONV\nclick cmdEnd\n"
            "click cmdContinue\nwait frmGraph\nclick mnuStartPoints\nclick-at frmGraph 3000 0\n"
            "click-at frmGraph 2598 -1500\nclick-at frmGraph 1500 -2598\nclick mnuSplinePoints\n"
            "click mnuShape\ninput auto\nclick frmGraph.mnuGexit\n"
            "click frmSweep.mnuExit\nexit\n"}}};
}

class RoadRun : public ::testing::Test {
 protected:
  RoadRun() : temp("road") { sweep_exe = testing_qt::program_in_own_folder(SWEEP_EXE, temp.path("program")); }

  // A fresh copy of examples/ (its files, as scripts/run_job.sh makes it) in `folder`.
  std::string fresh_examples(const std::string& folder) const {
    fs::remove_all(temp.path(folder));
    temp.make_folder(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(examples())) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), temp.path(folder) / entry.path().filename());
    }
    return temp.path(folder);
  }

  // sweep on `road` in `data`, with settings of its own in `settings`.
  testing_qt::ProgramOutcome launch(const Road& road, const std::string& data, const std::string& settings) const {
    testing_qt::ProgramRun r{sweep_exe, {}, data, temp.path(settings), {}};
    r.scripts["SWEEP_UI_SCRIPT"] =
        temp.write(settings + ".sweep.script", "open " + data + "/" + road.input + "\n" + road.sweep);
    for (const auto& [variable, script] : road.children) {
      r.scripts[variable] = temp.write(settings + "." + variable, script);
    }
    return testing_qt::run_program(r);
  }
  // The same with fresh settings.
  testing_qt::ProgramOutcome run(const Road& road, const std::string& data) const {
    fs::remove_all(temp.path("settings"));
    temp.make_folder("settings");
    return launch(road, data, "settings");
  }

  sweep_test::TempFolder temp;
  std::string sweep_exe;  // sweep and the programs it starts, in a folder of this test's own
};

// --- the user's case variants of the control files ------------------------------

struct VariantsCase {
  Road road;
  std::vector<std::pair<std::string, std::string>> users;  // name, bytes; added to the copy of examples/
  std::vector<std::string> kept;                           // of those and of examples/, what stays byte for byte
};

class RoadBesideTheUsersVariants : public RoadRun, public ::testing::WithParamInterface<VariantsCase> {};

// Fault guarded: sweep wrote Ellipse.LOG or CONTOUR.LOG and handed its child
// "ellipse.log" or "contour.log": the case-blind lookup took the user's file
// of that name, and the run ended with status 0 and a drawing made from the
// user's settings; and the user's ELLIPSE.LOG (examples/ holds one) was
// written over by the run's Ellipse.LOG and then deleted by its clean-up.
TEST_P(RoadBesideTheUsersVariants, LeaveTheDrawingAsWithoutThemAndStayAsTheyWere) {
  const VariantsCase& c = GetParam();
  const std::string plain = fresh_examples("data");
  const testing_qt::ProgramOutcome without = run(c.road, plain);
  ASSERT_EQ(without.status, 0) << without.err;
  const std::string drawing = bytes_of(plain + "/Sweep.PLM");
  ASSERT_FALSE(drawing.empty());

  // The same road again in the same folder, made afresh with the user's files.
  const std::string data = fresh_examples("data");
  for (const auto& [name, bytes] : c.users) temp.write("data/" + name, bytes);
  std::map<std::string, std::string> before;
  for (const std::string& name : c.kept) before[name] = bytes_of(data + "/" + name);
  const testing_qt::ProgramOutcome beside = run(c.road, data);
  EXPECT_EQ(beside.status, 0) << beside.err;
  EXPECT_EQ(bytes_of(data + "/Sweep.PLM"), drawing);
  for (const std::string& name : c.kept) {
    EXPECT_TRUE(fs::exists(data + "/" + name)) << name;
    EXPECT_EQ(bytes_of(data + "/" + name), before[name]) << name;
  }
}

// A person's ellipse log that names the example's VESK.ASC of nine aim
// points; read by the run's ellipse it would draw nine ellipses.
const std::string kUsersEllipseLog = bytes_of(examples() + "/ELLIPSE.LOG");
// A person's contour log that names the example's deterministic file.
const std::string kUsersContourLog =
    "\"KOLT\"\r\n\"DETERM.ASC\"\r\n\"None\"\r\n\"F\"\r\n\"RANG\",\"ANG\",\"TIME\",\"LCONV\"\r\n2\r\n"
    "-99999.99,99999.99\r\n-99999.99,99999.99\r\n500\r\n1\r\n\"RADIANS\"\r\n0\r\n\"Deterministic\"\r\n";

INSTANTIATE_TEST_SUITE_P(Roads, RoadBesideTheUsersVariants,
                         ::testing::Values(VariantsCase{worked_job("ErrorEllipses", "error-ellipses"),
                                                        {{"ellipse.log", kUsersEllipseLog},
                                                         {"Ellipse.LOG", kUsersEllipseLog + "\"mine\"\r\n"}},
                                                        {"ELLIPSE.LOG", "ellipse.log", "Ellipse.LOG"}},
                                           VariantsCase{worked_job("DeliveryAccuracy", "delivery-accuracy"),
                                                        {{"ellipse.log", kUsersEllipseLog},
                                                         {"Ellipse.LOG", kUsersEllipseLog + "\"mine\"\r\n"}},
                                                        {"ELLIPSE.LOG", "ellipse.log", "Ellipse.LOG"}},
                                           // contour's control file is the run's CONTOUR.LOG in the working
                                           // directory: here one an earlier run left (a return to window 2
                                           // keeps it), beside the user's.
                                           VariantsCase{worked_job("Contour", "contour"),
                                                        {{"CONTOUR.LOG", "an earlier run's\r\n"},
                                                         {"contour.log", kUsersContourLog},
                                                         {"Contour.Log", kUsersContourLog}},
                                                        {"contour.log", "Contour.Log", "ELLIPSE.LOG"}},
                                           VariantsCase{deterministic(),
                                                        {{"CONTOUR.LOG", "an earlier run's\r\n"},
                                                         {"contour.log", kUsersContourLog},
                                                         {"Contour.Log", kUsersContourLog}},
                                                        {"contour.log", "Contour.Log", "ELLIPSE.LOG"}}),
                         [](const ::testing::TestParamInfo<VariantsCase>& info) {
                           return std::string(info.param.road.name);
                         });

// --- the end marker -------------------------------------------------------------

// Window 1 on the example impact file, up to window 2.
const char* const kToWindow2 =
    "select lstAcroList RANG\nclick cmdRange\nselect lstAcroList ANG\nclick cmdAzimuth\nclick cmdContinue1\n"
    "wait frmSweep2B\n";

// A table stage of a run, with the tool it starts (its "<name> Location",
// the stand-in's executable) and the table the stage converts.
struct TableStage {
  Road road;
  const char* tool;
  const char* exe;
  const char* table;
};

class TableStageBesideContourRunAlone : public RoadRun, public ::testing::WithParamInterface<TableStage> {};

// Fault guarded: contour run by itself in the folder and left by Exit while
// TABLOR or DUVO ran leaves SWEEP.END there; the run took it for the tool's
// word and ended with status 0, the table never converted, the person's
// SWEEP.END deleted. A tool's run ends with its process.
TEST_P(TableStageBesideContourRunAlone, ConvertsTheTableAndLeavesThePersonsSweepEnd) {
  const TableStage& c = GetParam();
  const std::string plain = fresh_examples("data");
  const testing_qt::ProgramOutcome without = run(c.road, plain);
  ASSERT_EQ(without.status, 0) << without.err;
  const std::string converted = bytes_of(plain + "/" + c.table);
  ASSERT_FALSE(converted.empty());

  // The same road again; while the tool is started, a person runs contour
  // by itself in the folder and leaves it by Exit; then the tool runs.
  const std::string data = fresh_examples("data");
  fs::remove_all(temp.path("settings"));
  temp.make_folder("settings");
  platform::SettingsStore(temp.path("settings"))
      .write(sweep::kRegistryKey, std::string(c.tool) + " Location", FAKE_CHILD);
  temp.write("data/fake_child.plan",
             "env -u STARTED_BY_SWEEP -u SWEEP_END_MARKER CONTOUR_UI_SCRIPT='" +
                 temp.write("contour-alone.script", "wait frmSweep\nclick frmSweep.mnuExit\n") + "' '" +
                 temp.path("program/contour") + "'\n[ -f SWEEP.END ] || exit 7\nexec '" + temp.path("program/") +
                 c.exe + "' \"$1\"\n");
  const testing_qt::ProgramOutcome r = launch(c.road, data, "settings");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(bytes_of(data + "/" + c.table), converted);
  EXPECT_EQ(bytes_of(data + "/SWEEP.END"), "");  // the person's: it stays
}

INSTANTIATE_TEST_SUITE_P(
    Tools, TableStageBesideContourRunAlone,
    ::testing::Values(
        TableStage{{"MonteCarloImpacts", "IMPACT.ASC",
                    std::string(kToWindow2) + "check frmSweep2B.chkTorFileImp\nclick frmSweep2B.cmdContinue1\n", {}},
                   "Tablor", "tablor", "TABLOIMP.ASC"},
        TableStage{{"MonteCarloDuvoTraces", "IMPACT.ASC",
                    std::string(kToWindow2) + "check frmSweep2B.chkTrajTraces\nclick frmSweep2B.cmdContinue1\n", {}},
                   "Duvo", "duvo", "TABLOTTM.ASC"},
        // contour, started by the run after TABLOR, is left by Exit without a drawing: the run ends.
        TableStage{{"DeterministicImpacts", "DETERM.ASC",
                    "select lstAcroList RANG\nclick cmdRange\nselect lstAcroList ANG\nclick cmdAzimuth\n"
                    "click cmdContinue1\ncheck chkTorFileImp\nclick cmdContinue2\n",
                    {{"CONTOUR_UI_SCRIPT", "wait frmSweep\nclick frmSweep.mnuExit\n"}}},
                   "Tablor", "tablor", "TABLOIMP.ASC"}),
    [](const ::testing::TestParamInfo<TableStage>& info) { return std::string(info.param.road.name); });

// The fake child in ellipse's place: `plan` runs in the working directory
// with the path of the run's control file as "$1".
class RoadWithFakeEllipse : public RoadRun {
 protected:
  void fake_ellipse(const std::string& settings, const std::string& data, const std::string& plan) const {
    temp.make_folder(settings);
    platform::SettingsStore(temp.path(settings)).write(sweep::kRegistryKey, "Ellipse Location", FAKE_CHILD);
    temp.write(fs::path(data).lexically_relative(temp.path()).string() + "/fake_child.plan", plan);
  }
  std::string program(const std::string& name) const { return temp.path("program/" + name); }
};

// Fault guarded: contour run by itself in the folder leaves SWEEP.END at its
// Exit; a sweep run working there met it after its ellipse and ended with
// status 0, no Sweep.PLM and no word.
TEST_F(RoadWithFakeEllipse, ASweepEndThatContourRunByItselfLeavesMeanwhileDoesNotEndTheRun) {
  const std::string data = fresh_examples("data");
  // While the run's ellipse is started, a person runs contour by itself in
  // the folder and leaves it by Exit; then the run's ellipse draws.
  fake_ellipse("settings", data,
               "env -u STARTED_BY_SWEEP -u SWEEP_END_MARKER CONTOUR_UI_SCRIPT='" +
                   temp.write("contour-alone.script", "wait frmSweep\nclick frmSweep.mnuExit\n") + "' '" +
                   program("contour") +
                   "'\n"
                   "[ -f SWEEP.END ] || exit 7\n"
                   "exec '" +
                   program("ellipse") + "' \"$1\"\n");
  const testing_qt::ProgramOutcome r = launch(worked_job("ErrorEllipses", "error-ellipses"), data, "settings");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(data + "/Sweep.PLM"));
  EXPECT_NE(r.err.find("plotting program: DoDRAW"), std::string::npos) << r.err;
  EXPECT_EQ(bytes_of(data + "/SWEEP.END"), "");  // contour's, not the run's: it stays
}

// The marker of the run's own ellipse, left by its Exit, still ends the run
// without a word; none is left in the working directory.
TEST_F(RoadWithFakeEllipse, TheRunsOwnEllipseLeftByExitEndsTheRun) {
  const std::string data = fresh_examples("data");
  fake_ellipse("settings", data, "exec '" + program("ellipse") + "' \"$1\"\n");
  Road road = worked_job("ErrorEllipses", "error-ellipses");
  road.children["ELLIPSE_UI_SCRIPT"] = "wait frmElip\nclick mnuExit\n";
  const testing_qt::ProgramOutcome r = launch(road, data, "settings");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(data + "/Sweep.PLM"));
  EXPECT_EQ(r.err.find("plotting program:"), std::string::npos) << r.err;
  for (const char* none : {"SWEEP.END", "Sweep.END", "ELLIPSE.plm"})
    EXPECT_FALSE(fs::exists(data + "/" + none)) << none;
}

// However the run ends but by a kill, its folder goes with it; one that a
// killed run left goes when the next run makes its own.
struct RunEnd {
  const char* name;
  const char* plan;    // after the fake ellipse noted its control file in handed.txt
  const char* script;  // sweep's script after window 2's Continue
  int status;
  bool folder_stays;  // until the next run
};

class RunEndsWithFakeEllipse : public RoadWithFakeEllipse, public ::testing::WithParamInterface<RunEnd> {};

TEST_P(RunEndsWithFakeEllipse, AndItsFolderGoesWithItOrWithTheNextRun) {
  const RunEnd& c = GetParam();
  const std::string data = fresh_examples("data");
  fake_ellipse("settings", data, std::string("echo \"$1\" > handed.txt\n") + c.plan);
  Road road = worked_job("ErrorEllipses", "error-ellipses");
  road.sweep.replace(road.sweep.find("exit\n"), 5, c.script);
  const testing_qt::ProgramOutcome r = launch(road, data, "settings");
  EXPECT_EQ(r.status, c.status) << r.err;
  std::string handed = bytes_of(data + "/handed.txt");
  ASSERT_FALSE(handed.empty());
  handed.pop_back();
  const fs::path folder = fs::path(handed).parent_path();
  EXPECT_EQ(fs::exists(folder), c.folder_stays) << folder;
  if (!c.folder_stays) return;
  // The next run of this user, here in another folder, removes it.
  const char* test_data = std::getenv("SWEEP_TEST_DATA");
  const std::string next = fresh_examples("next");
  fake_ellipse("settings2", next,
               "cp '" + std::string(test_data ? test_data : "") + "/drawing/ellipse_small.plm' ELLIPSE.plm\n");
  const testing_qt::ProgramOutcome again = launch(worked_job("ErrorEllipses", "error-ellipses"), next, "settings2");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_FALSE(fs::exists(folder)) << folder;
}

INSTANTIATE_TEST_SUITE_P(Ends, RunEndsWithFakeEllipse,
                         ::testing::Values(RunEnd{"AChildThatCrashes", "kill -SEGV $$\n",
                                                  "box OK There is a problem with Ellipse\nexit\n", 1, false},
                                           RunEnd{"AStopSignal",
                                                  "trap 'exit 1' TERM\nkill -TERM $PPID\nwhile :; do sleep 1; done\n",
                                                  "exit\n", 128 + 15, false},
                                           RunEnd{"AKill", "kill -KILL $PPID\nsleep 5\n", "exit\n", -1, true}),
                         [](const ::testing::TestParamInfo<RunEnd>& info) { return std::string(info.param.name); });

// Two sweeps at once in two folders, started from one program folder, each
// hand their ellipse a control file of their own, and neither is left.
TEST_F(RoadWithFakeEllipse, TwoRunsAtOnceFromOneProgramFolderNeverShareEllipsesControlFile) {
  const char* test_data = std::getenv("SWEEP_TEST_DATA");
  const std::string drawing = std::string(test_data ? test_data : "") + "/drawing/ellipse_small.plm";
  const std::string first = fresh_examples("first"), second = fresh_examples("second");
  // Each child notes its control file and waits (at most 20 s) until the
  // other run's child has started too, so that both runs are at the same point.
  const auto plan = [&](const std::string& other) {
    return "echo \"$1\" > handed.txt\ncp \"$1\" read.log\ni=0\n"
           "while [ ! -f '" +
           other +
           "/handed.txt' ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i+1)); done\n"
           "cp '" +
           drawing + "' ELLIPSE.plm\n";
  };
  fake_ellipse("settings1", first, plan(second));
  fake_ellipse("settings2", second, plan(first));
  const Road road = worked_job("ErrorEllipses", "error-ellipses");
  auto one = std::async(std::launch::async, [&] { return launch(road, first, "settings1"); });
  auto two = std::async(std::launch::async, [&] { return launch(road, second, "settings2"); });
  const testing_qt::ProgramOutcome r1 = one.get(), r2 = two.get();
  ASSERT_EQ(r1.status, 0) << r1.err;
  ASSERT_EQ(r2.status, 0) << r2.err;

  std::string handed1 = bytes_of(first + "/handed.txt"), handed2 = bytes_of(second + "/handed.txt");
  ASSERT_FALSE(handed1.empty());
  handed1.pop_back();  // echo's line end
  handed2.pop_back();
  EXPECT_NE(handed1, handed2);
  for (const std::string& handed : {handed1, handed2}) {
    EXPECT_EQ(fs::path(handed).filename(), "Ellipse.LOG");
    EXPECT_NE(fs::path(handed).parent_path(), fs::path(temp.path("program")));
    EXPECT_FALSE(fs::exists(fs::path(handed).parent_path())) << handed;  // gone with its run
  }
  EXPECT_NE(bytes_of(first + "/read.log").find("\"" + first + "/VESK.ASC\""), std::string::npos);
  EXPECT_NE(bytes_of(second + "/read.log").find("\"" + second + "/VESK.ASC\""), std::string::npos);
  for (const std::string& data : {first, second}) {
    EXPECT_TRUE(fs::exists(data + "/Sweep.PLM")) << data;
    EXPECT_EQ(bytes_of(data + "/ELLIPSE.LOG"), bytes_of(examples() + "/ELLIPSE.LOG")) << data;
  }
  EXPECT_FALSE(fs::exists(temp.path("program/Ellipse.LOG")));
}

}  // namespace
