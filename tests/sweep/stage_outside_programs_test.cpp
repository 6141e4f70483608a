// Locating, starting and waiting for the outside programs, and the end
// marker a child leaves.
#include "datafiles/setup_info.h"
#include "drawing_programs/end_marker.h"
#include "platform/ambiguous_name.h"
#include "platform/process_runner.h"
#include "platform/program_end.h"
#include "stage_support.h"
#include "sweep/child_output.h"
#include "sweep/outside_programs.h"
#include "sweep/sweep_program.h"

namespace {

using sweep_test::StageFolder;

class Locate : public StageFolder {
 protected:
  Locate() {
    program_folder = temp.make_folder("program");
    working = temp.make_folder("work") + "/";
  }
  sweep::LocateContext context() { return {rt(), settings, program_folder, working}; }
  std::optional<std::string> stored(const std::string& name) {
    return settings.read(sweep::kRegistryKey, name + " Location");
  }
  std::string program_folder, working;
};

const char* const kQuestion = "Can not locate program Tablor.  Would you like to find this program yourself?";

TEST_F(Locate, DefaultExecutableInTheProgramFolderIsUsedAndStored) {
  const std::string exe = temp.write("program/Tablor", "");
  EXPECT_EQ(sweep::LocateProgram(context(), "Tablor", "Tablor", "/p/tablor.log"), exe + " /p/tablor.log");
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(stored("Tablor"), exe);
}

TEST_F(Locate, StoredLocationIsUsedAndWrittenBack) {
  const std::string exe = temp.write("tools dir/my tablor", "");  // blanks are not quoted
  settings.write(sweep::kRegistryKey, "Tablor Location", exe);
  EXPECT_EQ(sweep::LocateProgram(context(), "Tablor", "Tablor", "a b"), exe + " a b");
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(stored("Tablor"), exe);
}

TEST_F(Locate, MissingFileAsksAndYesStoresTheChoice) {
  settings.write(sweep::kRegistryKey, "Tablor Location", temp.path("gone/Tablor"));
  const std::string chosen = temp.write("work/Tablor2", "");
  ui.answer_box(platform::mb::kYes).answer_open(chosen);
  EXPECT_EQ(sweep::LocateProgram(context(), "Tablor", "Tablor", "x.log"), chosen + " x.log");
  ASSERT_EQ(ui.events().size(), 2u);
  const platform::UiEvent& box = ui.events()[0];
  EXPECT_EQ(box.text, kQuestion);
  EXPECT_EQ(box.style, platform::mb::kYesNo + platform::mb::kQuestion);
  EXPECT_EQ(box.title, "");
  const platform::FileDialogRequest& dialog = ui.events()[1].dialog;
  EXPECT_EQ(dialog.title, "Locate program");
  EXPECT_EQ(dialog.initial_dir, working);  // the working directory, not the program folder
  EXPECT_EQ(dialog.file_name, std::string("Tablor*") + sweep::kExecutableSuffix);
  EXPECT_EQ(dialog.filter, sweep::kExecutableFilter);
  EXPECT_EQ(dialog.flags, 4100);
  EXPECT_EQ(stored("Tablor"), chosen);
}

TEST_F(Locate, NoStoresTheMissingPathAndReturnsTheCommand) {
  const std::string missing = temp.path("gone/Tablor");
  settings.write(sweep::kRegistryKey, "Tablor Location", missing);
  ui.answer_box(platform::mb::kNo);
  EXPECT_EQ(sweep::LocateProgram(context(), "Tablor", "Tablor", "x.log"), missing + " x.log");
  EXPECT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(stored("Tablor"), missing);
}

TEST_F(Locate, NoWithoutAStoredValueStoresTheDefault) {
  ui.answer_box(platform::mb::kNo);
  EXPECT_EQ(sweep::LocateProgram(context(), "Duvo", "DUVO", "d.log"),
            sweep::DefaultProgramPath(program_folder, "DUVO") + " d.log");
  EXPECT_EQ(ui.events()[0].text, "Can not locate program Duvo.  Would you like to find this program yourself?");
  EXPECT_EQ(stored("Duvo"), sweep::DefaultProgramPath(program_folder, "DUVO"));
}

TEST_F(Locate, CancelledDialogReturnsEmptyAndStoresNothing) {
  settings.write(sweep::kRegistryKey, "Tablor Location", "/old/Tablor");
  ui.answer_box(platform::mb::kYes).answer_open(std::nullopt);
  EXPECT_EQ(sweep::LocateProgram(context(), "Tablor", "Tablor", "x.log"), "");
  EXPECT_EQ(stored("Tablor"), "/old/Tablor");
}

// Two programs named Tablor but for letter case, none as sweep spells it:
// neither is started, the name's box follows (the caller shows it), and
// nothing is stored; no "There is a problem" alone hides which files.
TEST_F(Locate, ANameOfSeveralCaseVariantsIsPassedOnAndNothingIsStored) {
  temp.write("program/tablor", "");
  temp.write("program/TABLOR", "");
  try {
    const std::string command = sweep::LocateProgram(context(), "Tablor", "Tablor", "x.log");
    ADD_FAILURE() << "located " << command;
  } catch (const platform::AmbiguousName& e) {
    EXPECT_EQ(e.matches(), (std::vector<std::string>{"TABLOR", "tablor"}));
  }
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(stored("Tablor"), std::nullopt);
}

class Exec : public StageFolder {};

TEST_F(Exec, RunsTheLineAsBuiltInTheCurrentDirectory) {
  platform::RecordingProcessRunner runner;
  sweep::ExecCmd(runner, "/a b/Tablor /p/tablor.log");
  ASSERT_EQ(runner.calls.size(), 1u);
  EXPECT_EQ(runner.calls[0].command_line, "/a b/Tablor /p/tablor.log");
  EXPECT_EQ(runner.calls[0].working_dir, platform::names::current_dir());
  sweep::ExecCmd(runner, "");  // a cancelled locate: nothing starts
  EXPECT_EQ(runner.calls.size(), 1u);
}

// How the child ended decides whether the run goes on with what it left.
struct ChildCase {
  const char* name;
  platform::ChildEnd end;
  bool output_counts;
  const char* message;  // of the RunError when it does not count
};

class ExecChildEnd : public StageFolder, public ::testing::WithParamInterface<ChildCase> {};

// Faults guarded: a child that crashed or failed after writing its output
// was taken as finished, and its table went on to the sign conversion; a
// file it had closed whole before it failed was deleted, so that neither
// the earlier run's file nor its own was left; and a SWEEP.END that came
// while it ran (a person's: contour run by itself leaves one) was deleted.
TEST_P(ExecChildEnd, OnlyAChildThatSucceededGoesOnAndAWholeOutputStays) {
  const ChildCase& c = GetParam();
  const std::string table = "TABLOR TORVAIMP table\r\nPOINT X Y\r\n1 10 20\r\n";
  temp.write("TABLOIMP.ASC", "an earlier run's table\r\n");
  platform::RecordingProcessRunner runner;
  runner.end = c.end;
  runner.on_run = [&](const platform::RecordingProcessRunner::Call&) {
    temp.write("TABLOIMP.ASC", table);  // closed whole, as the file layer leaves a file
    temp.write("SWEEP.END", "");
  };
  const std::string command = temp.path("program/Tablor") + " " + temp.path("program/tablor.log");
  if (c.output_counts) {
    sweep::ExecCmd(runner, command);
  } else {
    try {
      sweep::ExecCmd(runner, command);
      ADD_FAILURE() << "no error for a child that " << c.end.description();
    } catch (const platform::RunError& e) {
      EXPECT_EQ(e.description(), c.message);
    }
  }
  EXPECT_EQ(sweep_test::file_text(temp.path("TABLOIMP.ASC")), table);
  EXPECT_EQ(text("SWEEP.END"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ExecChildEnd,
    ::testing::Values(ChildCase{"StatusZero", platform::ChildEnd::exited(0), true, ""},
                      // nothing started (No to the locate question): the caller's next step decides
                      ChildCase{"NotStarted", platform::ChildEnd{}, true, ""},
                      ChildCase{"StatusOne", platform::ChildEnd::exited(1), false, "Tablor ended with status 1"},
                      ChildCase{"Segfault", platform::ChildEnd::killed(11), false, "Tablor was killed by signal 11"}),
    [](const ::testing::TestParamInfo<ChildCase>& info) { return std::string(info.param.name); });

// A child that fails without writing its output leaves an earlier run's
// file as it was: only what the child wrote goes.
TEST_F(Exec, AFailedChildLeavesTheFileItDidNotWrite) {
  platform::RecordingProcessRunner runner;
  runner.end = platform::ChildEnd::exited(1);
  temp.write("TABLOIMP.ASC", "an earlier run's table\r\n");
  EXPECT_THROW(sweep::ExecCmd(runner, temp.path("program/Tablor") + " x"), platform::RunError);
  EXPECT_EQ(sweep_test::file_text(temp.path("TABLOIMP.ASC")), "an earlier run's table\r\n");
}

// What an outside tool (TABLOR, DUVO) leaves under its output's name, and
// how it ends.
struct ToolCase {
  const char* name;
  const char* earlier;  // the file before the start; nullptr: none
  const char* written;  // what the tool writes there, in place; nullptr: nothing
  platform::ChildEnd end;
  const char* left;      // the file afterwards; nullptr: none
  bool stopped = false;  // a stop signal ends the tool, and the program
};

class ExecToolEnd : public StageFolder, public ::testing::WithParamInterface<ToolCase> {};

// Fault guarded: a TABLOR killed while it wrote its table left the table cut
// under its name, and a failed run called what it left whole. The tool
// writes in place, not through the file layer: what a failed one wrote goes,
// whether it is cut or not; a file it did not touch stays.
TEST_P(ExecToolEnd, AFailedToolLeavesNothingItWrote) {
  const ToolCase& c = GetParam();
  if (c.earlier) temp.write("TABLOIMP.ASC", c.earlier);
  const sweep::ChildOutput output("TABLOIMP.ASC");
  platform::RecordingProcessRunner runner;
  runner.end = c.end;
  runner.on_run = [&](const platform::RecordingProcessRunner::Call&) {
    if (c.written) temp.write("TABLOIMP.ASC", c.written);
    temp.write("SWEEP.END", "");  // a person's, made meanwhile: no word of the tool's
    if (c.stopped) throw platform::ProgramEnd{128 + 15};
  };
  const std::string command = temp.path("program/Tablor") + " " + temp.path("program/tablor.log");
  if (c.stopped) {
    EXPECT_THROW(sweep::ExecTool(runner, command, output), platform::ProgramEnd);
  } else if (c.end.started() && !c.end.succeeded()) {
    EXPECT_THROW(sweep::ExecTool(runner, command, output), platform::RunError);
  } else {
    sweep::ExecTool(runner, command, output);
  }
  EXPECT_EQ(text("TABLOIMP.ASC"), c.left ? c.left : "<missing>");
  EXPECT_EQ(text("SWEEP.END"), "");
}

const char* const kWholeTable = "TABLOR TORVAIMP table\r\nPOINT X Y\r\n1 10 20\r\n0 * *\r\n";
const char* const kCutTable = "TABLOR TORVAIMP table\r\nPOINT X Y\r\n1 1";

INSTANTIATE_TEST_SUITE_P(
    Ends, ExecToolEnd,
    ::testing::Values(ToolCase{"Succeeded", "an earlier run's\r\n", kWholeTable, platform::ChildEnd::exited(0),
                               kWholeTable},
                      ToolCase{"NotStarted", "an earlier run's\r\n", nullptr, platform::ChildEnd{},
                               "an earlier run's\r\n"},
                      ToolCase{"KilledWhileItWrote", nullptr, kCutTable, platform::ChildEnd::killed(9), nullptr},
                      ToolCase{"KilledWhileItWroteOverAnEarlierTable", "an earlier run's\r\n", kCutTable,
                               platform::ChildEnd::killed(15), nullptr},
                      ToolCase{"FailedAfterAWholeTable", nullptr, kWholeTable, platform::ChildEnd::exited(1),
                               nullptr},
                      ToolCase{"FailedWithoutTouchingTheEarlierTable", "an earlier run's\r\n", nullptr,
                               platform::ChildEnd::exited(4), "an earlier run's\r\n"},
                      ToolCase{"StoppedWhileItWrote", nullptr, kCutTable, platform::ChildEnd::killed(15), nullptr,
                               true},
                      ToolCase{"StoppedBeforeItWrote", "an earlier run's\r\n", nullptr,
                               platform::ChildEnd::killed(15), "an earlier run's\r\n", true}),
    [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

TEST_F(Exec, CommandLineSplitsAtTheFirstExistingExecutable) {
  const std::string exe = temp.write("my tools/tablor", "");
  const platform::CommandLineParts parts = platform::split_command_line(exe + " /x y/tablor.log");
  EXPECT_EQ(parts.executable, exe);
  EXPECT_EQ(parts.argument, "/x y/tablor.log");
  const platform::CommandLineParts missing = platform::split_command_line("/none/prog arg one");
  EXPECT_EQ(missing.executable, "/none/prog");
  EXPECT_EQ(missing.argument, "arg one");
}

TEST_F(Exec, SystemRunnerReportsAProgramThatCannotStart) {
  platform::SystemProcessRunner runner;
  EXPECT_FALSE(runner.run(temp.path("nothing here") + " x", temp.path()).started());
}

// The end marker ends the program only when the child left it: noted
// before the start, compared after the end.
struct MarkerCase {
  const char* name;
  const char* before;  // the marker's bytes before the start; nullptr: none
  const char* child;   // what the child writes there; nullptr: nothing
  bool ends;
};

class EndMarker : public StageFolder, public ::testing::WithParamInterface<MarkerCase> {};

// Fault guarded: a SWEEP.END that contour run by itself left in the folder
// ended sweep's run after its next child as a success, with no drawing.
TEST_P(EndMarker, OnlyTheMarkerTheChildLeftEndsTheProgramAndIsDeleted) {
  const MarkerCase& c = GetParam();
  if (c.before) temp.write("SWEEP.END", c.before);
  const sweep::ChildOutput marker(drawing_programs::kEndMarkerName);
  if (c.child) temp.write("SWEEP.END", c.child);
  bool ended = false;
  try {
    sweep::EndIfEndMarker(files, marker);
  } catch (const platform::ProgramEnd& end) {
    ended = true;
    EXPECT_EQ(end.exit_code, 0);
  }
  EXPECT_EQ(ended, c.ends);
  if (c.ends) {
    EXPECT_FALSE(platform::names::file_exists("Sweep.END"));
  } else {
    EXPECT_EQ(text("SWEEP.END"), c.before ? c.before : "<missing>");  // someone else's stays
  }
}

INSTANTIATE_TEST_SUITE_P(
    Markers, EndMarker,
    ::testing::Values(MarkerCase{"NoneAtAll", nullptr, nullptr, false},
                      MarkerCase{"LeftByTheChild", nullptr, "", true},
                      MarkerCase{"ThereBeforeTheStartAndUntouched", "", nullptr, false},
                      MarkerCase{"ThereBeforeAndWrittenAgainByTheChild", "an old one", "", true}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

}  // namespace
