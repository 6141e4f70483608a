// The sign conversion of TABLOR's tables: two columns kept, the second
// negated, block ends copied; failures leave the table untouched.
#include "stage_support.h"
#include "sweep/table_signs.h"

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

}  // namespace
