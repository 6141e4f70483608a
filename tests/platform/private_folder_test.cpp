// A folder of the process's own under the temporary folder: made new,
// removed with what is in it, and removed by a later one when the process
// that made it was killed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/private_folder.h"
#include "platform/run_error.h"
#include "tests/platform/ended_process.h"

namespace {

namespace fs = std::filesystem;

// A prefix of this test's own, so that parallel tests never meet.
std::string prefix() {
  return "sweep-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

fs::path left_by(long pid, const std::string& tail = "abcdef") {
  return fs::temp_directory_path() / (prefix() + "." + std::to_string(pid) + "." + tail);
}

TEST(PrivateFolder, IsMadeNewForThisUserAloneAndGoesWithWhatIsInIt) {
  std::string path;
  {
    const platform::PrivateFolder folder(prefix());
    path = folder.path();
    EXPECT_EQ(fs::path(path).parent_path(), fs::temp_directory_path());
    EXPECT_EQ(fs::path(path).filename().string().rfind(prefix() + "." + std::to_string(getpid()) + ".", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.file("Ellipse.LOG"), path + "/Ellipse.LOG");
    std::ofstream(folder.file("Ellipse.LOG")) << "the run's";
    fs::create_directory(path + "/inner");
    std::ofstream(path + "/inner/SWEEP.END").flush();
  }
  EXPECT_FALSE(fs::exists(path));
}

// Two runs at once never share one.
TEST(PrivateFolder, TwoAtOnceAreTwoFolders) {
  const platform::PrivateFolder first(prefix());
  const platform::PrivateFolder second(prefix());
  EXPECT_NE(first.path(), second.path());
  EXPECT_TRUE(fs::is_directory(first.path()));
  EXPECT_TRUE(fs::is_directory(second.path()));
}

// What a killed run left goes when the next one is made; what a running
// process holds, or anything not made so, stays.
TEST(PrivateFolder, TheNextOneRemovesOnlyTheFoldersOfEndedProcesses) {
  const fs::path ended = left_by(platform_test::ended_process());
  const fs::path running = left_by(getpid(), "runnin");
  const fs::path a_file = left_by(platform_test::ended_process(), "afile1");
  const fs::path a_link = left_by(platform_test::ended_process(), "alink1");
  const fs::path another = fs::temp_directory_path() / ("other-" + prefix() + ".1." + std::to_string(getpid()));
  fs::create_directories(ended / "inner");
  std::ofstream(ended / "inner" / "Ellipse.LOG") << "a killed run's";
  fs::create_directory(running);
  fs::create_directory(another);
  std::ofstream(a_file) << "not a folder";
  fs::create_directory_symlink(running, a_link);

  std::optional<platform::PrivateFolder> next(std::in_place, prefix());
  EXPECT_FALSE(fs::exists(ended));
  EXPECT_TRUE(fs::is_directory(running));
  EXPECT_TRUE(fs::exists(a_file));
  EXPECT_TRUE(fs::is_symlink(a_link));
  EXPECT_TRUE(fs::is_directory(another));
  EXPECT_TRUE(fs::is_directory(next->path()));
  next.reset();
  for (const fs::path& p : {running, a_file, a_link, another}) fs::remove(p);
}

// A temporary folder that takes no new folder: RunError 75 naming the
// folder and the system's reason.
TEST(PrivateFolder, OneThatCannotBeMadeIsAnErrorNamingIt) {
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before ? before : "";
  setenv("TMPDIR", "/proc", 1);  // no process may make a folder there
  try {
    const platform::PrivateFolder folder(prefix());
    ADD_FAILURE() << "made " << folder.path();
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(e.description().rfind("Cannot make the folder " + prefix() + "." + std::to_string(getpid()) +
                                        ".XXXXXX in /proc: ",
                                    0),
              0u)
        << e.description();
  }
  if (before) {
    setenv("TMPDIR", kept.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST(PrivateFolder, RemovingLeftOversCountsWhatWentAndNeverThrows) {
  const fs::path ended = left_by(platform_test::ended_process());
  fs::create_directory(ended);
  EXPECT_EQ(platform::remove_ended_private_folders(prefix()), 1);
  EXPECT_EQ(platform::remove_ended_private_folders(prefix()), 0);
  EXPECT_FALSE(fs::exists(ended));
}

}  // namespace
