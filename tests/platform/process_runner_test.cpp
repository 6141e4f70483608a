// Starting a real child program and waiting for it: how it ended, told
// apart (status 0, another status, killed by a signal, not started), and what
// it wrote left as it was for the caller to judge.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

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

// Guards the start of a child off the main thread: the system would end
// it with that thread, not with the process. Nothing starts there.
TEST(ChildEnd, AChildIsStartedOnlyOnTheMainThread) {
  testing_qt::app();
  platform_test::TempFolder folder;
  folder.write("fake_child.plan", "echo started > STARTED\n");
  bool refused = false;
  std::thread([&] {
    try {
      platform::SystemProcessRunner().run(std::string(FAKE_CHILD) + " x", folder.path());
    } catch (const std::logic_error&) {
      refused = true;
    }
  }).join();
  EXPECT_TRUE(refused);
  EXPECT_FALSE(std::filesystem::exists(folder.file("STARTED")));
}

// --- a child ends with the process that started it -----------------------------

// What a grandchild writes on `pipe` until it ends: "" when it was ended
// before it could write, once its write end closes (it died); "timeout"
// when it still lives after 20 s (`pid`, when known, is then killed, so
// that it keeps no pipe of the test's open).
std::string what_it_wrote_until_it_ended(int pipe, pid_t pid = 0) {
  std::string text;
  char buffer[64];
  for (;;) {
    pollfd wait{pipe, POLLIN, 0};
    if (poll(&wait, 1, 20000) <= 0) {
      if (pid > 0) kill(pid, SIGKILL);
      return "timeout";
    }
    const ssize_t n = read(pipe, buffer, sizeof buffer);
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// Forks a parent that forks a child: the child runs `child` with the
// parent's id; the parent waits to be killed (`parent_waits`) or ends at
// once. Returns the parent's id.
pid_t parent_and_child(const std::function<void(pid_t parent)>& child, bool parent_waits) {
  const pid_t parent = fork();
  if (parent == 0) {
    const pid_t me = getpid();
    if (fork() == 0) {
      child(me);
      _exit(0);
    }
    while (parent_waits) pause();
    _exit(0);
  }
  return parent;
}

// A process (the parent) starts a child that asks to end with it; then the
// parent is killed with SIGKILL, as a run of sweep may be.
TEST(EndWithParent, TheChildEndsWhenItsParentIsKilled) {
  int life[2];
  ASSERT_EQ(pipe(life), 0);
  const pid_t parent = parent_and_child(
      [&](pid_t me) {
        platform::end_with_parent(me);
        const pid_t child = getpid();
        if (write(life[1], &child, sizeof child) != sizeof child) _exit(2);
        for (;;) pause();
      },
      true);
  close(life[1]);
  pid_t child = 0;
  ASSERT_EQ(read(life[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  kill(parent, SIGKILL);
  waitpid(parent, nullptr, 0);
  EXPECT_EQ(what_it_wrote_until_it_ended(life[0], child), "");
  close(life[0]);
}

// What the request ends the child with is the thread that started it: one
// started by another thread ends when that thread ends, though the process
// lives on. So children are started on the main thread, which ends only
// with the process.
TEST(EndWithParent, AChildEndsWithTheThreadThatStartedItThoughItsProcessLivesOn) {
  int life[2], asked[2];
  ASSERT_EQ(pipe(life), 0);
  ASSERT_EQ(pipe(asked), 0);
  const pid_t parent = fork();
  if (parent == 0) {
    const pid_t me = getpid();
    std::thread starter([&] {
      if (fork() == 0) {
        platform::end_with_parent(me);
        const pid_t child = getpid();
        if (write(life[1], &child, sizeof child) != sizeof child || write(asked[1], "!", 1) != 1) _exit(2);
        for (;;) pause();
      }
      char answer = 0;
      if (read(asked[0], &answer, 1) != 1) _exit(2);  // the request is made: the thread may end
    });
    starter.join();
    close(life[1]);
    for (int i = 0; i < 6000; ++i) usleep(10000);  // the process lives on (a minute at most)
    _exit(0);
  }
  // However the test ends, the parent is not left running.
  const struct Reaped {
    pid_t pid;
    ~Reaped() {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } reaped{parent};
  close(life[1]);
  close(asked[0]);
  close(asked[1]);
  pid_t child = 0;
  ASSERT_EQ(read(life[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  EXPECT_EQ(what_it_wrote_until_it_ended(life[0], child), "");
  EXPECT_EQ(waitpid(parent, nullptr, WNOHANG), 0);  // the parent still runs
  close(life[0]);
}

// Guards the child whose parent ended before the child's request to end
// with it took effect: such a child would outlive the run.
TEST(EndWithParent, AChildWhoseParentIsAlreadyGoneEndsAtOnce) {
  int life[2];
  ASSERT_EQ(pipe(life), 0);
  const pid_t parent = parent_and_child(
      [&](pid_t me) {
        for (int i = 0; i < 2000 && getppid() == me; ++i) usleep(10000);  // the parent ends first
        platform::end_with_parent(me);
        if (write(life[1], "survived", 8) != 8) _exit(2);
      },
      false);
  close(life[1]);
  waitpid(parent, nullptr, 0);
  EXPECT_EQ(what_it_wrote_until_it_ended(life[0]), "");
  close(life[0]);
}

}  // namespace
