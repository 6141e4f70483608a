// SIGTERM, SIGINT and SIGHUP end a run as a failed run: the run stops at its
// next file operation, what it was writing never reaches its name, children
// being waited for are ended, and the status is 128 + the signal. Each case
// runs in a process of its own (CTest), so the handlers stay with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/in_place_copy.h"
#include "platform/process_runner.h"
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
    const stop::ChildGuard guard(child, "child");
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
  { const stop::ChildGuard guard(child, "child"); }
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
    const stop::ChildGuard guard(child, "child");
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

// An end at once that comes while an EndDeferred lives ends the process as
// the last one ends, with the first signal's status: what it guards runs to
// its end.
TEST(StopSignalsDeferred, ASecondSignalEndsTheProcessOnlyAsTheDeferralEnds) {
  EXPECT_EXIT(
      {
        stop::install();
        {
          const stop::EndDeferred outer;
          {
            const stop::EndDeferred inner;
            raise(SIGTERM);
            raise(SIGINT);
          }
          std::fputs("the step ran on to its end\n", stderr);
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(128 + SIGTERM), "the step ran on to its end");
}

// The status a forked process ended with: its exit status, or 1000 + the
// signal that killed it.
int end_of(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// A second Ctrl+C as a file is written over in place: the copy runs to its
// end, the file holds the new content whole (not the new file's start over
// the earlier one's tail, at the earlier length), then the process ends.
TEST(StopSignalsDeferred, ASecondSignalAsAFileIsWrittenInPlaceLeavesItWholeThenEnds) {
  TempFolder folder;
  const std::string earlier(1 << 20, 'e');
  std::string written(300 * 1024, 'n');
  written.back() = '\n';
  folder.write("SWEEP.VAR", earlier);
  folder.write("new", written);
  const pid_t pid = fork();
  if (pid == 0) {
    stop::install();
    // The signals come as the copy's first byte is about to change.
    stop::on_deferral_for_tests([] {
      raise(SIGINT);
      raise(SIGINT);
    });
    platform::in_place_copy::write_in_place(folder.file("new"), folder.file("SWEEP.VAR"));
    _exit(0);
  }
  ASSERT_GT(pid, 0);
  EXPECT_EQ(end_of(pid), 128 + SIGINT);
  EXPECT_TRUE(folder.read("SWEEP.VAR") == written) << "the file is not the new one whole";
}

// The parent's own second request (its end-now) ends its child at once,
// also one that heard only the stop the parent passed on (which it counts
// as no request of its own), and, while the child defers an end (a copy in
// place), as that ends.
struct EndNowCase {
  const char* name;
  int heard;       // what the child heard itself before its parent's stop (0: nothing)
  bool deferring;  // the end-now comes while the child defers an end
  int status;      // how the child ends
};

void PrintTo(const EndNowCase& c, std::ostream* os) { *os << c.name; }

class StopEndNow : public testing::TestWithParam<EndNowCase> {};

TEST_P(StopEndNow, TheParentsSecondRequestEndsTheChildAtOnce) {
  const EndNowCase& c = GetParam();
  // The child outlives its parent, whose second request ends it: it comes
  // back here to be waited for.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int child_pid[2], ready[2], heard[2], ran_on[2];
  ASSERT_EQ(pipe(child_pid) | pipe(ready) | pipe(heard) | pipe(ran_on), 0);
  const pid_t parent = fork();
  if (parent == 0) {
    stop::install();
    const pid_t child = fork();
    if (child == 0) {
      stop::install();
      sigset_t term;
      sigemptyset(&term);
      sigaddset(&term, SIGTERM);
      sigprocmask(SIG_BLOCK, &term, nullptr);
      if (c.heard != 0) raise(c.heard);
      sigset_t none;
      sigemptyset(&none);
      const char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(2);
      sigsuspend(&none);  // the stop passed on
      if (write(heard[1], &byte, 1) != 1) _exit(2);
      {
        std::optional<stop::EndDeferred> deferred;
        if (c.deferring) deferred.emplace();
        sigsuspend(&none);  // the end-now
        if (write(ran_on[1], &byte, 1) != 1) _exit(2);
      }
      _exit(100 + stop::requested());
    }
    if (write(child_pid[1], &child, sizeof child) != sizeof child) _exit(2);
    char byte = 0;
    if (read(ready[0], &byte, 1) != 1) _exit(2);
    const stop::ChildGuard guard(child, "child");
    raise(SIGTERM);  // passed on
    if (read(heard[0], &byte, 1) != 1) _exit(2);
    raise(SIGTERM);  // the second: ends the child now, then this process
    _exit(3);
  }
  ASSERT_GT(parent, 0);
  pid_t child = 0;
  ASSERT_EQ(read(child_pid[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  EXPECT_EQ(end_of(parent), 128 + SIGTERM);
  EXPECT_EQ(end_of(child), c.status);
  close(ran_on[1]);
  char byte = 0;
  EXPECT_EQ(read(ran_on[0], &byte, 1), c.deferring ? 1 : 0) << "whether the child ran on to the deferral's end";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopEndNow,
    testing::Values(EndNowCase{"AfterThePassedOnStopAlone", 0, false, 128 + SIGTERM},
                    EndNowCase{"AfterTheGroupsSignal", SIGINT, false, 128 + SIGINT},
                    EndNowCase{"WhileTheChildDefersAnEnd", 0, true, 128 + SIGTERM}),
    [](const testing::TestParamInfo<EndNowCase>& info) { return std::string(info.param.name); });

// --- the parent's end waits for its children ---------------------------------

// How a process ended, as end_of says, once it has; -2 when it still runs
// after `bound` (it is then killed and reaped).
int end_within(pid_t pid, std::chrono::seconds bound = std::chrono::seconds(60)) {
  const auto until = std::chrono::steady_clock::now() + bound;
  int status = 0;
  for (;;) {
    const pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    if (got < 0) return -1;
    if (std::chrono::steady_clock::now() >= until) break;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -2;
}

// The name the parent of parent_of knows its child by.
constexpr const char* kChildName = "held-child";

// A parent with the handlers, as a run of sweep has them, that starts one
// child -- which runs `child` with the parent's id and the write end of
// the pipe the test reads, and which ends as the parent ends when
// `ends_with_parent` (as a program sweep starts does) -- and passes its
// stop on to it. The test sends the parent its requests; `child_pid` gets
// the child's id. The child comes back to the test once the parent ended.
// The parent's standard error goes to `err` where that is given.
pid_t parent_of(const std::function<void(pid_t parent, int tell)>& child, bool ends_with_parent, pid_t& child_pid,
                int& told, int err = -1) {
  int pid_pipe[2], tell[2];
  if (pipe(pid_pipe) != 0 || pipe(tell) != 0) return -1;
  const pid_t parent = fork();
  if (parent == 0) {
    if (err >= 0) dup2(err, STDERR_FILENO);
    stop::install();
    const pid_t me = getpid();
    const pid_t started = fork();
    if (started == 0) {
      if (ends_with_parent) platform::end_with_parent(me);
      close(tell[0]);
      child(me, tell[1]);
      _exit(3);
    }
    const stop::ChildGuard guard(started, kChildName);
    if (write(pid_pipe[1], &started, sizeof started) != sizeof started) _exit(2);
    for (;;) pause();
  }
  close(pid_pipe[1]);
  close(tell[1]);
  child_pid = 0;
  if (read(pid_pipe[0], &child_pid, sizeof child_pid) != sizeof child_pid) child_pid = -1;
  close(pid_pipe[0]);
  told = tell[0];
  return parent;
}

// The child with its SIGTERMs held back until `sigsuspend`: it says so on
// `tell` ("r"), takes the stop its parent passes on, and says so ("h").
void take_the_passed_on_stop(int tell) {
  stop::install();
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigprocmask(SIG_BLOCK, &term, nullptr);
  if (write(tell, "r", 1) != 1) _exit(2);
  sigset_t none;
  sigemptyset(&none);
  sigsuspend(&none);
  if (write(tell, "h", 1) != 1) _exit(2);
}

// The next byte the child tells, or 0 once it can tell no more.
char heard_from(int told) {
  char byte = 0;
  return read(told, &byte, 1) == 1 ? byte : 0;
}

class ParentsEnd : public testing::Test {
 protected:
  // Its children come back here as the parent ends, to be waited for.
  ParentsEnd() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
};

// A child that is stopped (SIGSTOP: held as it wrote a file over in place,
// say) when its parent's second request comes is continued to take the
// end-now, and the parent ends only once it has: the system would have
// killed it, mid-copy, as its parent ended.
TEST_F(ParentsEnd, WaitsForAStoppedChildItContinues) {
  pid_t child = 0;
  int told = -1;
  const pid_t parent = parent_of(
      [](pid_t, int tell) {
        take_the_passed_on_stop(tell);
        raise(SIGSTOP);
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        sigprocmask(SIG_UNBLOCK, &term, nullptr);  // the end-now: ends it here
        _exit(3);
      },
      true, child, told);
  ASSERT_GT(parent, 0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(heard_from(told), 'r');
  kill(parent, SIGTERM);
  ASSERT_EQ(heard_from(told), 'h');
  kill(parent, SIGTERM);  // the second request
  EXPECT_EQ(end_within(parent), 128 + SIGTERM);
  // It had ended by the time its parent did.
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WNOHANG), child) << "the parent ended before its child";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
  close(told);
}

// A child that does not end on the end-now (it takes SIGTERM and goes on,
// as a program not of this suite may) keeps the parent waiting until a
// further request, which ends it at once. The parent says so on its
// standard error as it begins to wait, and which program it waits for.
// Fault guarded: it waited without a word, and a person who ended the wait
// did not know that a file the program wrote over could be left mixed.
TEST_F(ParentsEnd, AFurtherRequestEndsItWithoutAChildThatDoesNotEnd) {
  TempFolder folder;
  const int err = ::open(folder.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(err, 0);
  pid_t child = 0;
  int told = -1;
  const pid_t parent = parent_of(
      [](pid_t, int tell) {
        static int noted = -1;
        noted = tell;
        struct sigaction note {};
        note.sa_handler = [](int) { [[maybe_unused]] const ssize_t n = write(noted, "t", 1); };
        sigaction(SIGTERM, &note, nullptr);
        if (write(tell, "r", 1) != 1) _exit(2);
        for (;;) pause();
      },
      true, child, told, err);
  ::close(err);
  ASSERT_GT(parent, 0);
  ASSERT_EQ(heard_from(told), 'r');
  kill(parent, SIGTERM);
  ASSERT_EQ(heard_from(told), 't');  // the stop passed on
  kill(parent, SIGTERM);
  ASSERT_EQ(heard_from(told), 't');  // the end-now: the parent waits
  kill(parent, SIGTERM);
  EXPECT_EQ(end_within(parent), 128 + SIGTERM);
  EXPECT_EQ(end_within(child), 1000 + SIGKILL) << "not ended with its parent";
  close(told);
  EXPECT_EQ(folder.read("stderr"), std::string(program_invocation_short_name) + ": waiting for " + kChildName +
                                       " to end; a further request ends it at once, which can leave a file it is "
                                       "writing over part new, part old.\n");
}

// Guards the parent recorded as the handlers are installed: the end-now
// that the child takes only once its parent has gone (killed as it waited)
// is still its parent's, and ends it at once, not a request of its own.
TEST_F(ParentsEnd, TheEndNowTakenAfterTheParentHasGoneEndsTheChild) {
  pid_t child = 0;
  int told = -1;
  const pid_t parent = parent_of(
      [](pid_t me, int tell) {
        take_the_passed_on_stop(tell);
        sigset_t pending;
        for (int look = 0; look < 6000; ++look) {
          sigpending(&pending);
          if (sigismember(&pending, SIGTERM)) break;
          usleep(10000);
        }
        if (write(tell, "p", 1) != 1) _exit(2);
        for (int look = 0; look < 6000 && getppid() == me; ++look) usleep(10000);
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        sigprocmask(SIG_UNBLOCK, &term, nullptr);
        _exit(100 + stop::requested());
      },
      false, child, told);
  ASSERT_GT(parent, 0);
  ASSERT_EQ(heard_from(told), 'r');
  kill(parent, SIGTERM);
  ASSERT_EQ(heard_from(told), 'h');
  kill(parent, SIGTERM);
  ASSERT_EQ(heard_from(told), 'p');  // the end-now waits in the child
  kill(parent, SIGKILL);
  end_within(parent);
  EXPECT_EQ(end_within(child), 128 + SIGTERM);
  close(told);
}

}  // namespace
