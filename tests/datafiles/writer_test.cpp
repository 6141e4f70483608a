// Writing the ASCII form: exact bytes against golden files, reading back, and
// the writer's refusals.
//
// The golden files in tests/data/datafiles were made by hand from the layout
// (columns 1, 17, 33, 49, 65; "###0.0000000"; CR LF). After an intended
// change of the layout, check the file written next to the test binary
// (<name>.actual) by eye and copy it over the golden file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "data_test_support.h"
#include "datafiles/torva_traj_file.h"
#include "platform/temporary_name.h"

namespace datafiles_test {
namespace {

using datafiles::clsInputTorvaTrajFile;

std::string golden(const std::string& name) {
  const char* dir = std::getenv("SWEEP_TEST_DATA");
  return read_bytes(std::string(dir ? dir : "tests/data") + "/datafiles/" + name);
}

void expect_same_as_golden(const std::string& actual_path, const std::string& name) {
  const std::string actual = read_bytes(actual_path);
  const std::string expected = golden(name);
  ASSERT_FALSE(expected.empty()) << "golden file " << name << " missing";
  if (actual != expected) write_bytes(name + ".actual", actual);
  EXPECT_EQ(actual, expected) << "written file differs from " << name << "; see " << name << ".actual";
}

struct FileContent {
  std::string title;
  std::vector<std::string> acronyms;
  std::vector<std::vector<double>> records;
};

void write_file(platform::Runtime rt, const std::string& path, const FileContent& content) {
  clsInputTorvaTrajFile out(rt);
  out.OpenFile(path, false);
  out.FileTitle(content.title);
  out.NumAcros(static_cast<int>(content.acronyms.size()));
  for (std::size_t i = 0; i < content.acronyms.size(); ++i) out.Acronym(static_cast<int>(i + 1), content.acronyms[i]);
  out.WriteHeaderInfo();
  for (const auto& record : content.records) {
    for (std::size_t i = 0; i < record.size(); ++i) out.value(static_cast<int>(i + 1), record[i]);
    out.WriteRecord();
  }
  out.CloseFile();
}

// Negative values, a record of more than five values, values 16 and 17
// characters wide, acronyms of 15 and 16 characters, seven acronyms.
const FileContent kLayout{
    "Golden layout",
    {"RANG", "ANG", "FIFTEENCHARSXYZ", "SIXTEENCHARACTER", "LCONV", "X", "TIME"},
    {{1.5, -2, 0.1, -1234567.25, 7, 123456789, -0.5}, {0, -3.25, 12345678.5, 4, 5, 6, 2.71828183}}};

TEST(Writer, LayoutMatchesGoldenFileByte_for_byte) {
  TempFolder tmp;
  TestRuntime t;
  write_file(t.rt, tmp.file("layout.asc"), kLayout);
  EXPECT_TRUE(t.box_texts().empty());
  expect_same_as_golden(tmp.file("layout.asc"), "layout.asc");
}

TEST(Writer, FileWithoutVariablesIsTitleAndCountsLine) {
  TempFolder tmp;
  TestRuntime t;
  write_file(t.rt, tmp.file("empty.asc"), {"Empty", {}, {{}, {}}});
  expect_same_as_golden(tmp.file("empty.asc"), "no_variables.asc");
}

TEST(Writer, WrittenFileReadsBackWithSameAcronymsAndSingleValues) {
  TempFolder tmp;
  TestRuntime t;
  write_file(t.rt, tmp.file("layout.asc"), kLayout);

  clsInputTorvaTrajFile in(t.rt);
  in.OpenFile(tmp.file("layout.asc"), true);
  EXPECT_EQ(in.FileTitle(), "Golden layout");
  ASSERT_EQ(in.NumAcros(), 7);
  // The 16-character acronym keeps its first 15 characters.
  const std::vector<std::string> expected_acronyms = {"RANG", "ANG",  "FIFTEENCHARSXYZ", "SIXTEENCHARACTE",
                                                      "LCONV", "X", "TIME"};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(in.Acronym(i), expected_acronyms[static_cast<std::size_t>(i - 1)]);
  EXPECT_EQ(in.TimeAcro(), 7);
  for (const auto& record : kLayout.records) {
    ASSERT_FALSE(in.atEnd());
    in.ReadNextRecord();
    for (int i = 1; i <= 7; ++i) {
      EXPECT_EQ(in.value(i), single(record[static_cast<std::size_t>(i - 1)])) << "value " << i;
    }
  }
  EXPECT_TRUE(in.atEnd());
  EXPECT_TRUE(t.box_texts().empty());
}

// One header or record and the exact text it makes.
struct LayoutCase {
  const char* name;
  FileContent content;
  std::string expected;
};

class WriterLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WriterLayout, WritesExactly) {
  TempFolder tmp;
  TestRuntime t;
  write_file(t.rt, tmp.file("out.asc"), GetParam().content);
  EXPECT_EQ(read_bytes(tmp.file("out.asc")), GetParam().expected);
  EXPECT_TRUE(t.box_texts().empty());
}

const std::string kAbcHeader = "1ABC\r\n 0   0   2 \r\nRANG            ANG             \r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, WriterLayout,
    ::testing::Values(
        LayoutCase{"TwoAcronyms", {"ABC", {"RANG", "ANG"}, {}}, kAbcHeader},
        LayoutCase{"EmptyTitleAndEmptyAcronym", {"", {""}, {}}, "1\r\n 0   0   1 \r\n                \r\n"},
        LayoutCase{"PositiveThenNegative",
                   {"ABC", {"RANG", "ANG"}, {{1.5, -2}}},
                   kAbcHeader + "1.5000000       -2.0000000\r\n"},
        LayoutCase{"SixValuesTakeTwoLines",
                   {"S", {"A", "B", "C", "D", "E", "F"}, {{1, 2, 3, 4, 5, 6}}},
                   "1S\r\n 0   0   6 \r\nA               B               C               D               "
                   "E               \r\nF               \r\n"
                   "1.0000000       2.0000000       3.0000000       4.0000000       5.0000000\r\n"
                   "6.0000000\r\n"},
        LayoutCase{"NineIntegerDigitsFirstSendsSecondToColumn17",
                   {"W", {"A", "B"}, {{123456789, 1}}},
                   "1W\r\n 0   0   2 \r\nA               B               \r\n123456789.0000000\r\n"
                   "                1.0000000\r\n"},
        LayoutCase{"SixteenWideValueNeverFusesWithTheNext",
                   {"W", {"A", "B"}, {{12345678, 1}}},
                   "1W\r\n 0   0   2 \r\nA               B               \r\n12345678.0000000\r\n"
                   "                1.0000000\r\n"},
        LayoutCase{"RoundsToSevenDecimals",
                   {"R", {"A"}, {{0.123456789}, {-1234.56789012}}},
                   "1R\r\n 0   0   1 \r\nA               \r\n0.1234568\r\n-1234.5678901\r\n"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The refused record marks the file as cut: it never reaches its name.
TEST(Writer, ValueWithoutTextIsRefusedAndWritesNothingOfTheRecord) {
  TempFolder tmp;
  TestRuntime t;
  clsInputTorvaTrajFile out(t.rt);
  out.OpenFile(tmp.file("out.asc"), false);
  out.FileTitle("T");
  out.NumAcros(2);
  out.Acronym(1, "A");
  out.Acronym(2, "B");
  out.WriteHeaderInfo();
  const std::int64_t header_end = out.GetFilePosition();
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    out.value(1, 1.0);
    out.value(2, bad);
    out.WriteRecord();
  }
  EXPECT_EQ(out.GetFilePosition(), header_end);
  out.value(2, 2.0);
  out.WriteRecord();
  out.WritingFile().flush();
  EXPECT_EQ(read_bytes(platform::temporary_name::of(tmp.file("out.asc")).string()),
            "1T\r\n 0   0   2 \r\nA               B               \r\n1.0000000       2.0000000\r\n");
  EXPECT_TRUE(out.WriteFailed());
  out.CloseFile();
  EXPECT_EQ(t.box_texts(), std::vector<std::string>(2, " Error # 6 Overflow\rIn module WriteRecord"));
  EXPECT_FALSE(std::filesystem::exists(tmp.file("out.asc")));
  EXPECT_FALSE(std::filesystem::exists(platform::temporary_name::of(tmp.file("out.asc"))));
}

TEST(Writer, LoweredCountDropsEntriesForGood) {
  TestRuntime t;
  clsInputTorvaTrajFile out(t.rt);
  out.NumAcros(3);
  out.Acronym(3, "C");
  out.value(3, 7.0);
  out.NumAcros(2);
  out.NumAcros(3);
  EXPECT_EQ(out.Acronym(3), "");
  EXPECT_EQ(out.value(3), 0.0);
}

TEST(Writer, WritingWithoutAFileOpenForWritingShowsTheBoxes) {
  TempFolder tmp;
  TestRuntime t;
  clsInputTorvaTrajFile out(t.rt);
  out.NumAcros(1);
  out.WriteHeaderInfo();
  out.WriteRecord();
  EXPECT_EQ(t.box_texts(), (std::vector<std::string>{"Error # 52 Bad file name or number\rIn module WriteHeaderInfo",
                                                      " Error # 52 Bad file name or number\rIn module WriteRecord"}));
}

// --- write failures -------------------------------------------------------------

// A data file that meets a full disk: at its last flush (a small file, the
// fault that went unseen: CloseFile swallowed it), or at a write that fills
// the buffer. The member's own box tells it, the object remembers the file
// as cut, and RequireWritten stops the writer's pass.
struct DiskFullCase {
  const char* name;
  platform::WriteFault::At at;
  std::int64_t after;  // bytes the disk takes
  const char* box;
};

class WriterDiskFull : public ::testing::TestWithParam<DiskFullCase> {};

TEST_P(WriterDiskFull, TheMembersBoxTellsItAndTheFileIsKnownToBeCut) {
  const DiskFullCase& c = GetParam();
  TempFolder tmp;
  TestRuntime t;
  t.files.fail_writes({"SWEEP.VAR", c.after, c.at});
  clsInputTorvaTrajFile out(t.rt);
  out.OpenFile(tmp.file("SWEEP.VAR"), false);
  out.FileTitle("T");
  out.NumAcros(2);
  out.Acronym(1, "RANG");
  out.Acronym(2, "ANG");
  out.WriteHeaderInfo();
  for (int r = 0; r < 3 && !out.WriteFailed(); ++r) {
    out.value(1, 1000.0 * r);
    out.value(2, 0.5);
    out.WriteRecord();
  }
  out.CloseFile();
  // The box names the file that was cut.
  EXPECT_EQ(t.box_texts(), std::vector<std::string>{c.box + ("\r" + tmp.file("SWEEP.VAR"))});
  EXPECT_TRUE(out.WriteFailed());
  try {
    out.RequireWritten();
    ADD_FAILURE() << "no error";
  } catch (const platform::ReportedError& e) {
    EXPECT_EQ(e.number(), platform::err::kDiskFull);
  }
  EXPECT_EQ(t.files.open_count(), 0u);

  // The next file written starts afresh.
  t.files.stop_failing_writes();
  out.OpenFile(tmp.file("SWEEP.VAR"), false);
  out.WriteHeaderInfo();
  out.CloseFile();
  EXPECT_FALSE(out.WriteFailed());
  EXPECT_NO_THROW(out.RequireWritten());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriterDiskFull,
    ::testing::Values(
        DiskFullCase{"AtTheLastFlush", platform::WriteFault::At::Flush, 80, "Error # 61 Disk full\rIn module CloseFile"},
        DiskFullCase{"AtARecord", platform::WriteFault::At::Write, 80, " Error # 61 Disk full\rIn module WriteRecord"},
        DiskFullCase{"AtTheHeader", platform::WriteFault::At::Write, 10,
                     "Error # 61 Disk full\rIn module WriteHeaderInfo"}),
    [](const ::testing::TestParamInfo<DiskFullCase>& info) { return std::string(info.param.name); });

TEST(Writer, AFileThatCannotBeCreatedIsKnownToBeCut) {
  TempFolder tmp;
  TestRuntime t;
  clsInputTorvaTrajFile out(t.rt);
  out.OpenFile(tmp.file("no such folder/VESK.ASC"), false);
  EXPECT_EQ(t.box_texts(), std::vector<std::string>{" Error # 76 Path not found\rIn module OpenFile"});
  EXPECT_TRUE(out.WriteFailed());
}

// Guards "Error # 57 Device I/O error" for a file whose folder was renamed
// while it was written, its whole temporary left in the folder where it
// went: the box says the folder is gone and names it, the file is known to
// be cut, and no temporary stays.
TEST(Writer, AFolderRenamedWhileTheFileIsWrittenIsNamedAndLeavesNothing) {
  TempFolder tmp;
  TestRuntime t;
  const std::filesystem::path run = std::filesystem::path(tmp.folder()) / "run";
  const std::filesystem::path moved = std::filesystem::path(tmp.folder()) / "moved";
  std::filesystem::create_directory(run);
  clsInputTorvaTrajFile out(t.rt);
  out.OpenFile((run / "SWEEP.MEA").string(), false);
  out.FileTitle("T");
  out.NumAcros(1);
  out.Acronym(1, "RANG");
  out.WriteHeaderInfo();
  std::filesystem::rename(run, moved);
  out.CloseFile();
  EXPECT_EQ(t.box_texts(), std::vector<std::string>{"Error # 76 Path not found\rIn module CloseFile\rCannot write "
                                                    "SWEEP.MEA in the folder " + run.string() +
                                                    ": the folder was renamed or removed while the file was written"});
  EXPECT_TRUE(out.WriteFailed());
  EXPECT_TRUE(std::filesystem::is_empty(moved));
}

// Reading never marks a file as cut, and a file written whole is not.
TEST(Writer, ReadingAndAWholeFileAreNoWriteFailure) {
  TempFolder tmp;
  TestRuntime t;
  write_file(t.rt, tmp.file("layout.asc"), kLayout);
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(tmp.file("layout.asc"), true);
  file.CloseFile();
  EXPECT_FALSE(file.WriteFailed());
  EXPECT_TRUE(t.box_texts().empty());
}

}  // namespace
}  // namespace datafiles_test
