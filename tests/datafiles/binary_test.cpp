// Reading the binary form: the same numbers as the ASCII form of the same
// data, whole records only, stat-file trailers.
#include <gtest/gtest.h>

#include <tuple>

#include "data_test_support.h"
#include "datafiles/little_endian.h"
#include "datafiles/torva_traj_file.h"
#include "tools/examplegen/data_file_output.h"
#include "tools/examplegen/impact_model.h"

namespace datafiles_test {
namespace {

using datafiles::clsInputTorvaTrajFile;

examplegen::DataSet small_impacts() {
  examplegen::AimGrid grid;
  grid.ranges_ft = {1000, 2000};
  grid.angles_deg = {0, 45};
  grid.trajectories = 3;
  return examplegen::monte_carlo_impacts(grid, 7);
}

// The binary form by hand: title, counts, acronyms, then per record the
// singles and, for a stat file, the run and group numbers.
// The acronyms are followed by a blank each, or by `text_end` after the last.
std::string binary_bytes(const std::string& title, const std::vector<std::string>& acronyms,
                         const std::vector<std::vector<double>>& records, const std::vector<std::pair<int, int>>& trailers = {},
                         const std::string& text_end = " ") {
  auto int32 = [](std::int32_t v) {
    unsigned char b[4];
    datafiles::write_le_int32(v, b);
    return std::string(reinterpret_cast<char*>(b), 4);
  };
  std::string bytes = title;
  bytes.resize(100, ' ');
  bytes += int32(0) + int32(0) + int32(static_cast<std::int32_t>(acronyms.size()));
  for (std::size_t i = 0; i < acronyms.size(); ++i) bytes += acronyms[i] + (i + 1 < acronyms.size() ? " " : text_end);
  for (std::size_t r = 0; r < records.size(); ++r) {
    for (double v : records[r]) {
      unsigned char b[4];
      datafiles::write_le_float(static_cast<float>(v), b);
      bytes.append(reinterpret_cast<char*>(b), 4);
    }
    if (r < trailers.size()) bytes += int32(trailers[r].first) + int32(trailers[r].second);
  }
  return bytes;
}

TEST(BinaryForm, SameRecordsMinimaAndMaximaAsTheAsciiForm) {
  TempFolder tmp;
  TestRuntime t;
  const examplegen::DataSet set = small_impacts();
  examplegen::write_ascii_data_file(t.rt, tmp.file("impact.asc"), set);
  examplegen::write_binary_data_file(t.files, tmp.file("impact.bin"), set);
  clsInputTorvaTrajFile ascii(t.rt), binary(t.rt);
  ascii.OpenFile(tmp.file("impact.asc"), true);
  binary.OpenFile(tmp.file("impact.bin"), true);
  ASSERT_FALSE(ascii.IsBinary());
  ASSERT_TRUE(binary.IsBinary());

  const int n = ascii.NumAcros();
  ASSERT_EQ(binary.NumAcros(), n);
  for (int i = 1; i <= n; ++i) {
    EXPECT_EQ(binary.Acronym(i), ascii.Acronym(i));
    EXPECT_EQ(binary.MinVal(i), ascii.MinVal(i)) << ascii.Acronym(i);
    EXPECT_EQ(binary.MaxVal(i), ascii.MaxVal(i)) << ascii.Acronym(i);
  }
  EXPECT_EQ(binary.NumEntries(), ascii.NumEntries());
  EXPECT_EQ(binary.NumEntries(), static_cast<int>(set.records.size()) - 1);

  // ReadNextRecord on one, ReadDataRecord on the other: the same numbers.
  std::size_t records = 0;
  std::vector<double> v(static_cast<std::size_t>(n) + 1);
  while (!ascii.atEnd()) {
    ASSERT_FALSE(binary.atEnd());
    ascii.ReadNextRecord();
    binary.ReadDataRecord(v);
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(v[static_cast<std::size_t>(i)], ascii.value(i));
      EXPECT_EQ(binary.value(i), ascii.value(i));
    }
    ++records;
  }
  EXPECT_TRUE(binary.atEnd());
  EXPECT_EQ(records, set.records.size());
  EXPECT_TRUE(t.box_texts().empty());
}

TEST(BinaryForm, TitleIsKeptWholeAndAShortTailIsNoRecord) {
  OpenedFile f(binary_bytes("Title", {"A", "B"}, {{1.5, -2}, {3, 4}}) + std::string("\x01\x02\x03\x04\x05", 5));
  clsInputTorvaTrajFile& file = f.file;
  EXPECT_EQ(file.FileTitle(), "Title" + std::string(95, ' '));
  EXPECT_EQ(file.NumEntries(), 1);
  EXPECT_EQ(file.MinVal(2), -2.0);
  int records = 0;
  while (!file.atEnd()) {
    file.ReadNextRecord();
    ++records;
  }
  EXPECT_EQ(records, 2);
  EXPECT_EQ(file.value(1), 3.0);
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{cut_tail_warning(f.path, 5, 8, 2)});
}

