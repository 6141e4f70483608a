// A statistics pass killed or stopped mid-way: SIGKILL and SIGTERM at
// several aim points of a pass long enough to be mid-write (SWEEP.VAR of
// 1000 aim points, some 240 kB, written through a 64 kB buffer). The
// previous SWEEP.VAR stays whole, no cut file has a final name, SIGTERM
// leaves no temporary and ends with 128 + 15, and the next run in the
// folder removes what a killed one left and writes the file whole.
//
// The helper stopped-statistics-run sends the signal to itself when the
// pass reaches the chosen aim point, so no test waits on a clock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/folder_lock.h"
#include "tests/platform/temporaries_in.h"

namespace {

namespace fs = std::filesystem;

const char* const kPrevious = "the previous SWEEP.VAR, whole\r\n";

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Ending {
  bool signalled = false;
  int code = 0;  // the signal, or the exit status
};

// Runs `args` in `folder` and waits for it; standard output and error go to
// the file "output" there.
Ending run_in(const fs::path& folder, const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    const std::string output = (folder / "output").string();
    if (!freopen(output.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(127);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return {true, WTERMSIG(status)};
  return {false, WEXITSTATUS(status)};
}

using platform_test::temporaries_in;

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The impact file and the SWEEP.VAR an unstopped run makes of it, once for
// all the cases.
class StoppedRun : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/sweep-stopped-XXXXXX";
    if (!mkdtemp(pattern)) FAIL() << "no temporary folder";
    shared_ = new fs::path(pattern);
    const Ending made = run_in(*shared_, {SWEEP_BENCH, "make-impact", "GEN.ASC", "20000"});
    ASSERT_FALSE(made.signalled || made.code != 0) << read(*shared_ / "output");
    const Ending whole = run_in(*shared_, {STOPPED_RUN, "GEN.ASC", "0", "0"});
    ASSERT_FALSE(whole.signalled || whole.code != 0) << read(*shared_ / "output");
    reference_ = new std::string(read(*shared_ / "SWEEP.VAR"));
    fs::remove(*shared_ / "SWEEP.VAR");
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (shared_) fs::remove_all(*shared_, ec);
    delete shared_;
    delete reference_;
    shared_ = nullptr;
    reference_ = nullptr;
  }

  StoppedRun() {
    folder_ = *shared_ / ("case-" + std::to_string(++cases_));
    fs::create_directory(folder_);
    fs::copy_file(*shared_ / "GEN.ASC", folder_ / "GEN.ASC");
    std::ofstream(folder_ / "SWEEP.VAR", std::ios::binary) << kPrevious;
  }

  // After the stopped run: the previous file whole, and no other file under
  // a final name.
  void expect_previous_file_whole() {
    EXPECT_EQ(read(folder_ / "SWEEP.VAR"), kPrevious);
    std::set<std::string> finals = names_in(folder_);
    for (const std::string& t : temporaries_in(folder_)) finals.erase(t);
    EXPECT_EQ(finals, (std::set<std::string>{"GEN.ASC", "SWEEP.VAR", "output"})) << read(folder_ / "output");
  }

  // The next run in the folder (sweep-bench) removes what is left and writes the file whole.
  void expect_next_run_whole() {
    const Ending next = run_in(folder_, {SWEEP_BENCH, "stat", "GEN.ASC", "RANG", "ANG", "2"});
    EXPECT_FALSE(next.signalled || next.code != 0) << read(folder_ / "output");
    EXPECT_TRUE(temporaries_in(folder_).empty());
    EXPECT_TRUE(read(folder_ / "SWEEP.VAR") == *reference_);
  }

  static fs::path* shared_;
  static std::string* reference_;
  static int cases_;
  fs::path folder_;
};

fs::path* StoppedRun::shared_ = nullptr;
std::string* StoppedRun::reference_ = nullptr;
int StoppedRun::cases_ = 0;

// Where the signal comes: the first aim point (nothing flushed yet), after
// the first buffer went to disk (about aim point 270), the last one.
constexpr int kStopPoints[] = {1, 400, 1000};

TEST_F(StoppedRun, TheUnstoppedRunWritesTheWholeFile) {
  ASSERT_GT(reference_->size(), 200000u);  // long enough to be written in several buffers
  const Ending r = run_in(folder_, {STOPPED_RUN, "GEN.ASC", "0", "0"});
  EXPECT_FALSE(r.signalled || r.code != 0) << read(folder_ / "output");
  EXPECT_TRUE(read(folder_ / "SWEEP.VAR") == *reference_);
  EXPECT_TRUE(temporaries_in(folder_).empty());
}

TEST_F(StoppedRun, KilledBySigkillTheRunLeavesThePreviousFileWhole) {
  for (const int at : kStopPoints) {
    SCOPED_TRACE("SIGKILL at aim point " + std::to_string(at));
    std::ofstream(folder_ / "SWEEP.VAR", std::ios::binary) << kPrevious;
    const Ending r = run_in(folder_, {STOPPED_RUN, "GEN.ASC", std::to_string(SIGKILL), std::to_string(at)});
    EXPECT_TRUE(r.signalled && r.code == SIGKILL) << read(folder_ / "output");
    expect_previous_file_whole();
    // Mid-write: the cut file is there, under its temporary name only.
    const std::set<std::string> left = temporaries_in(folder_);
    ASSERT_EQ(left.size(), 1u);
    if (at >= 400) {
      EXPECT_GE(fs::file_size(folder_ / *left.begin()), 65536u);
    }
    expect_next_run_whole();
  }
}

TEST_F(StoppedRun, StoppedBySigtermTheRunFailsWithItsStatusAndLeavesNoTemporary) {
  for (const int at : kStopPoints) {
    SCOPED_TRACE("SIGTERM at aim point " + std::to_string(at));
    std::ofstream(folder_ / "SWEEP.VAR", std::ios::binary) << kPrevious;
    const Ending r = run_in(folder_, {STOPPED_RUN, "GEN.ASC", std::to_string(SIGTERM), std::to_string(at)});
    EXPECT_FALSE(r.signalled) << read(folder_ / "output");
    EXPECT_EQ(r.code, 128 + SIGTERM) << read(folder_ / "output");
    expect_previous_file_whole();
    EXPECT_TRUE(temporaries_in(folder_).empty());
    EXPECT_FALSE(fs::exists(folder_ / ".~sweep.lock"));
    expect_next_run_whole();
  }
}

// A second run in a folder that a run holds: one box, status 1, nothing written.
TEST_F(StoppedRun, ASecondRunInTheFolderWritesNothing) {
  const std::unique_ptr<platform::FolderLock> first = platform::FolderLock::take(folder_.string());
  ASSERT_NE(first, nullptr);
  const Ending r = run_in(folder_, {SWEEP_BENCH, "stat", "GEN.ASC", "RANG", "ANG", "2"});
  EXPECT_FALSE(r.signalled);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(read(folder_ / "output").find("box [Directory In Use] Another SWEEP run is using this directory"),
            std::string::npos)
      << read(folder_ / "output");
  EXPECT_EQ(read(folder_ / "SWEEP.VAR"), kPrevious);
  EXPECT_TRUE(temporaries_in(folder_).empty());
}

}  // namespace
