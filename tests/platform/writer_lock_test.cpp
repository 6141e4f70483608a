// The lock of a file written in place: taken at once when free, waited for
// while another writer holds it (looked at again, not blocked on), refused
// when the wait is over or a stop signal comes, and no hindrance where the
// file system gives no such lock.
#include "platform/writer_lock.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include "platform/file_table.h"
#include "platform/run_error.h"
#include "platform/stop_signals.h"
#include "platform/write_failure.h"
#include "tests/platform/another_writer.h"
#include "tests/platform/program_end_of.h"
#include "tests/platform/temp_folder.h"

namespace {

// A file system without such locks (some network ones), on demand.
bool& no_locks_here() {
  static bool none = false;
  return none;
}

// Called each time a lock is refused because another holds it, on demand:
// where a road that has no look of its own waits for another writer.
std::function<void()>& on_refused() {
  static std::function<void()> called;
  return called;
}

}  // namespace

extern "C" int flock(int fd, int operation) noexcept {
  using Flock = int (*)(int, int);
  static const auto real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
  if (no_locks_here()) {
    errno = ENOLCK;
    return -1;
  }
  const int result = real(fd, operation);
  if (result != 0 && errno == EWOULDBLOCK && on_refused()) {
    const int error = errno;
    on_refused()();
    errno = error;
  }
  return result;
}

namespace {

struct LockCase {
  const char* name;
  bool held;               // another writer holds the file
  bool released_at_look;   // it lets go once the first look finds it held
  bool no_locks;           // the file system gives no lock
  int result;
  int looks;               // how many looks found it held
  bool stopped_at_look = false;  // a stop signal comes at the first look; the other lets go at the second
};

class WriterLock : public testing::TestWithParam<LockCase> {
 protected:
  WriterLock() { platform::stop_signals::install(); }
  ~WriterLock() override {
    no_locks_here() = false;
    platform::stop_signals::reset_for_tests();
  }
};

TEST_P(WriterLock, IsTakenWaitedForOrRefused) {
  const LockCase& c = GetParam();
  platform_test::TempFolder folder;
  folder.write("SWEEP.VAR", "file");
  const int other = ::open(folder.file("SWEEP.VAR").c_str(), O_WRONLY | O_CLOEXEC);
  const int mine = ::open(folder.file("SWEEP.VAR").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_GE(mine, 0);
  if (c.held) {
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  }
  no_locks_here() = c.no_locks;
  int looks = 0;
  // Waits as long as it takes where the other lets go; else not at all.
  const auto wait = c.released_at_look || c.stopped_at_look ? std::chrono::milliseconds(std::chrono::minutes(10))
                                                             : std::chrono::milliseconds(0);
  const int result = platform::writer_lock::take(mine, wait, [&] {
    ++looks;
    if (looks == 1 && c.stopped_at_look) raise(SIGTERM);
    if ((looks == 1 && c.released_at_look) || (looks == 2 && c.stopped_at_look)) ::flock(other, LOCK_UN);
  });
  no_locks_here() = false;
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(looks, c.looks);
  // Taken: the other cannot have it now.
  if (result == 0 && !c.no_locks) {
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  }
  ::close(other);
  ::close(mine);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, WriterLock,
    testing::Values(LockCase{"Free", false, false, false, 0, 0},
                    LockCase{"HeldPastTheWait", true, false, false, EWOULDBLOCK, 1},
                    LockCase{"LetGoWhileWaited", true, true, false, 0, 1},
                    LockCase{"NoLocksOnTheFileSystem", true, false, true, 0, 0},
                    // The run is to end: it waits no longer.
                    LockCase{"StoppedWhileWaited", true, false, false, EINTR, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file written in place, as the last resort, in a folder that takes no
// new file, whose open waits for another writer of it: a stop then ends the
// wait at once and the run as a stopped one, the file as the other left it.
TEST(WriterLockOfAFileWrittenInPlace, AStopWhileItIsWaitedForEndsTheRun) {
  platform_test::TempFolder folder;
  folder.write("SWEEP.MEA", "the other writer's");
  const int other = platform_test::held_by_another_writer(folder.file("SWEEP.MEA"));
  ASSERT_GE(other, 0);
  platform::stop_signals::install();
  int refusals = 0;
  on_refused() = [&] {
    if (++refusals == 1) raise(SIGTERM);
    if (refusals == 2) ::flock(other, LOCK_UN);  // the wait went on: the file is opened
  };
  platform::FileTable files;
  files.fail_temporaries({"SWEEP.MEA", EACCES});
  std::optional<int> end;
  try {
    end = platform_test::program_end_of([&] { files.open_free(folder.file("SWEEP.MEA"), platform::OpenMode::Output); });
  } catch (const platform::WriteError& e) {
    ADD_FAILURE() << platform::write_failure_text(e);
  }
  on_refused() = nullptr;
  platform::stop_signals::reset_for_tests();
  ::close(other);
  EXPECT_EQ(end, 128 + SIGTERM);
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(folder.read("SWEEP.MEA"), "the other writer's");
}

}  // namespace
