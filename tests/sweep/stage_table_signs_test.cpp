// The sign conversion of TABLOR's tables: two columns kept, the second
// negated, block ends copied; failures leave the table untouched.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/write_failure.h"
#include "stage_support.h"
#include "sweep/table_signs.h"
#include "tests/platform/as_another_user.h"

namespace {

using sweep_test::StageFolder;

class TableSigns : public StageFolder {};

TEST_F(TableSigns, ConvertsPointsAndBlockEnds) {
  temp.write("TABLOIMP.ASC",
             "TABLOR TORVAIMP table\r\nPOINT SBEL1 SBEL2\r\n"
             "7 12.5 0.1\r\n"    // y not exact in single precision
             "8 1 2.25 extra\r\n"  // exact y; words after y unused
             "0 * *\r\n"          // block end: word 0 dropped
             "9 3 -4\r\n"         // negative y turns positive
             "5 1 2,6 3 4\r\n"    // a comma splits the line in two
             "\r\n\r\n");         // trailing blank lines end the table
  sweep::ConvertTableSign(files, "tabloimp.asc");
  EXPECT_EQ(text("TABLOIMP.ASC"),
            "TABLOR TORVAIMP table\r\nPOINT SBEL1 SBEL2\r\n"
            " 12.5         -.100000001490116 \r\n"
            " 1            -2.25 \r\n"
            "*             *             \r\n"
            " 3             4 \r\n"
            " 1            -2 \r\n"
            " 3            -4 \r\n");
  EXPECT_EQ(text(sweep::kTablorTempName), "<missing>");
}

TEST_F(TableSigns, HeadingsOnlyGivesHeadingsOnly) {
  temp.write("TABLOTT.ASC", "H1\r\nH2\r\n");
  sweep::ConvertTableSign(files, "TABLOTT.ASC");
  EXPECT_EQ(text("TABLOTT.ASC"), "H1\r\nH2\r\n");
}

TEST_F(TableSigns, MissingTableIsFileNotFoundAndCreatesNothing) {
  try {
    sweep::ConvertTableSign(files, "TABLOTT.ASC");
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), platform::err::kFileNotFound);
  }
  EXPECT_EQ(text(sweep::kTablorTempName), "<missing>");
  EXPECT_EQ(files.open_count(), 0u);
}

struct BadTable {
  const char* name;
  const char* content;
  int error;
};

class BadTables : public StageFolder, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadTables, FailLeavesTheTableUntouched) {
  temp.write("TABLOTTM.ASC", GetParam().content);
  if (GetParam().error == platform::err::kDiskFull) files.fail_writes({sweep::kTablorTempName, 30});
  try {
    sweep::ConvertTableSign(files, "TABLOTTM.ASC");
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), GetParam().error);
  }
  EXPECT_EQ(text("TABLOTTM.ASC"), GetParam().content);
  EXPECT_EQ(text(sweep::kTablorTempName), "<missing>");
  EXPECT_EQ(files.open_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, BadTables,
    ::testing::Values(BadTable{"OneHeadingLine", "H1\r\n", platform::err::kInputPastEnd},
                      BadTable{"PointOfTwoWords", "H1\r\nH2\r\n1 2 3\r\n4 5\r\n", platform::err::kSubscript},
                      BadTable{"BlockEndOfOneWord", "H1\r\nH2\r\n*\r\n", platform::err::kSubscript},
                      // Guards the abort of sweep when the converted table met a full disk.
                      BadTable{"DiskFullAtTheLastFlush", "H1\r\nH2\r\n1 2 3\r\n0 * *\r\n", platform::err::kDiskFull}),
    [](const auto& info) { return std::string(info.param.name); });

// A shared sticky folder (mode 1777, root's) where root's table (mode
// `mode`) is converted by a user of its own: the folder refuses the rename
// of "Tablor.TMP" over it. A table the user may write is converted in place
// and stays root's; one it may not write stays as it was, the box says why,
// and no "Tablor.TMP" is left.
struct SharedTable {
  const char* name;
  int mode;
  const char* box;  // FOLDER for the folder; "" when converted
};

class TableSignsInASharedStickyFolder : public ::testing::TestWithParam<SharedTable> {};

TEST_P(TableSignsInASharedStickyFolder, ConvertRootsTableInPlaceOrLeaveIt) {
  namespace fs = std::filesystem;
  const SharedTable& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root leaves a file of another user here";
  sweep_test::TempFolder temp("signs_shared");
  const fs::path shared = temp.make_folder("shared");
  const std::string table = "H1\r\nH2\r\n1 2 3\r\n0 * *\r\n";
  std::ofstream(shared / "TABLOIMP.ASC", std::ios::binary) << table;
  fs::permissions(shared / "TABLOIMP.ASC", static_cast<fs::perms>(c.mode));
  fs::permissions(shared, fs::perms(01777));
  const platform_test::ChildOutcome outcome = platform_test::as_another_user([&] {
    if (::chdir(shared.c_str()) != 0) _exit(91);
    platform::FileTable files;
    try {
      sweep::ConvertTableSign(files, "TABLOIMP.ASC");
    } catch (const platform::WriteError& e) {
      std::fputs(platform::write_failure_text(e).c_str(), stderr);
    }
  });
  if (WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 90) GTEST_SKIP() << "the user cannot be changed";
  ASSERT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << outcome.err;
  const std::string box = platform_test::naming_folder(c.box, shared.string());
  EXPECT_EQ(outcome.err, box);
  EXPECT_EQ(sweep_test::file_text((shared / "TABLOIMP.ASC").string()),
            box.empty() ? "H1\r\nH2\r\n 2            -3 \r\n*             *             \r\n" : table);
  EXPECT_FALSE(fs::exists(shared / sweep::kTablorTempName));
  struct stat info {};
  ASSERT_EQ(::stat((shared / "TABLOIMP.ASC").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableSignsInASharedStickyFolder,
    ::testing::Values(SharedTable{"WritableByAll", 0666, ""},
                      SharedTable{"ReadOnly", 0644,
                                  "Error # 75 Path/File access error\rCannot write TABLOIMP.ASC in the folder FOLDER: "
                                  "Permission denied (the folder is sticky and the file is another user's)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
