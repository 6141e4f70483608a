// SIGTERM, SIGINT and SIGHUP end a run as a failed run: the run stops at its
// next file operation, what it was writing never reaches its name, children
// being waited for are ended, and the status is 128 + the signal. Each case
// runs in a process of its own (CTest), so the handlers stay with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>

#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/program_end.h"
#include "platform/stop_signals.h"
#include "tests/platform/program_end_of.h"
#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileTable;
using platform::OpenMode;
using platform_test::program_end_of;
using platform_test::TempFolder;
namespace stop = platform::stop_signals;

// A child that waits to be ended, with the system's SIGTERM, as a program
// that a run starts has it.
pid_t waiting_child() {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGTERM, SIG_DFL);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    for (;;) pause();
  }
  char byte = 0;
  if (read(ready[0], &byte, 1) != 1) return -1;
  close(ready[0]);
  close(ready[1]);
  return pid;
}

class StopSignals : public testing::Test {
 protected:
  StopSignals() { stop::install(); }
  ~StopSignals() override { stop::reset_for_tests(); }
};

TEST_F(StopSignals, TheRunStopsAtItsNextFileOperationAndItsOutputNeverReachesItsName) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "previous");
  folder.write("IMPACT.ASC", "records");
  FileTable files;
  const int out = files.open_free(folder.file("SWEEP.VAR"), OpenMode::Output);
  const int in = files.open_free(folder.file("IMPACT.ASC"), OpenMode::Input);
  files.get(out).write("first aim points");
  EXPECT_EQ(stop::requested(), 0);

  raise(SIGTERM);
  EXPECT_EQ(stop::requested(), SIGTERM);
  EXPECT_EQ(program_end_of([&] { files.get(out).write("more"); }), 128 + SIGTERM);
  EXPECT_EQ(program_end_of([&] { files.get(in).get(); }), 128 + SIGTERM);
  EXPECT_EQ(program_end_of([&] { files.open_free(folder.file("DA.ASC"), OpenMode::Output); }), 128 + SIGTERM);
  files.close(out);  // too late to be kept
  EXPECT_EQ(folder.read("SWEEP.VAR"), "previous");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// Whatever ended the program on the way out (a No, a failed pass), the top
// of the handler reports the signal's status.
TEST_F(StopSignals, TheTopOfAHandlerEndsWithTheSignalsStatus) {
  FileTable files;
  EXPECT_EQ(platform::run_guarded([&] { platform::end_program(files, 1); }), 1);
  EXPECT_EQ(platform::run_guarded([&] {
              raise(SIGHUP);
              platform::end_program(files, 0);
            }),
            128 + SIGHUP);
  EXPECT_EQ(stop::status_or(0), 128 + SIGHUP);
}

// A handler that comes back after the signal (the box it waited in was
// left, and it went on as after a Cancel) ends the program all the same;
// one run inside another handler comes back to it, and the outer one ends
// the program as it comes back in its turn.
TEST_F(StopSignals, AHandlerThatComesBackAfterTheSignalEndsWithItsStatus) {
  EXPECT_EQ(platform::run_guarded([] {}), std::nullopt);
  EXPECT_EQ(platform::run_guarded([] { raise(SIGINT); }), 128 + SIGINT);
  std::optional<int> inner = 0;
  EXPECT_EQ(platform::run_guarded([&] { inner = platform::run_guarded([] {}); }), 128 + SIGINT);
  EXPECT_EQ(inner, std::nullopt);
}

TEST_F(StopSignals, AChildBeingWaitedForIsEnded) {
  const pid_t child = waiting_child();
  {
    const stop::ChildGuard guard(child);
    raise(SIGINT);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST_F(StopSignals, AChildStartedAfterTheSignalIsEndedAtOnce) {
  raise(SIGTERM);
  const pid_t child = waiting_child();
  { const stop::ChildGuard guard(child); }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

// A child with the handlers installed, as a program that a run starts has
// them: it hears `first` from itself (none when 0), as a Ctrl+C that reaches
// the whole process group reaches it, then waits for one more signal, and
// hears `after` from itself (none when 0) once that came, as the group's
// signal that comes after its parent's. When the last comes back from the
// handler the child ends with 100 + the signal it took for its request; a
// second request ends it at once, with 128 + the first.
pid_t listening_child(int first, int after) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    stop::install();
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_BLOCK, &term, nullptr);
    if (first != 0) raise(first);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    sigset_t none;
    sigemptyset(&none);
    sigsuspend(&none);
    if (after != 0) raise(after);
    _exit(100 + stop::requested());
  }
  char byte = 0;
  if (read(ready[0], &byte, 1) != 1) return -1;
  close(ready[0]);
  close(ready[1]);
  return pid;
}

struct PassedOnCase {
  const char* name;
  int first;        // what the child heard before its parent's signal (0: nothing)
  bool passed_on;   // the parent's signal passes its own stop on, else it is a plain kill
  int status;       // how the child ends
  int after = 0;    // what the child heard after its parent's signal (0: nothing)
};

void PrintTo(const PassedOnCase& c, std::ostream* os) { *os << c.name; }

class StopPassedOn : public StopSignals, public testing::WithParamInterface<PassedOnCase> {};

// The stop a parent passes on is the request its child heard already, or
// hears just after (the parent's handler may pass the group's Ctrl+C on
// before it reaches the child), not a second one; a plain signal from the
// parent (a shell's kill) is a person's.
TEST_P(StopPassedOn, IsTheSameRequestAsTheChildHeardNotASecond) {
  const PassedOnCase& c = GetParam();
  const pid_t child = listening_child(c.first, c.after);
  ASSERT_GT(child, 0);
  if (c.passed_on) {
    const stop::ChildGuard guard(child);
    raise(SIGTERM);
  } else {
    kill(child, SIGTERM);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopPassedOn,
    testing::Values(PassedOnCase{"AfterTheGroupsSignal", SIGINT, true, 100 + SIGINT},
                    PassedOnCase{"AsTheFirst", 0, true, 100 + SIGTERM},
                    PassedOnCase{"APlainKillAfterTheGroupsSignalIsASecond", SIGINT, false, 128 + SIGINT},
                    PassedOnCase{"APlainKillAsTheFirst", 0, false, 100 + SIGTERM},
                    PassedOnCase{"BeforeTheGroupsSignal", 0, true, 100 + SIGTERM, SIGINT},
                    PassedOnCase{"APlainKillThenTheGroupsSignalIsASecond", 0, false, 128 + SIGTERM, SIGINT},
                    PassedOnCase{"AfterTheGroupsSignalThenAnotherIsASecond", SIGINT, true, 128 + SIGINT, SIGINT}),
    [](const testing::TestParamInfo<PassedOnCase>& info) { return std::string(info.param.name); });

// A run that does not come to a check point is ended by the second signal.
TEST(StopSignalsFallback, ASecondSignalEndsTheProcessWithTheFirstOnesStatus) {
  EXPECT_EXIT(
      {
        stop::install();
        raise(SIGTERM);
        raise(SIGINT);
        std::_Exit(0);
      },
      testing::ExitedWithCode(128 + SIGTERM), "");
}

}  // namespace
