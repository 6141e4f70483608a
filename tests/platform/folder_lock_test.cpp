// One run per working folder: a second process is refused while the first
// holds the folder, and the system gives the folder back when the holder
// dies, however it dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/folder_lock.h"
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

TEST(FolderLockTest, TheHolderLeavesNoLockFileAndTheNextRunTakesTheFolder) {
  TempFolder folder;
  folder.write("SWEEP.VAR", "whole");
  FolderLock::take(folder.path().string()).reset();
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
  EXPECT_NE(FolderLock::take(folder.path().string()), nullptr);
}

TEST(FolderLockTest, TakingTheFolderRemovesTheTemporariesOfRunsThatDied) {
  TempFolder folder;
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  int status = 0;
  waitpid(dead, &status, 0);
  const std::string left_over = ".~SWEEP.VAR." + std::to_string(dead) + ".part";
  {
    OtherHolder other(folder.path());
    ASSERT_TRUE(other.held());
    folder.write(left_over, "cut");
    // The folder of a live run is not touched.
    EXPECT_EQ(FolderLock::take(folder.path().string()), nullptr);
    EXPECT_TRUE(fs::exists(folder.path() / left_over));
  }
  const std::unique_ptr<FolderLock> lock = FolderLock::take(folder.path().string());
  ASSERT_NE(lock, nullptr);
  EXPECT_FALSE(fs::exists(folder.path() / left_over));
}

}  // namespace