// Guards the box "Input past end of file" of a ReadNextRecord at the end of
// a binary file (window 1's Continue reads a second record, also of a file
// of one): with nothing left that makes a record, at the end itself or
// before a short tail, it reads nothing, shows no box and keeps the values
// it last held, as at the end of an ASCII file. ReadDataRecord reads on
// and fails there with its box.
TEST(BinaryForm, ReadingOnAtTheEndKeepsTheLastValuesWithoutABox) {
  for (const std::string& tail : {std::string(), std::string("\x01\x02\x03\x04\x05", 5)}) {
    SCOPED_TRACE("a tail of " + std::to_string(tail.size()) + " bytes");
    for (const std::vector<std::vector<double>>& records :
         {std::vector<std::vector<double>>{{1.5, -2}}, std::vector<std::vector<double>>{{7, 8}, {1.5, -2}}}) {
      OpenedFile f(binary_bytes("End", {"A", "B"}, records) + tail);
      f.t.ui.clear();  // the short tail's warning
      for (std::size_t r = 0; r < records.size(); ++r) f.file.ReadNextRecord();
      ASSERT_TRUE(f.file.atEnd());
      const std::int64_t end = f.file.GetFilePosition();
      f.file.ReadNextRecord();
      f.file.ReadNextRecord();
      EXPECT_EQ(f.record(2), (std::vector<double>{1.5, -2}));
      EXPECT_TRUE(f.file.atEnd());
      EXPECT_TRUE(f.t.box_texts().empty()) << f.t.box_texts()[0];
      EXPECT_EQ(f.file.RecordFault().number, 0);
      EXPECT_GE(f.file.GetFilePosition(), end);

      std::vector<double> v(3, 0.0);
      f.file.ReadDataRecord(v);
      EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{"Error # 62 Input past end of file\rIn module ReadDataRecord"});
    }
  }
}

TEST(BinaryForm, StatFileTrailersCountRecordsPerRun) {
  OpenedFile f(binary_bytes("Stat", {"A"}, {{1}, {2}, {3}, {4}, {5}, {6}},
                            {{9, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 7}}),
               true);
  EXPECT_EQ(f.file.NumStages(), 3);
  EXPECT_EQ(f.file.NumEntries(), 5);
  EXPECT_EQ(f.file.Run(), 2);
  EXPECT_EQ(f.file.Group(), 7);
  EXPECT_TRUE(f.t.box_texts().empty());
}

// A value whose bytes begin like blanks or line ends is no separator: the
// first record starts right after the acronym text, whatever its bytes. A
// run stopped mid-write leaves a last record cut short: the records still
// begin where the acronym text ends, and the tail is no record, as at the
// end of any binary file. (Each single below is given by its little-endian
// bytes; binary_records_start_test.cpp has every end of the acronym text.)
struct FirstValueCase {
  const char* name;
  std::string text_end;  // what closes the acronym text
  unsigned char first[4];
  bool stat_file;
};

void PrintTo(const FirstValueCase& c, std::ostream* os) { *os << c.name; }

// With a tail of 0, 1, 2 or all but one byte (-1) of a record, the start of
// a fourth record like the first.
class FirstValueBytes : public ::testing::TestWithParam<std::tuple<FirstValueCase, int>> {};

float single_of(const unsigned char* bytes) { return datafiles::read_le_float(bytes); }

