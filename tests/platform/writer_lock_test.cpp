// The lock of a file written in place: taken at once when free, waited for
// while another writer holds it (looked at again, not blocked on), refused
// when the wait is over, and no hindrance where the file system gives no
// such lock.
#include "platform/writer_lock.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "tests/platform/temp_folder.h"

namespace {

// A file system without such locks (some network ones), on demand.
bool& no_locks_here() {
  static bool none = false;
  return none;
}

}  // namespace

extern "C" int flock(int fd, int operation) noexcept {
  using Flock = int (*)(int, int);
  static const auto real = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
  if (no_locks_here()) {
    errno = ENOLCK;
    return -1;
  }
  return real(fd, operation);
}

namespace {

struct LockCase {
  const char* name;
  bool held;               // another writer holds the file
  bool released_at_look;   // it lets go once the first look finds it held
  bool no_locks;           // the file system gives no lock
  int result;
  int looks;               // how many looks found it held
};

class WriterLock : public testing::TestWithParam<LockCase> {
 protected:
  ~WriterLock() override { no_locks_here() = false; }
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
  const auto wait = c.released_at_look ? std::chrono::milliseconds(std::chrono::minutes(10)) : std::chrono::milliseconds(0);
  const int result = platform::writer_lock::take(mine, wait, [&] {
    if (++looks == 1 && c.released_at_look) ::flock(other, LOCK_UN);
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
                    LockCase{"NoLocksOnTheFileSystem", true, false, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
