// One run per working folder: a second process is refused while the first
// holds the folder, whatever was left in the folder, and the system gives
// the folder back when the holder dies, however it dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/folder_lock.h"
#include "tests/platform/as_another_user.h"
#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderLock;
using platform_test::TempFolder;

// Another process that takes the folder's lock and holds it until it is
// killed.
class OtherHolder {
 public:
  explicit OtherHolder(const fs::path& folder) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const std::unique_ptr<FolderLock> lock = FolderLock::take(folder.string());
      const char held = lock ? 1 : 0;
      if (write(ready[1], &held, 1) != 1) _exit(2);
      for (;;) pause();
    }
    close(ready[1]);
    char held = 0;
    held_ = read(ready[0], &held, 1) == 1 && held == 1;
    close(ready[0]);
  }
  ~OtherHolder() { kill_it(); }

  bool held() const { return held_; }
  void kill_it() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST(FolderLockTest, ASecondProcessIsRefusedUntilTheHolderDies) {
  TempFolder folder;
  OtherHolder other(folder.path());
  ASSERT_TRUE(other.held());
  EXPECT_EQ(FolderLock::take(folder.path().string()), nullptr);
  other.kill_it();  // SIGKILL: no clean-up of its own
  const std::unique_ptr<FolderLock> lock = FolderLock::take(folder.path().string());
  EXPECT_NE(lock, nullptr);
}

TEST(FolderLockTest, OtherFoldersAreFree) {
  TempFolder folder, elsewhere;
  OtherHolder other(folder.path());
  ASSERT_TRUE(other.held());
  EXPECT_NE(FolderLock::take(elsewhere.path().string()), nullptr);
}

// Taking and releasing the lock neither makes nor deletes a file: a user's
// files of any name (the lock file of earlier versions among them) stay.
TEST(FolderLockTest, TheLockLeavesTheFolderAsItFoundIt) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "whole");
  folder.write(".~sweep.lock", "a user's impact file");
  folder.write(".~SWEEP.LOCK", "another");
  FolderLock::take(folder.path().string()).reset();
  EXPECT_EQ(folder.read(".~sweep.lock"), "a user's impact file");
  EXPECT_EQ(folder.read(".~SWEEP.LOCK"), "another");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
  EXPECT_NE(FolderLock::take(folder.path().string()), nullptr);
}

// What a run that died, or another user, may leave in a shared folder.
struct LeftOver {
  const char* name;
  void (*leave)(const fs::path& folder);
};

void folder_of_the_lock_files_name(const fs::path& f) { fs::create_directory(f / ".~sweep.lock"); }
void read_only_file_of_another_user(const fs::path& f) {
  std::ofstream(f / ".~sweep.lock") << "";
  if (chown((f / ".~sweep.lock").c_str(), 65534, 65534) != 0) {}  // where we may give it away
  fs::permissions(f / ".~sweep.lock", fs::perms(0444));
}
void dangling_link(const fs::path& f) { fs::create_symlink(f / "gone/.~sweep.lock", f / ".~sweep.lock"); }
void link_to_a_file_no_one_may_write(const fs::path& f) { fs::create_symlink("/proc/version", f / ".~sweep.lock"); }

class FolderLockLeftOver : public ::testing::TestWithParam<LeftOver> {};

// Guards the lock that held nothing when its lock file could not be opened
// for writing: two runs at once were both let in.
TEST_P(FolderLockLeftOver, CannotKeepTheLockFromHolding) {
  TempFolder folder;
  GetParam().leave(folder.path());
  OtherHolder other(folder.path());
  ASSERT_TRUE(other.held());
  std::string unavailable = "not set";
  EXPECT_EQ(FolderLock::take(folder.path().string(), &unavailable), nullptr);
  EXPECT_EQ(unavailable, "");  // refused because another process holds it
  other.kill_it();
  EXPECT_NE(FolderLock::take(folder.path().string()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderLockLeftOver,
                         ::testing::Values(LeftOver{"AFolderOfTheLockFilesName", folder_of_the_lock_files_name},
                                           LeftOver{"AReadOnlyFileOfAnotherUser", read_only_file_of_another_user},
                                           LeftOver{"ADanglingLink", dangling_link},
                                           LeftOver{"ALinkToAFileNoOneMayWrite", link_to_a_file_no_one_may_write}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder the user may write but not read (no lock can be opened on it):
// nothing is had, and the reason is the system's. Taken as a user other
// than root, whom no mode keeps out.
TEST(FolderLockTest, AFolderTheSystemGivesNoLockOnIsRefusedWithTheReason) {
  TempFolder folder;
  fs::permissions(folder.path(), fs::perms(0333));
  const platform_test::ChildOutcome child = platform_test::as_another_user([&] {
    std::string unavailable;
    const bool taken = FolderLock::take(folder.path().string(), &unavailable) != nullptr;
    const std::string report = (taken ? "taken:" : "refused:") + unavailable;
    if (write(2, report.data(), report.size()) < 0) _exit(2);
  });
  fs::permissions(folder.path(), fs::perms(0700));
  ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
  EXPECT_EQ(child.err, "refused:" + std::string(std::strerror(EACCES)));
}

}  // namespace