TEST_P(FirstValueBytes, AreReadAsTheFirstValueWhateverTheTail) {
  const auto& [c, tail_param] = GetParam();
  const double first = single_of(c.first);
  const std::vector<std::vector<double>> records = {{first, 2.5, -3}, {4, 5, 6}, {first, 8, 9}};
  const std::vector<std::pair<int, int>> trailers =
      c.stat_file ? std::vector<std::pair<int, int>>{{1, 1}, {1, 1}, {2, 1}} : std::vector<std::pair<int, int>>{};
  const std::size_t record_bytes = 12 + (c.stat_file ? 8 : 0);
  const std::size_t tail = tail_param < 0 ? record_bytes - 1 : static_cast<std::size_t>(tail_param);
  const std::string whole = binary_bytes("T", {"RANG", "ANG", "TIME"}, records, trailers, c.text_end);
  OpenedFile f(whole + whole.substr(whole.size() - 3 * record_bytes, tail), c.stat_file);
  ASSERT_EQ(f.file.NumAcros(), 3);
  EXPECT_EQ(f.file.Acronym(3), "TIME");
  EXPECT_EQ(f.file.NumEntries(), 2);
  EXPECT_EQ(f.file.MinVal(2), 2.5);
  EXPECT_EQ(f.file.MaxVal(3), 9.0);
  for (std::size_t r = 0; r < records.size(); ++r) {
    ASSERT_FALSE(f.file.atEnd());
    std::vector<double> v(4, 0.0);
    if (r == 1) {
      f.file.ReadNextRecord();
      v = {0, f.file.value(1), f.file.value(2), f.file.value(3)};
    } else {
      f.file.ReadDataRecord(v);
    }
    EXPECT_EQ(std::vector<double>(v.begin() + 1, v.end()), records[r]);
  }
  EXPECT_TRUE(f.file.atEnd());
  const std::vector<std::string> warned = {cut_tail_warning(f.path, tail, record_bytes, records.size())};
  EXPECT_EQ(f.t.box_texts(), tail == 0 ? std::vector<std::string>{} : warned);
}

std::string first_value_case_name(const ::testing::TestParamInfo<std::tuple<FirstValueCase, int>>& info) {
  const int tail = std::get<1>(info.param);
  return std::string(std::get<0>(info.param).name) + "Tail" + (tail < 0 ? std::string("AllButOne") : std::to_string(tail));
}

// 20 0A 7A 44 is the single 1000.66...: a blank and a line feed.
INSTANTIATE_TEST_SUITE_P(
    ClosedByALineEnd, FirstValueBytes,
    ::testing::Combine(
        ::testing::Values(FirstValueCase{"BlankLineFeedAfterCrLf", "\r\n", {0x20, 0x0A, 0x7A, 0x44}, false},
                          FirstValueCase{"CrLfAfterCrLf", "\r\n", {0x0D, 0x0A, 0x7A, 0x44}, false},
                          FirstValueCase{"LineFeedsAfterCrLf", "\r\n", {0x0A, 0x0A, 0x0A, 0x44}, false},
                          FirstValueCase{"BlanksAfterCrLf", "\r\n", {0x20, 0x20, 0x20, 0x42}, false},
                          FirstValueCase{"BlankLineFeedAfterBlanksAndCrLf", "   \r\n", {0x20, 0x0A, 0x7A, 0x44}, false},
                          FirstValueCase{"TabAfterLineFeed", "\n", {0x09, 0x20, 0x20, 0x42}, false},
                          FirstValueCase{"LineFeedAfterLineFeed", "\n", {0x0A, 0x0A, 0x7A, 0x44}, false},
                          FirstValueCase{"BlankLineFeedInAStatFile", "\r\n", {0x20, 0x0A, 0x7A, 0x44}, true},
                          FirstValueCase{"OrdinaryValue", "\r\n", {0x00, 0x00, 0x7A, 0x44}, false}),
        ::testing::Values(0, 1, 2, -1)),
    first_value_case_name);

// A lone CR before a first value that begins with 0A (a line feed): the
// CR alone leaves whole records, CR LF would read every value a byte off.
INSTANTIATE_TEST_SUITE_P(
    ClosedByALoneCr, FirstValueBytes,
    ::testing::Combine(
        ::testing::Values(FirstValueCase{"LineFeedsAfterLoneCr", "\r", {0x0A, 0x0A, 0x7A, 0x44}, false},
                          FirstValueCase{"LineFeedBlankAfterLoneCr", "\r", {0x0A, 0x20, 0x7A, 0x44}, false},
                          FirstValueCase{"LineFeedCrLfAfterLoneCr", "\r", {0x0A, 0x0D, 0x0A, 0x44}, false},
                          FirstValueCase{"LineFeedAfterLoneCr", "\r", {0x0A, 0x00, 0x7A, 0x44}, false},
                          FirstValueCase{"LineFeedsAfterBlanksAndLoneCr", "   \r", {0x0A, 0x0A, 0x7A, 0x44}, false},
                          FirstValueCase{"LineFeedsAfterLoneCrInAStatFile", "\r", {0x0A, 0x0A, 0x7A, 0x44}, true}),
        ::testing::Values(0)),
    first_value_case_name);

