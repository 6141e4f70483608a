// sweep-bench, run by a user of its own in a shared sticky folder (mode
// 1777, root's) where another user put a link under the name of its output
// that leads to the runner's private file: the run writes nothing there, its
// box names the link, whose it is and why, and it ends with status 1. The
// runner's own link there is written through as ever.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kRunner = 65534;  // as_another_user's
constexpr uid_t kStranger = 2;    // neither the runner nor the folder's owner
constexpr const char* kPrivate = "the runner's private bytes\n";

std::string impact_file() {
  std::string text = "1bench\r\n 0   0   7 \r\n";
  for (const char* name : {"RANG", "ANG", "XIMP", "YIMP", "VIMP", "AZIM", "DIVE"}) {
    text += std::string(name) + std::string(16 - std::string(name).size(), ' ');
  }
  return text + "\r\n1000  0  3  -2  250  0.2  0.5  \r\n1000  0  4  -1  251  0.2  0.5  \r\n";
}

std::string user_called(uid_t uid) {
  const struct passwd* entry = ::getpwuid(uid);
  return entry ? entry->pw_name : "number " + std::to_string(uid);
}

struct LinkCase {
  const char* name;
  const char* output;
  std::vector<std::string> arguments;  // after "impact.asc"
  uid_t link_owner;
};

class BenchLinkInASharedFolder : public ::testing::TestWithParam<LinkCase> {};

TEST_P(BenchLinkInASharedFolder, IsFollowedOnlyWhereTheSystemWould) {
  const LinkCase& c = GetParam();
  if (geteuid() != 0) GTEST_SKIP() << "only root makes a link of another user (lchown)";
  platform_test::TempFolder folder;
  const fs::path top = fs::canonical(folder.path());
  fs::permissions(top, fs::perms(0755));
  const fs::path shared = top / "shared", home = top / "home", secret = home / "secret";
  fs::create_directory(shared);
  fs::create_directory(home);
  folder.write("home/secret", kPrivate);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  ASSERT_EQ(::chown(secret.c_str(), kRunner, kRunner), 0);
  ASSERT_EQ(::chmod(home.c_str(), 0700), 0);
  ASSERT_EQ(::chown(home.c_str(), kRunner, kRunner), 0);
  folder.write("shared/impact.asc", impact_file());
  fs::create_symlink(secret, shared / c.output);
  ASSERT_EQ(::lchown((shared / c.output).c_str(), c.link_owner, c.link_owner), 0);
  fs::permissions(shared, fs::perms(01777));

  testing_qt::ProgramRun run;
  run.exe = SWEEP_BENCH_EXE;
  run.arguments = {c.arguments.front(), "impact.asc"};
  run.arguments.insert(run.arguments.end(), c.arguments.begin() + 1, c.arguments.end());
  run.working_directory = shared.string();
  run.as_another_user = true;
  const testing_qt::ProgramOutcome outcome = testing_qt::run_program(run);
  if (outcome.status == 90) GTEST_SKIP() << "the user cannot be changed here";
  EXPECT_TRUE(fs::is_symlink(shared / c.output));
  if (c.link_owner == kRunner) {
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(folder.read("home/secret"), kPrivate);
    return;
  }
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  const fs::path link = shared / c.output;
  EXPECT_NE(outcome.err.find("box [File Write Error] Error # 75 Path/File access error|Cannot write " +
                             std::string(c.output) + " in the folder " + shared.string() + ": the symbolic link " +
                             link.string() + " belongs to the user " + user_called(kStranger) +
                             ", neither you nor the owner of its folder, which is sticky and writable by all: it is "
                             "not followed"),
            std::string::npos)
      << outcome.err;
  EXPECT_EQ(folder.read("home/secret"), kPrivate);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, BenchLinkInASharedFolder,
    ::testing::Values(LinkCase{"AnotherUsersAtSweepVar", "SWEEP.VAR", {"stat", "RANG", "ANG", "2"}, kStranger},
                      LinkCase{"AnotherUsersAtVeskAsc", "VESK.ASC", {"vesk", "RANG", "ANG", "XIMP", "YIMP"}, kStranger},
                      LinkCase{"TheRunnersOwnAtSweepVar", "SWEEP.VAR", {"stat", "RANG", "ANG", "2"}, kRunner}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
