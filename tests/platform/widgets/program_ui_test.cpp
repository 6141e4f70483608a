// The UI set-up of a program's entry: where no person can act a script used
// up while the program waits ends it, except while a child program runs, and
// so does a box or dialog after its last line.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/program_end.h"
#include "platform/process_runner.h"
#include "platform/widgets/program_ui.h"
#include "tests/platform/widgets/late_questions.h"
#include "tests/support/qt_test_app.h"

using namespace platform::widgets;

namespace {

// Runs the event loop for `ms` milliseconds, or until `status` is set.
void run_for(const int& status, int ms) {
  testing_qt::run_events(ms, [&] { return status != -1; });
}

TEST(ProgramUi, NoPersonCanActOnTheOffscreenPlatform) {
  testing_qt::app();
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  EXPECT_TRUE(ProgramUi::NoPersonCanAct());
}

TEST(ProgramUi, TheScriptWaitsOutAChildProgramThenEndsAProgramLeftWaiting) {
  testing_qt::app();
  QWidget window;
  window.setObjectName("frmWaiting");
  window.show();
  const auto script = std::filesystem::temp_directory_path() / "program_ui_test.script";
  std::ofstream(script) << "timeout 0.2\nwait frmWaiting\n";
  ::setenv("CHILDTEST_UI_SCRIPT", script.c_str(), 1);
  std::ostringstream err;
  ProgramUi shell("CHILDTEST", err);
  ASSERT_TRUE(shell.Load());
  int status = -1;
  shell.Start([&](int code) { status = code; });

  auto inner = std::make_unique<platform::RecordingProcessRunner>();
  // The child runs for longer than the timeout with the event loop going,
  // as while sweep keeps its windows painted.
  inner->on_run = [&](const platform::RecordingProcessRunner::Call&) { run_for(status, 600); };
  std::unique_ptr<platform::ProcessRunner> runner = shell.ChildRunner(std::move(inner));
  runner->run("contour contour.log", "");
  EXPECT_EQ(status, -1) << err.str();

  run_for(status, 5000);  // back from the child, the program waits for its user
  EXPECT_EQ(status, Script::kMismatchStatus);
  EXPECT_NE(err.str().find("the script is used up and the program waits for its user"), std::string::npos)
      << err.str();
  EXPECT_EQ(shell.Finish(status), Script::kMismatchStatus);
  ::unsetenv("CHILDTEST_UI_SCRIPT");
  std::filesystem::remove(script);
}

class UsedUpWhereNoOneCanAct : public ::testing::TestWithParam<hand_over::LateQuestion> {};

TEST_P(UsedUpWhereNoOneCanAct, ABoxOrDialogAfterTheLastLineEndsTheProgram) {
  testing_qt::app();
  const auto folder = std::filesystem::temp_directory_path() / ("used_up_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "IMPACT.ASC") << "1\r\n";
  const auto script = folder / "late.script";
  std::ofstream(script) << "box OK first\n";
  ::setenv("LATE_UI_SCRIPT", script.c_str(), 1);
  std::ostringstream err;
  ProgramUi shell("LATE", err);
  ASSERT_TRUE(shell.Load());
  EXPECT_EQ(shell.ui().message_box("first", platform::mb::kOkOnly, ""), platform::mb::kOk);
  EXPECT_FALSE(shell.PersonHasIt());  // so no window may wait for one
  try {
    GetParam().ask(shell.ui(), folder.string());
    ADD_FAILURE() << "answered without a script line";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, Script::kMismatchStatus);
  }
  EXPECT_NE(err.str().find("every line had been used"), std::string::npos) << err.str();
  EXPECT_EQ(shell.Finish(0), Script::kMismatchStatus);
  ::unsetenv("LATE_UI_SCRIPT");
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, UsedUpWhereNoOneCanAct,
                         ::testing::Values(hand_over::kMessageBox, hand_over::kInputBox, hand_over::kOpenDialog,
                                           hand_over::kSaveDialog),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
