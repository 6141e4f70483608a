// The real contour program driven by a UI script through the graph window:
// Continue, the view menu, automatic contouring, a spline drawn by hand and
// Save CONTOUR.PLM, leaving.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/contour/contour_fixtures.h"
#include "tests/contour/program_fixture.h"
#include "tests/platform/temporaries_in.h"
#include "tests/support/program_run.h"
#include "tests/support/qt_test_app.h"

namespace {

TEST(GraphExe, ContinueAutoSavePlmAndExit) {
  testing_qt::app();
  contour_test::TempCwd cwd{"graph-exe"};
  cwd.make_folder("settings");
  cwd.write("STAT.ASC", contour_test::polar_stat_file());
  cwd.write("CONTOUR.LOG", contour_test::log_for("STAT.ASC", "\"RANG\",\"ANGX\",\"DPT     \",\"TRCOND  \""));
  const std::string script = cwd.write("script.txt",
                                       "wait frmSweep\n"
                                       "click cmdContinue\n"
                                       "wait frmGraph\n"
                                       "click frmGraph.mnuTitle\n"
                                       "click frmGraph.mnuAuto\n"
                                       "click frmGraph.mnuGexit\n"
                                       "click frmSweep.mnuExit\n");
  testing_qt::ProgramRun run{CONTOUR_EXE, {}, cwd.path(), cwd.path("settings"), {{"CONTOUR_UI_SCRIPT", script}}};
  const testing_qt::ProgramOutcome r = testing_qt::run_program(run);
  EXPECT_EQ(r.status, 0) << r.err;
  // The labelled points went to Text.tmp; the window stored the key position.
  EXPECT_NE(contour_test::read_bytes(cwd.path("Text.tmp")).find(",0\r\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(cwd.path("SWEEP.END")));  // no CONTOUR.PLM was written
}

// Fault guarded: Save CONTOUR.PLM began the file before it asked for the
// tic marks, and a Cancel there deleted the drawing an earlier run kept
// (its hand-drawn splines with it) while contour ended with status 0.
TEST(GraphExe, ACancelledSaveLeavesTheEarlierDrawingAsItWas) {
  testing_qt::app();
  contour_test::TempCwd cwd{"graph-exe-cancel"};
  cwd.make_folder("settings");
  cwd.write("STAT.ASC", contour_test::polar_stat_file());
  cwd.write("CONTOUR.LOG", contour_test::log_for("STAT.ASC", "\"RANG\",\"ANGX\",\"DPT     \",\"TRCOND  \""));
  const std::string earlier = "An earlier run's drawing\r\n 1  16  7  3  0  1410  -513  7  0  0  0\r\n"
                              "      1410      -513      1300      -750      1150      -965\r\n";
  cwd.write("CONTOUR.PLM", earlier);
  const std::string script = cwd.write("script.txt",
                                       "wait frmSweep\n"
                                       "click cmdContinue\n"
                                       "wait frmGraph\n"
                                       "click mnuStartPoints\n"
                                       "click-at frmGraph 1410 -513\n"
                                       "click-at frmGraph 1300 -750\n"
                                       "click-at frmGraph 1150 -965\n"
                                       "click mnuSplinePoints\n"
                                       "click mnuShape\n"
                                       "input-cancel\n"
                                       "click frmGraph.mnuGexit\n"
                                       "click frmSweep.mnuExit\n");
  testing_qt::ProgramRun run{CONTOUR_EXE, {}, cwd.path(), cwd.path("settings"), {{"CONTOUR_UI_SCRIPT", script}}};
  const testing_qt::ProgramOutcome r = testing_qt::run_program(run);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(contour_test::read_bytes(cwd.path("CONTOUR.PLM")), earlier);
  EXPECT_TRUE(platform_test::temporaries_in(cwd.path()).empty());
  EXPECT_FALSE(std::filesystem::exists(cwd.path("SWEEP.END")));  // a drawing is there
}

// Leaving contour by a line of its script while Auto walks a fine grid
// (step 2: the walk takes long enough for the line to come during it).
struct LeaveDuringAuto {
  const char* name;
  const char* line;
  bool marker;  // SWEEP.END: Exit leaves it, closing the windows by their frames does not
};

class GraphExeLeavingDuringAuto : public ::testing::TestWithParam<LeaveDuringAuto> {};

// Fault guarded: File > Exit, or closing the windows by their frames, while
// Auto walked the grid: the walk went on writing to the deleted graph
// window and contour died of SIGSEGV (status 139).
TEST_P(GraphExeLeavingDuringAuto, EndsAsLeavingDoesWithoutACrash) {
  testing_qt::app();
  contour_test::TempCwd cwd{"graph-exe-leave"};
  cwd.make_folder("settings");
  cwd.write("STAT.ASC", contour_test::polar_stat_file());
  std::string log = contour_test::log_for("STAT.ASC", "\"RANG\",\"ANGX\",\"DPT     \",\"TRCOND  \"");
  log.replace(log.find("\r\n1000\r\n"), 8, "\r\n2\r\n");  // the grid step
  cwd.write("CONTOUR.LOG", log);
  const std::string script = cwd.write("script.txt", std::string("wait frmSweep\n"
                                                                 "click cmdContinue\n"
                                                                 "wait frmGraph\n"
                                                                 "click frmGraph.mnuAuto\n") +
                                                         GetParam().line + "\n");
  testing_qt::ProgramRun run{CONTOUR_EXE, {}, cwd.path(), cwd.path("settings"), {{"CONTOUR_UI_SCRIPT", script}}};
  const testing_qt::ProgramOutcome r = testing_qt::run_program(run);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::filesystem::exists(cwd.path("SWEEP.END")), GetParam().marker);
}

INSTANTIATE_TEST_SUITE_P(Ways, GraphExeLeavingDuringAuto,
                         ::testing::Values(LeaveDuringAuto{"Exit", "click frmSweep.mnuExit", true},
                                           LeaveDuringAuto{"ClosingTheWindows", "exit", false}),
                         [](const ::testing::TestParamInfo<LeaveDuringAuto>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