// An acronym text closed by one blank or tab before a first value that
// begins with a blank or tab.
INSTANTIATE_TEST_SUITE_P(
    ClosedByOneBlank, FirstValueBytes,
    ::testing::Combine(::testing::Values(FirstValueCase{"BlankLineFeedAfterOneBlank", " ", {0x20, 0x0A, 0x7A, 0x44}, false},
                                         FirstValueCase{"TabAfterTab", "\t", {0x09, 0x20, 0x20, 0x42}, false}),
                       ::testing::Values(0)),
    first_value_case_name);

// Impacts as a simulation writes them, the acronyms closed by a lone CR
// before a first value whose first byte is 0A, or by CR LF before a tail of
// all but one byte of a record (a run stopped mid-write): in both, only
// one of the two ends leaves whole records, and every record reads as
// written.
class GeneratedHeaderEnd : public ::testing::TestWithParam<bool> {};

TEST_P(GeneratedHeaderEnd, EveryRecordReadsAsWritten) {
  const bool lone_cr = GetParam();
  TempFolder tmp;
  TestRuntime t;
  examplegen::AimGrid grid;
  grid.ranges_ft = {1000, 2000, 3000};
  grid.angles_deg = {0, 15, 30};
  grid.trajectories = 20;
  const examplegen::DataSet set = examplegen::monte_carlo_impacts(grid, 5);
  const auto n = static_cast<int>(set.acronyms.size());
  examplegen::write_binary_data_file(t.files, tmp.file("written.bin"), set);
  std::string written = read_bytes(tmp.file("written.bin"));
  const std::size_t line_end = written.find("\r\n", 112);
  ASSERT_NE(line_end, std::string::npos);
  written[line_end + 2] = '\x0A';  // the first value (RANG 1000) begins with a line feed
  write_bytes(tmp.file("written.bin"), written);
  std::string changed = written;
  if (lone_cr) {
    changed.erase(line_end + 1, 1);
  } else {
    changed += written.substr(line_end + 2, static_cast<std::size_t>(n) * 4 - 1);
  }
  write_bytes(tmp.file("changed.bin"), changed);

  clsInputTorvaTrajFile as_written(t.rt), as_changed(t.rt);
  as_written.OpenFile(tmp.file("written.bin"), true);
  as_changed.OpenFile(tmp.file("changed.bin"), true);
  ASSERT_EQ(as_changed.NumAcros(), n);
  ASSERT_EQ(as_changed.NumEntries(), as_written.NumEntries());
  std::vector<double> expected(static_cast<std::size_t>(n) + 1), got(expected.size());
  for (int r = 0; !as_written.atEnd(); ++r) {
    ASSERT_FALSE(as_changed.atEnd()) << "record " << r + 1;
    as_written.ReadDataRecord(expected);
    as_changed.ReadDataRecord(got);
    ASSERT_EQ(got, expected) << "record " << r + 1;
  }
  EXPECT_TRUE(as_changed.atEnd());
  const std::vector<std::string> warned = {cut_tail_warning(
      tmp.file("changed.bin"), static_cast<std::size_t>(n) * 4 - 1, static_cast<std::size_t>(n) * 4, set.records.size())};
  EXPECT_EQ(t.box_texts(), lone_cr ? std::vector<std::string>{} : warned);
}

INSTANTIATE_TEST_SUITE_P(Ends, GeneratedHeaderEnd, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LoneCr" : "CrLfAndATail"; });

TEST(BinaryForm, FileShorterThanItsHeaderIsReported) {
  OpenedFile f("Too short");
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{" Error # 62 Input past end of file\rIn module ReadHeader"});
  EXPECT_EQ(f.file.NumAcros(), 0);
}

}  // namespace
}  // namespace datafiles_test
