// Starting a real child program and waiting for it: how it ended, told
// apart (status 0, another status, killed by a signal, not started), and what
// it wrote left as it was for the caller to judge.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/process_runner.h"
#include "platform/program_end.h"
#include "platform/stop_signals.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/qt_test_app.h"

namespace {

using platform::ChildEnd;

struct PlanCase {
  const char* name;
  const char* plan;  // shell lines the fake child plays
  ChildEnd::How how;
  int code;
};

class ChildEnds : public ::testing::TestWithParam<PlanCase> {
 protected:
  ChildEnds() { testing_qt::app(); }
  platform_test::TempFolder folder;
};

TEST_P(ChildEnds, AreToldApart) {
  const PlanCase& c = GetParam();
  folder.write("fake_child.plan", c.plan);
  const ChildEnd end = platform::SystemProcessRunner().run(std::string(FAKE_CHILD) + " control.log", folder.path());
  EXPECT_EQ(end.how, c.how) << end.description();
  EXPECT_EQ(end.code, c.code) << end.description();
  EXPECT_EQ(end.succeeded(), c.how == ChildEnd::How::Exited && c.code == 0);
  // The child ran in the given folder with the argument it was given.
  EXPECT_EQ(folder.read("argument"), "control.log\n");
}

INSTANTIATE_TEST_SUITE_P(
    Plans, ChildEnds,
    ::testing::Values(PlanCase{"EndsWell", "echo \"$1\" > argument\n", ChildEnd::How::Exited, 0},
                      PlanCase{"ExitsWithStatus3", "echo \"$1\" > argument\nexit 3\n", ChildEnd::How::Exited, 3},
                      PlanCase{"DiesOfSegfault", "echo \"$1\" > argument\nkill -SEGV $$\n", ChildEnd::How::Killed, 11},
                      PlanCase{"IsKilled", "echo \"$1\" > argument\nkill -KILL $$\n", ChildEnd::How::Killed, 9}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(ChildEnd, PartialOutputOfACrashedChildIsLeftForTheCallerToJudge) {
  testing_qt::app();
  platform_test::TempFolder folder;
  folder.write("fake_child.plan", "printf 'line 1\\nline 2\\n' > OUTPUT.PLM\nkill -SEGV $$\necho never > OUTPUT.PLM\n");
  const ChildEnd end = platform::SystemProcessRunner().run(std::string(FAKE_CHILD) + " x", folder.path());
  EXPECT_EQ(end.description(), "was killed by signal 11");
  EXPECT_EQ(folder.read("OUTPUT.PLM"), "line 1\nline 2\n");
}

TEST(ChildEnd, AMissingProgramDoesNotStart) {
  platform_test::TempFolder folder;
  const ChildEnd end = platform::SystemProcessRunner().run(folder.file("no such program") + " x", folder.path());
  EXPECT_FALSE(end.started());
  EXPECT_FALSE(end.succeeded());
  EXPECT_EQ(end.description(), "did not start");
}

// A stop signal that comes while the child runs (here the child sends it to
// us) ends the child -- it notes the SIGTERM it gets -- and then the wait,
// with the signal's status.
TEST(ChildEnd, AStopSignalEndsTheChildAndThenTheProgram) {
  testing_qt::app();
  platform::stop_signals::install();
  platform_test::TempFolder folder;
  folder.write("fake_child.plan", "trap 'echo ended > CHILD.END; exit 1' TERM\nkill -TERM $PPID\n"
                                  "while :; do sleep 1; done\n");
  int exit_code = 0;
  try {
    platform::SystemProcessRunner().run(std::string(FAKE_CHILD) + " x", folder.path());
  } catch (const platform::ProgramEnd& end) {
    exit_code = end.exit_code;
  }
  EXPECT_EQ(exit_code, 128 + SIGTERM);
  EXPECT_EQ(folder.read("CHILD.END"), "ended\n");
  platform::stop_signals::reset_for_tests();
}

}  // namespace
