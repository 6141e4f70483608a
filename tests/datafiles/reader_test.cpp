// Reading the ASCII form: header, records, the open-time pass, end of file,
// bad items, and the properties' ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "data_test_support.h"
#include "datafiles/torva_traj_file.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "tests/platform/change_while_read.h"
#include "tests/support/unreadable_files.h"

namespace datafiles_test {
namespace {

using datafiles::clsInputTorvaTrajFile;

using AsciiFile = OpenedFile;

// --- header -------------------------------------------------------------------

struct HeaderCase {
  const char* name;
  std::string bytes;
  std::string title;
  std::vector<std::string> acronyms;
  int time_acro;
};

class HeaderReading : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderReading, TitleAcronymsAndTimeIndex) {
  AsciiFile f(GetParam().bytes);
  EXPECT_EQ(f.file.FileTitle(), GetParam().title);
  ASSERT_EQ(f.file.NumAcros(), static_cast<int>(GetParam().acronyms.size()));
  for (int i = 1; i <= f.file.NumAcros(); ++i) EXPECT_EQ(f.file.Acronym(i), GetParam().acronyms[i - 1]);
  EXPECT_EQ(f.file.TimeAcro(), GetParam().time_acro);
  EXPECT_TRUE(f.t.box_texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderReading,
    ::testing::Values(
        HeaderCase{"EmptyTitle", "1\r\n 0   0   2 \r\nA B\r\n1 2\r\n", "", {"A", "B"}, 0},
        HeaderCase{"TitleKeepsItsBlanks", "1  Two  words \r\n 0   0   1 \r\nA\r\n1\r\n", "  Two  words ", {"A"}, 0},
        HeaderCase{"CountsSeparatedByCommas", "1T\r\n0,0,2\r\nA B\r\n1 2\r\n", "T", {"A", "B"}, 0},
        HeaderCase{"AcronymsInAnyLayout", "1T\r\n 0   0   3 \r\nR,1\r\n\r\n  (X)\tTime\r\n1 2 3\r\n", "T",
                   {"R,1", "(X)", "Time"}, 3},
        HeaderCase{"LaterTimeWins", "1T\r\n 0 0 3\r\nTIME X time\r\n1 2 3\r\n", "T", {"TIME", "X", "time"}, 3},
        HeaderCase{"NoRecordsKeepsLastAcronymWhole", "1T\r\n 0 0 2\r\nA LAST", "T", {"A", "LAST"}, 0}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(HeaderReading, FileEndingBeforeAllAcronymsShowsOneBox) {
  AsciiFile f("1T\r\n 0 0 4\r\nA B\r\n");
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{"Error # 62 Input past end of file\rIn module GetNextAcronym"});
  EXPECT_EQ(f.file.NumAcros(), 4);
  EXPECT_EQ(f.file.Acronym(2), "B");
  EXPECT_EQ(f.file.Acronym(3), "");
}

struct CountCase {
  const char* name;
  const char* count;
  std::string box;
};

class CountRefusal : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountRefusal, CountOutsideRangeLeavesNoVariables) {
  AsciiFile f(std::string("1T\r\n 0 0 ") + GetParam().count + "\r\nA B\r\n1 2\r\n");
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{GetParam().box});
  EXPECT_EQ(f.file.NumAcros(), 0);
  EXPECT_EQ(f.file.Acronym(1), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CountRefusal,
                         ::testing::Values(CountCase{"Above32767", "40000",
                                                     " Error # 6 Overflow\rIn module ReadHeader\r"
                                                     "The file claims 40000 variables; at most 32767 can be read."},
                                           CountCase{"OneAboveTheLimit", "32768",
                                                     " Error # 6 Overflow\rIn module ReadHeader\r"
                                                     "The file claims 32768 variables; at most 32767 can be read."},
                                           CountCase{"Negative", "-1",
                                                     " Error # 9 Subscript out of range\rIn module ReadHeader"},
                                           CountCase{"NotANumber", "N", " Error # 13 Type mismatch\rIn module ReadHeader"}),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST(HeaderReading, FileWithoutTimeAfterOneWithTimeHasNoTimeIndex) {
  AsciiFile f("1T\r\n 0 0 1\r\nTIME\r\n1\r\n");
  EXPECT_EQ(f.file.TimeAcro(), 1);
  write_bytes(f.tmp.file("b.asc"), "1T\r\n 0 0 1\r\nX\r\n1\r\n");
  f.file.OpenFile(f.tmp.file("b.asc"), true);
  EXPECT_EQ(f.file.TimeAcro(), 0);
}

// --- records --------------------------------------------------------------------

TEST(Records, ValuesSpreadOverLinesAndCommasReadAsTheLayoutDoes) {
  AsciiFile f("1T\r\n 0 0 3\r\nA B C\r\n1.5,2\r\n  -3\r\n4 5 6\r\n");
  f.file.ReadNextRecord();
  EXPECT_EQ(f.record(3), (std::vector<double>{1.5, 2, -3}));
  f.file.ReadNextRecord();
  EXPECT_EQ(f.record(3), (std::vector<double>{4, 5, 6}));
  EXPECT_TRUE(f.file.atEnd());
}

TEST(Records, ValuesAreRoundedToSinglePrecision) {
  AsciiFile f("1T\r\n 0 0 1\r\nA\r\n0.1000000\r\n");
  f.file.ReadNextRecord();
  EXPECT_EQ(f.file.value(1), static_cast<double>(0.1f));
  EXPECT_NE(f.file.value(1), 0.1);
}

TEST(Records, AtTheEndReadNextRecordChangesNothingAndReadDataRecordFails) {
  AsciiFile f("1T\r\n 0 0 2\r\nA B\r\n1 2\r\n\r\n   \r\n");
  f.file.ReadNextRecord();
  EXPECT_TRUE(f.file.atEnd());  // blank lines after the last record are no record
  f.file.ReadNextRecord();
  EXPECT_EQ(f.record(2), (std::vector<double>{1, 2}));
  EXPECT_TRUE(f.t.box_texts().empty());
  std::vector<double> v(3, -7.0);
  f.file.ReadDataRecord(v);
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{"Error # 62 Input past end of file\rIn module ReadDataRecord"});
  EXPECT_EQ(v, std::vector<double>(3, -7.0));
}

// The same records in every layout the reader must take as the writer's:
// records two a line, one value a line, values split across lines at odd
// places, commas as separators. Each reads the same values, with the same
// minimum, maximum and record count, and no box.
struct LayoutCase {
  const char* name;
  // The separator after item `k` (0-based over the whole file) of a record
  // of `n` items; the last item of the file is followed by a line end.
  std::string (*separator)(int k, int n);
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Negative values, a value 16 characters wide (the writer wraps the line
// after it), values that only a single holds, records of more than five.
const std::vector<std::vector<double>> kLayoutRecords = {
    {1000, 0, 1.5, -2, 0.1, -1234567.25, 7},
    {1000, 0, 12345678.5, 4, 5, 6, 2.71828183},
    {1025.5, -30, 0, -0.5, 3, 123456789, -7.25},
    {1025.5, -30, 8, 9, 10, 11, 12}};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ReadsAsTheWritersLayout) {
  constexpr int kVariables = 7;
  TempFolder tmp;
  TestRuntime t;
  const std::string written = tmp.file("written.asc");
  {
    clsInputTorvaTrajFile out(t.rt);
    out.OpenFile(written, false);
    out.FileTitle("T");
    out.NumAcros(kVariables);
    for (int i = 1; i <= kVariables; ++i) out.Acronym(i, std::string(1, static_cast<char>('A' + i - 1)));
    out.WriteHeaderInfo();
    for (const auto& record : kLayoutRecords) {
      for (int i = 1; i <= kVariables; ++i) out.value(i, record[static_cast<std::size_t>(i - 1)]);
      out.WriteRecord();
    }
    out.CloseFile();
  }
  // The items as the writer spelt them, laid out by the case.
  const std::string bytes = read_bytes(written);
  const std::size_t records_begin = bytes.find("G") + 1;
  std::string text = bytes.substr(0, records_begin) + "\r\n";
  std::istringstream items(bytes.substr(records_begin));
  std::string item;
  for (int k = 0; items >> item; ++k) {
    text += item;
    text += k + 1 == kVariables * static_cast<int>(kLayoutRecords.size()) ? "\r\n" : GetParam().separator(k, kVariables);
  }
  const std::string laid_out = tmp.file("laid_out.asc");
  write_bytes(laid_out, text);

  clsInputTorvaTrajFile as_written(t.rt), as_laid_out(t.rt);
  as_written.OpenFile(written, true);
  as_laid_out.OpenFile(laid_out, true);
  EXPECT_EQ(as_laid_out.NumEntries(), as_written.NumEntries());
  for (int i = 1; i <= kVariables; ++i) {
    EXPECT_EQ(as_laid_out.MinVal(i), as_written.MinVal(i)) << "min " << i;
    EXPECT_EQ(as_laid_out.MaxVal(i), as_written.MaxVal(i)) << "max " << i;
  }
  std::vector<double> values(kVariables + 1);
  for (std::size_t r = 0; r < kLayoutRecords.size(); ++r) {
    ASSERT_FALSE(as_laid_out.atEnd()) << "record " << r + 1;
    as_written.ReadNextRecord();
    as_laid_out.ReadDataRecord(values);
    for (int i = 1; i <= kVariables; ++i) {
      EXPECT_EQ(as_written.value(i), single(kLayoutRecords[r][static_cast<std::size_t>(i - 1)]));
      EXPECT_EQ(values[static_cast<std::size_t>(i)], as_written.value(i)) << "record " << r + 1 << " value " << i;
    }
  }
  EXPECT_TRUE(as_laid_out.atEnd());
  EXPECT_TRUE(t.box_texts().empty());
  EXPECT_EQ(as_laid_out.RecordFault().number, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Layout,
    ::testing::Values(
        LayoutCase{"FiveValuesALine", [](int k, int n) -> std::string {
                     return k % n == n - 1 || k % n == 4 ? "\r\n" : "      ";
                   }},
        LayoutCase{"TwoRecordsALine", [](int k, int n) -> std::string { return k % (2 * n) == 2 * n - 1 ? "\r\n" : " "; }},
        LayoutCase{"OneValueALine", [](int, int) -> std::string { return "\r\n"; }},
        LayoutCase{"AllOnOneLine", [](int, int) -> std::string { return "\t"; }},
        LayoutCase{"SplitAtOddPlaces", [](int k, int) -> std::string {
                     const char* const seps[] = {" ", "\r\n", "  \t ", "\n", " \r\n\r\n  ", "\r", "   "};
                     return seps[(k * 5 + k / 3) % 7];
                   }},
        LayoutCase{"CommasAsSeparators", [](int k, int n) -> std::string { return k % n == n - 1 ? "\r\n" : ","; }},
        LayoutCase{"CommasAcrossRecords", [](int k, int) -> std::string { return k % 10 == 9 ? ",\n" : ","; }},
        LayoutCase{"CommasBetweenBlanks", [](int k, int) -> std::string { return k % 4 == 3 ? " ,\r\n" : " , "; }}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Items, not lines, make a record: an item too many or too few moves the
// later values, as the format's fused values do, and leaves the last
// record cut by the end of the file, which is refused: an item lost
// earlier cannot be told from a file cut at its end.
TEST(Records, AnItemTooManyMovesTheLaterValuesAndTheLastRecordIsRefused) {
  AsciiFile f("1T\r\n 0 0 3\r\nA B C\r\n1 2 3\r\n4 5 6 9\r\n7 8 9\r\n10 11 12\r\n");
  const std::string box = " Error # 62 Input past end of file: the file ends inside record 5 of " + f.path +
                          ", after 1 of its 3 values, at variable B (column 2)\rIn module ReadNextRecord";
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{box});
  EXPECT_EQ(f.file.RecordFault().number, 62);
  EXPECT_EQ(f.file.NumEntries(), 3);
  EXPECT_EQ(f.file.MaxVal(1), 9.0);  // not the cut record's 12
  for (const std::vector<double>& expected : {std::vector<double>{1, 2, 3}, {4, 5, 6}, {9, 7, 8}, {9, 10, 11}}) {
    ASSERT_FALSE(f.file.atEnd());
    f.file.ReadNextRecord();
    EXPECT_EQ(f.record(3), expected);
  }
  ASSERT_FALSE(f.file.atEnd());
  f.file.ReadNextRecord();
  EXPECT_TRUE(f.file.atEnd());
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{box});  // told once
}

// One bad item in a file of four records of three values (1 2 3, 4 5 6,
// 7 8 9, 10 11 12): it never moves a later value. The reader's box names
// the item, the record and the file; the open-time pass leaves the refused
// record out of the minimum and maximum, and goes on to the end.
struct BadItemCase {
  const char* name;
  std::string item;       // stands in for one value
  int record, column;     // where (1-based)
  std::string box;        // the box's text after " Error # ", {record} standing for "record N of FILE"
};

void PrintTo(const BadItemCase& c, std::ostream* os) { *os << c.name; }

class BadItem : public ::testing::TestWithParam<BadItemCase> {};

TEST_P(BadItem, NamesFileRecordAndItemAndMovesNoLaterValue) {
  const BadItemCase& c = GetParam();
  std::vector<std::vector<std::string>> records = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"10", "11", "12"}};
  records[static_cast<std::size_t>(c.record - 1)][static_cast<std::size_t>(c.column - 1)] = c.item;
  std::string text = "1T\r\n 0 0 3\r\nA B C\r\n";
  for (const auto& r : records) text += r[0] + "  " + r[1] + "\r\n" + r[2] + "\r\n";
  AsciiFile f(text);
  std::string expected = " Error # " + c.box;
  expected.replace(expected.find("{record}"), 8,
                   "record " + std::to_string(c.record) + " of " + f.path + ", variable " +
                       std::string(1, static_cast<char>('A' + c.column - 1)) + " (column " +
                       std::to_string(c.column) + ")");
  // The open-time pass: one box; the records it read whole make the minimum
  // and maximum.
  ASSERT_EQ(f.t.box_texts(), std::vector<std::string>{expected + "\rIn module ReadNextRecord"});
  EXPECT_EQ(f.file.RecordFault().number, std::stoi(c.box));
  EXPECT_EQ(f.file.RecordFault().description, expected.substr(expected.find(' ', 9) + 1));
  const int last_whole = c.record == 4 ? 3 : 4;
  EXPECT_EQ(f.file.MaxVal(3), 3.0 * last_whole);
  f.t.ui.clear();

  // Reading: the records before are whole, the bad one is refused without
  // a second box (the file is the same), and the ones after are read in step.
  for (int r = 1; r <= 4; ++r) {
    ASSERT_FALSE(f.file.atEnd()) << "record " << r;
    f.file.ReadNextRecord();
    if (r != c.record) {
      EXPECT_EQ(f.record(3), (std::vector<double>{3.0 * r - 2, 3.0 * r - 1, 3.0 * r})) << "record " << r;
    }
  }
  EXPECT_TRUE(f.file.atEnd());
  EXPECT_TRUE(f.t.box_texts().empty());
  EXPECT_EQ(f.file.RecordFault().number, std::stoi(c.box));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadItem,
    ::testing::Values(
        BadItemCase{"WordMidRecord", "abc", 2, 2, "13 Type mismatch: item \"abc\" in {record}"},
        BadItemCase{"NotANumber", "NaN", 3, 1, "13 Type mismatch: item \"NaN\" in {record}"},
        BadItemCase{"MinusInfinity", "-inf", 2, 3, "13 Type mismatch: item \"-inf\" in {record}"},
        BadItemCase{"BeyondADouble", "1e400", 2, 2, "6 Overflow: item \"1e400\" in {record}"},
        BadItemCase{"BeyondASingle", "1e39", 3, 2, "6 Overflow: item \"1e39\" in {record}"},
        BadItemCase{"QuotedWord", "\"x\"", 2, 2, "13 Type mismatch: item \"\"x\"\" in {record}"},
        BadItemCase{"InTheFirstRecord", "abc", 1, 1, "13 Type mismatch: item \"abc\" in {record}"},
        BadItemCase{"InTheLastRecord", "abc", 4, 3, "13 Type mismatch: item \"abc\" in {record}"},
        // A line without a blank: the box quotes the item's start and tells its length.
        BadItemCase{"AWordOfAMegabyte", std::string(1 << 20, 'x'), 3, 1,
                    "13 Type mismatch: item \"" + std::string(32, 'x') + "...\" (1048576 characters) in {record}"},
        // A comma between two items of a record whose values are separated
        // by blanks is a decimal comma.
        BadItemCase{"DecimalCommaMidRecord", "2,5", 2, 2, "13 Type mismatch: item \"2,5\" in {record}"},
        BadItemCase{"DecimalCommaLastInRecord", "2,5", 3, 3, "13 Type mismatch: item \"2,5\" in {record}"},
        BadItemCase{"DecimalCommaInTheFirstRecord", "2,5", 1, 1, "13 Type mismatch: item \"2,5\" in {record}"}),
    [](const ::testing::TestParamInfo<BadItemCase>& info) { return std::string(info.param.name); });

TEST(Records, ATrailingCommaOrBlanksBeforeALineEndSeparateAsOne) {
  AsciiFile f("1T\r\n 0 0 3\r\nA B C\r\n1,2,3,\r\n4 5\r\n6  \r\n7\t8 9\r\n");
  for (int r = 1; r <= 3; ++r) {
    ASSERT_FALSE(f.file.atEnd());
    f.file.ReadNextRecord();
    EXPECT_EQ(f.record(3), (std::vector<double>{3.0 * r - 2, 3.0 * r - 1, 3.0 * r}));
  }
  EXPECT_TRUE(f.file.atEnd());
  EXPECT_TRUE(f.t.box_texts().empty());
  EXPECT_EQ(f.file.RecordFault().number, 0);
}

TEST(Records, RewindKeepsWhatTheOpenTimePassFoundAndSetFilePositionResumesReading) {
  AsciiFile f("1T\r\n 0 0 2\r\nA B\r\n1 2\r\n3 x\r\n6 7\r\n");
  ASSERT_EQ(f.file.RecordFault().number, 13);
  f.file.Rewind();
  EXPECT_EQ(f.file.RecordFault().number, 13);
  const std::int64_t second = [&] {
    f.file.ReadNextRecord();
    return f.file.GetFilePosition();
  }();
  f.file.ReadNextRecord();
  f.file.ReadNextRecord();
  EXPECT_TRUE(f.file.atEnd());
  f.file.SetFilePosition(second);
  ASSERT_FALSE(f.file.atEnd());
  f.file.ReadNextRecord();
  EXPECT_EQ(f.record(2), (std::vector<double>{3, 7}));  // the bad value keeps the last record's
}

// Records refused past the first read block of a file: the box names its
// record by the number it has in the file, whether the records are read in
// order, again after Rewind, or from a position set in their midst. A box
// is told once for the file as it is, for the first refused record a
// reading meets, so the file is given a new modification time (another
// state of it) before each reading.
TEST(Records, RefusedRecordsAreNumberedAsTheyAreRead) {
  constexpr int kRecords = 40000, kFirstBad = 20001, kLaterBad = 30001;
  // A decimal comma or a word: one item, however the commas fall.
  for (const std::string& bad : {std::string("4 5,5 6"), std::string("7 x 9")}) {
    SCOPED_TRACE(bad);
    std::string text = "1T\r\n 0 0 3\r\nA B C\r\n";
    for (int r = 1; r <= kRecords; ++r) text += r == kFirstBad || r == kLaterBad ? bad + "\r\n" : "1 2 3\r\n";
    ASSERT_GT(text.size(), platform::File::kBlockBytes);
    AsciiFile f(text);
    const auto box = [&](int r) {
      return " Error # 13 Type mismatch: item \"" + std::string(bad == "7 x 9" ? "x" : "5,5") + "\" in record " +
             std::to_string(r) + " of " + f.path + ", variable B (column 2)\rIn module ReadNextRecord";
    };
    ASSERT_EQ(f.t.box_texts(), std::vector<std::string>{box(kFirstBad)});
    EXPECT_EQ(f.file.NumEntries(), kRecords - 3);
    int touches = 0;
    const auto touch_and_rewind = [&] {
      std::filesystem::last_write_time(f.path,
                                       std::filesystem::last_write_time(f.path) + std::chrono::seconds(++touches));
      f.file.Rewind();
      f.t.ui.clear();
    };
    for (int pass = 0; pass < 2; ++pass) {
      touch_and_rewind();
      std::int64_t middle = 0;
      for (int r = 1; r <= kRecords; ++r) {
        if (r == kLaterBad - 2) middle = f.file.GetFilePosition();
        f.file.ReadNextRecord();
      }
      EXPECT_TRUE(f.file.atEnd());
      EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{box(kFirstBad)});
      touch_and_rewind();
      f.file.SetFilePosition(middle);
      f.file.ReadNextRecord();
      f.file.ReadNextRecord();
      f.file.ReadNextRecord();
      EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{box(kLaterBad)});
    }
  }
}

// A file of many read blocks whose records take the reader's quick road
// (plain numbers and blanks) or its general one (commas, quotes, D
// exponents, many digits), with every kind of line end, read both ways:
// each value is the single nearest to the number its text spells.
TEST(Records, EverySpellingGivesTheSameValuesAcrossReadBlocks) {
  constexpr int kVariables = 7;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> spread(-2e5, 2e5);
  std::string text = "1T\r\n 0 0 7\r\nA B C D E F G\r\n";
  std::vector<std::vector<double>> expected;
  char buf[64];
  while (text.size() < 700000) {
    std::vector<double> record;
    const int road = static_cast<int>(random() % 8);  // 0..4 quick, 5..7 general
    const char* const line_end = road % 3 == 0 ? "\r\n" : (road % 3 == 1 ? "\n" : "\r");
    for (int i = 0; i < kVariables; ++i) {
      const double v = spread(random);
      std::snprintf(buf, sizeof buf, road < 4 ? "%.7f" : "%.12e", v);
      std::string item = buf;
      if (road == 5 && i == 2) item = "\"" + item + "\"";
      if (road == 6) std::replace(item.begin(), item.end(), 'e', 'D');
      if (road == 7 && i == 4) item = std::string(buf, 2) + "00000000000000000000" + (buf + 2);
      record.push_back(static_cast<float>(*platform::parse_number(item[0] == '"' ? item.substr(1, item.size() - 2) : item)));
      text += item;
      text += i + 1 == kVariables ? line_end : (road == 5 ? "," : (i == 3 ? line_end : "   "));
    }
    expected.push_back(record);
  }
  AsciiFile f(text);
  EXPECT_TRUE(f.t.box_texts().empty());
  EXPECT_EQ(f.file.NumEntries(), static_cast<int>(expected.size()) - 1);
  std::vector<double> v(kVariables + 1);
  for (std::size_t r = 0; r < expected.size(); ++r) {
    ASSERT_FALSE(f.file.atEnd()) << r;
    if (r % 2 == 0) {
      f.file.ReadNextRecord();
      ASSERT_EQ(f.record(kVariables), expected[r]) << "record " << r + 1;
    } else {
      f.file.ReadDataRecord(v);
      ASSERT_EQ(std::vector<double>(v.begin() + 1, v.end()), expected[r]) << "record " << r + 1;
    }
  }
  EXPECT_TRUE(f.file.atEnd());
  EXPECT_TRUE(f.t.box_texts().empty());
}

// Records wider than the file layer's read block: the value that straddles
// byte 262144 of a record is read whole and no later value moves. Three
// records; the last value of each straddles the edge, in a record of values
// separated by one blank and in the writer's own layout.
struct WideRecordCase {
  const char* name;
  int variables;
  double (*value)(std::size_t record, std::size_t index);  // exact in a single
  std::function<std::string(const std::vector<std::vector<double>>&, platform::Runtime, TempFolder&)> file;
};

void PrintTo(const WideRecordCase& c, std::ostream* os) { *os << c.name; }

class WideRecord : public ::testing::TestWithParam<WideRecordCase> {};

TEST_P(WideRecord, ReadsAcrossTheReadBlock) {
  const WideRecordCase& c = GetParam();
  const auto n = static_cast<std::size_t>(c.variables);
  std::vector<std::vector<double>> records(3, std::vector<double>(n));
  for (std::size_t r = 0; r < records.size(); ++r) {
    for (std::size_t i = 0; i < n; ++i) records[r][i] = c.value(r, i);
  }
  TempFolder tmp;
  TestRuntime t;
  const std::string path = c.file(records, t.rt, tmp);
  clsInputTorvaTrajFile f(t.rt);
  f.OpenFile(path, true);
  ASSERT_EQ(f.NumAcros(), c.variables);
  EXPECT_EQ(f.NumEntries(), 2);
  EXPECT_EQ(f.MinVal(c.variables), records[0].back());
  EXPECT_EQ(f.MaxVal(c.variables), records[2].back());
  std::vector<double> v(n + 1);
  for (std::size_t r = 0; r < records.size(); ++r) {
    ASSERT_FALSE(f.atEnd());
    if (r == 1) {
      f.ReadDataRecord(v);
      v.erase(v.begin());
    } else {
      f.ReadNextRecord();
      v.clear();
      for (int i = 1; i <= c.variables; ++i) v.push_back(f.value(i));
    }
    ASSERT_EQ(v, records[r]) << "record " << r + 1;
    v.resize(n + 1);
  }
  EXPECT_TRUE(f.atEnd());
  EXPECT_TRUE(t.box_texts().empty());
}

std::string acronym_text(std::size_t n) {
  std::string text;
  for (std::size_t i = 1; i <= n; ++i) text += "V" + std::to_string(i) + (i % 5 == 0 ? "\r\n" : " ");
  return text + "\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WideRecord,
    ::testing::Values(
        // Nine bytes a value: the last, the 29128th, begins at byte 262143
        // of its record.
        WideRecordCase{"OneBlankBetweenValues", 29128,
                       [](std::size_t r, std::size_t i) { return 10000000.0 + 8.0 * static_cast<double>(i + r); },
                       [](const std::vector<std::vector<double>>& records, platform::Runtime, TempFolder& tmp) {
                         std::string text = "1T\r\n 0 0 29128\r\n" + acronym_text(29128);
                         for (const std::vector<double>& record : records) {
                           for (std::size_t i = 0; i < record.size(); ++i) {
                             text += std::to_string(static_cast<int>(record[i])) + (i + 1 < record.size() ? " " : "\r\n");
                           }
                         }
                         write_bytes(tmp.file("wide.asc"), text);
                         return tmp.file("wide.asc");
                       }},
        // Values of 13 characters at columns 1, 17, 33, 49 and 65, and a
        // line end: 79 bytes a line. The last value, the 16592nd, is the
        // second of line 3319 and covers bytes 262138 to 262150 of its record.
        WideRecordCase{"TheWritersLayout", 16592,
                       [](std::size_t r, std::size_t i) { return 10000.5 + static_cast<double>(i + r); },
                       [](const std::vector<std::vector<double>>& records, platform::Runtime rt, TempFolder& tmp) {
                         const std::string path = tmp.file("written.asc");
                         clsInputTorvaTrajFile out(rt);
                         out.OpenFile(path, false);
                         out.NumAcros(16592);
                         for (int i = 1; i <= 16592; ++i) out.Acronym(i, "V" + std::to_string(i));
                         out.WriteHeaderInfo();
                         for (const std::vector<double>& record : records) {
                           for (std::size_t i = 0; i < record.size(); ++i) out.value(static_cast<int>(i + 1), record[i]);
                           out.WriteRecord();
                         }
                         out.CloseFile();
                         return path;
                       }}),
    [](const ::testing::TestParamInfo<WideRecordCase>& info) { return std::string(info.param.name); });

TEST(Records, ReadDataRecordCopiesFromIndexOneAndFailsOnAShortArray) {
  AsciiFile f("1T\r\n 0 0 3\r\nA B C\r\n1 2 3\r\n4 5 6\r\n");
  std::vector<double> v(4, -1.0);
  f.file.ReadDataRecord(v);
  EXPECT_EQ(v, (std::vector<double>{-1, 1, 2, 3}));
  std::vector<double> shorter(3, -1.0);
  f.file.ReadDataRecord(shorter);
  EXPECT_EQ(shorter, (std::vector<double>{-1, 4, 5}));
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{"Error # 9 Subscript out of range\rIn module ReadDataRecord"});
}

// --- the open-time pass -----------------------------------------------------------

struct PassCase {
  const char* name;
  std::string bytes;
  std::vector<double> min, max;
  int entries;
};

class OpenTimePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(OpenTimePass, MinimaMaximaAndRecordCount) {
  AsciiFile f(GetParam().bytes);
  const int n = f.file.NumAcros();
  for (int i = 1; i <= n; ++i) {
    EXPECT_EQ(f.file.MinVal(i), GetParam().min[i - 1]) << "min " << i;
    EXPECT_EQ(f.file.MaxVal(i), GetParam().max[i - 1]) << "max " << i;
  }
  EXPECT_EQ(f.file.NumEntries(), GetParam().entries);
  EXPECT_TRUE(f.t.box_texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenTimePass,
    ::testing::Values(
        PassCase{"NoRecords", "1T\r\n 0 0 2\r\nA B\r\n", {0, 0}, {0, 0}, 0},
        PassCase{"OneRecord", "1T\r\n 0 0 2\r\nA B\r\n-3 7\r\n", {-3, 7}, {-3, 7}, 0},
        // TIME of -1 after the first record never becomes the minimum; -1 elsewhere does.
        PassCase{"TimeMinusOneIsNoMinimum", "1T\r\n 0 0 2\r\nTIME X\r\n5 3\r\n-1 -1\r\n2 4\r\n", {2, -1}, {5, 4}, 2},
        PassCase{"TimeMinusOneInTheFirstRecordStays", "1T\r\n 0 0 1\r\nTIME\r\n-1\r\n3\r\n", {-1}, {3}, 1}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST(OpenTimePass, LeavesTheFileAtItsFirstRecordWithTheLastRecordCurrent) {
  AsciiFile f("1T\r\n 0 0 2\r\nA B\r\n1 2\r\n3 4\r\n");
  EXPECT_EQ(f.record(2), (std::vector<double>{3, 4}));
  f.file.ReadNextRecord();
  EXPECT_EQ(f.record(2), (std::vector<double>{1, 2}));
}

TEST(OpenTimePass, StatFileCountsRecordsPerRunWithoutALimitOnRunNumbers) {
  // Run numbers of the records: 9 (first, not counted), 1, 1, 5000, 5000, 5000, 0.
  AsciiFile f("1T\r\n 0 0 1\r\nA\r\n1 9 1\r\n2 1 1\r\n3 1 1\r\n4 5000 2\r\n5 5000 2\r\n6 5000 2\r\n7 0 2\r\n", true);
  EXPECT_EQ(f.file.NumStages(), 3);
  EXPECT_EQ(f.file.NumEntries(), 6);
  EXPECT_EQ(f.file.MaxVal(1), 7.0);
  f.file.ReadNextRecord();
  EXPECT_EQ(f.file.Run(), 9);
  EXPECT_EQ(f.file.Group(), 1);
  EXPECT_TRUE(f.t.box_texts().empty());
}

// Opening again a file unchanged since long before the pass read it gives
// what the pass found without reading it, and shows no box again: its
// refused record was told; a file changed since, its modification time put
// back or not, or changed just before the pass, is read again.
TEST(OpenTimePass, OpeningAnUnchangedFileAgainGivesWhatThePassFound) {
  namespace fs = std::filesystem;
  AsciiFile f("1T\r\n 0 0 2\r\nA B\r\n1 2\r\n3 x\r\n5 6\r\n");
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(f.path, an_hour_ago);
  f.t.ui.clear();
  f.file.OpenFile(f.path, true);
  ASSERT_EQ(f.t.box_texts().size(), 1u);
  const std::string box = f.t.box_texts()[0];
  const auto found = [&] {
    return std::vector<double>{f.file.MinVal(1), f.file.MaxVal(2), f.file.value(1), f.file.value(2),
                               static_cast<double>(f.file.NumEntries()), static_cast<double>(f.file.RecordFault().number)};
  };
  const std::vector<double> first = found();
  EXPECT_EQ(first, (std::vector<double>{1, 6, 5, 6, 1, 13}));

  // The same bytes under another pass: the same answers, no box again.
  for (int again = 0; again < 2; ++again) {
    f.t.ui.clear();
    f.file.OpenFile(f.path, true);
    EXPECT_TRUE(f.t.box_texts().empty());
    EXPECT_EQ(found(), first);
    f.file.ReadNextRecord();
    EXPECT_EQ(f.record(2), (std::vector<double>{1, 2}));
  }

  // Rewritten with as many bytes: read again.
  write_bytes(f.path, "1T\r\n 0 0 2\r\nA B\r\n1 2\r\n3 4\r\n7 6\r\n");
  fs::last_write_time(f.path, an_hour_ago + std::chrono::seconds(1));
  f.t.ui.clear();
  f.file.OpenFile(f.path, true);
  EXPECT_TRUE(f.t.box_texts().empty());
  EXPECT_EQ(found(), (std::vector<double>{1, 6, 7, 6, 2, 0}));

  // Rewritten in place with as many bytes and its modification time put
  // back, as an unpacked archive or a copy that keeps times leaves it: read
  // again, its new bad record found.
  const auto kept_time = fs::last_write_time(f.path);
  write_bytes(f.path, "1T\r\n 0 0 2\r\nA B\r\n1 2\r\ny 4\r\n5 8\r\n");
  fs::last_write_time(f.path, kept_time);
  f.t.ui.clear();
  f.file.OpenFile(f.path, true);
  EXPECT_EQ(f.t.box_texts().size(), 1u);
  EXPECT_EQ(found(), (std::vector<double>{1, 8, 5, 8, 1, 13}));

  // Changed just before the pass: not remembered, so a change within the
  // same tick of the clock is still seen.
  write_bytes(f.path, "1T\r\n 0 0 2\r\nA B\r\n1 2\r\n3 4\r\n8 6\r\n");
  f.file.OpenFile(f.path, true);
  write_bytes(f.path, "1T\r\n 0 0 2\r\nA B\r\n1 2\r\n3 4\r\n9 6\r\n");
  f.file.OpenFile(f.path, true);
  EXPECT_EQ(f.file.MaxVal(1), 9.0);
}

TEST(OpenTimePass, AFileWithoutVariablesIsAtItsEndWhateverTextFollows) {
  // A read loop over such a file must end instead of reading nothing for ever.
  AsciiFile f("1T\r\n 0 0 0\r\n1 2 3\r\n");
  EXPECT_EQ(f.file.NumAcros(), 0);
  EXPECT_TRUE(f.file.atEnd());
}

// --- properties and lookups --------------------------------------------------------

TEST(Properties, IndexesOutsideTheirRange) {
  AsciiFile f("1T\r\n 0 0 2\r\nA B\r\n1 2\r\n");
  EXPECT_EQ(f.file.value(0), 0.0);
  EXPECT_EQ(f.file.value(3), 0.0);
  EXPECT_EQ(f.file.Acronym(0), "");
  EXPECT_EQ(f.file.Acronym(3), "");
  EXPECT_EQ(f.file.MinVal(-1), 0.0);
  EXPECT_EQ(f.file.MaxVal(0), 0.0);
  EXPECT_EQ(run_error_of([&] { f.file.MinVal(-2); }), 9);
  EXPECT_EQ(run_error_of([&] { f.file.MaxVal(3); }), 9);
  EXPECT_EQ(run_error_of([&] { f.file.Definition(3); }), 9);
  EXPECT_EQ(run_error_of([&] { f.file.Acronym(3, "C"); }), 9);
  EXPECT_EQ(run_error_of([&] { f.file.NumAcros(-1); }), 9);
  EXPECT_EQ(run_error_of([&] { f.file.NumAcros(32768); }), 6);

  f.file.value(3, 5.0);
  ASSERT_EQ(f.t.ui.boxes().size(), 1u);
  EXPECT_EQ(f.t.ui.boxes()[0].text, "Index out of bounds in set value");
  EXPECT_EQ(f.t.ui.boxes()[0].style, 0);
  EXPECT_EQ(f.t.ui.boxes()[0].title, "");
}

struct LookupCase {
  const char* name;
  std::string text;
  int position;
  std::string trimmed;
};

class AcronymLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(AcronymLookup, FirstExactMatchOfTheTrimmedName) {
  // "Rang" stands before "RANG": only the exact spelling finds an acronym.
  AsciiFile f("1T\r\n 0 0 4\r\nRang ANG RANG ANG\r\n1 2 3 4\r\n");
  std::string text = GetParam().text;
  EXPECT_EQ(f.file.GetAcroPos(text), GetParam().position);
  EXPECT_EQ(text, GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(Cases, AcronymLookup,
                         ::testing::Values(LookupCase{"BlanksAroundAreRemoved", "  ANG  ", 2, "ANG"},
                                           LookupCase{"CapitalsFindTheExactTwin", "RANG", 3, "RANG"},
                                           LookupCase{"MixedCase", "Rang", 1, "Rang"},
                                           LookupCase{"SmallLettersDoNotMatchCapitals", "ang", -1, "ang"},
                                           LookupCase{"Empty", "", -1, ""},
                                           LookupCase{"AllBlank", "   ", -1, ""}),
                         [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(Properties, AcronymListsAreClearedAndFilledInFileOrder) {
  AsciiFile f("1T\r\n 0 0 3\r\nC A B\r\n");
  RecordingList list;
  list.items = {"old"};
  f.file.ListAcronyms_ListBox(list);
  EXPECT_EQ(list.items, (std::vector<std::string>{"C", "A", "B"}));

  AsciiFile none("1T\r\n 0 0 0\r\n");
  none.file.ListAcronyms_ComboBox(list);
  EXPECT_TRUE(list.items.empty());
}

// --- opening ------------------------------------------------------------------------

TEST(Opening, MissingFileKeepsWhatWasReadAndStoresTheName) {
  AsciiFile f("1First\r\n 0 0 1\r\nA\r\n4\r\n");
  const std::string missing = f.tmp.file("missing.asc");
  f.file.OpenFile(missing, true);
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{" Error # 53 File not found\rIn module OpenFile"});
  EXPECT_EQ(f.file.filename(), missing);
  EXPECT_EQ(f.file.FileTitle(), "First");
  EXPECT_EQ(f.file.Acronym(1), "A");
  EXPECT_EQ(f.file.MaxVal(1), 4.0);
}

// Why a file could not be read as it was opened, for a caller's box: the
// reader's words of its first box. Guards the callers' boxes that named the
// file without a reason.
struct OpenFaultCase {
  const char* name;
  std::optional<std::string> bytes;  // none: no such file
  int number;
  std::string description;  // {path} for the file's path
};

void PrintTo(const OpenFaultCase& c, std::ostream* os) { *os << c.name; }

class OpenFault : public ::testing::TestWithParam<OpenFaultCase> {};

TEST_P(OpenFault, IsWhatTheFirstBoxSaidUntilTheNextOpening) {
  const OpenFaultCase& c = GetParam();
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("data.asc");
  if (c.bytes) write_bytes(path, *c.bytes);
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  std::string description = c.description;
  if (const std::size_t at = description.find("{path}"); at != std::string::npos) description.replace(at, 6, path);
  EXPECT_EQ(file.OpenFault().number, c.number);
  EXPECT_EQ(file.OpenFault().description, description);
  if (c.number != 0) {
    ASSERT_FALSE(t.box_texts().empty());
    EXPECT_NE(t.box_texts()[0].find(std::to_string(c.number) + " " + description + "\r"), std::string::npos)
        << t.box_texts()[0];
  }
  write_bytes(path, "1T\r\n 0 0 1\r\nA\r\n4\r\n");
  file.OpenFile(path, true);
  EXPECT_EQ(file.OpenFault().number, 0);
  EXPECT_EQ(file.OpenFault().description, "");
}

// A Rewind reads the header again: what it finds is told until the next
// opening or Rewind.
TEST(Opening, RewindTellsItsOwnOpenFault) {
  AsciiFile f("1T\r\n 0 0 1\r\nA\r\n4\r\n");
  write_bytes(f.path, "1T\r\n 0 0 40000\r\n");
  f.file.Rewind();
  EXPECT_EQ(f.file.OpenFault().number, 6);
  std::filesystem::remove(f.path);
  f.file.Rewind();
  EXPECT_EQ(f.file.OpenFault().number, 53);
  write_bytes(f.path, "1T\r\n 0 0 1\r\nA\r\n4\r\n");
  f.file.Rewind();
  EXPECT_EQ(f.file.OpenFault().number, 0);
}

// The open-time pass failed: the file changed while it was read.
TEST(Opening, AnOpenTimePassThatFailedIsAnOpenFault) {
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("data.asc");
  write_bytes(path, "1T\r\n 0 0 2\r\nA B\r\n1 2\r\n3 4\r\n");
  platform_test::change_while_read(t.files, "data.asc", 1, 0, platform_test::cut_to(20));
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  EXPECT_EQ(file.OpenFault().number, 62);
  EXPECT_EQ(file.OpenFault().description, path + " changed while it was read");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFault,
    ::testing::Values(OpenFaultCase{"Whole", "1T\r\n 0 0 2\r\nA B\r\n1 2\r\n", 0, ""},
                      OpenFaultCase{"Missing", std::nullopt, 53, "File not found"},
                      OpenFaultCase{"CountAbove32767", "1T\r\n 0 0 40000\r\nA B\r\n1 2\r\n", 6, "Overflow"},
                      OpenFaultCase{"AcronymsCutShort", "1T\r\n 0 0 4\r\nA B\r\n", 62, "Input past end of file"},
                      OpenFaultCase{"BinaryWithoutAFirstRecord", testing_files::binary_without_a_first_record(), 63,
                                    testing_files::first_record_not_found("{path}")},
                      OpenFaultCase{"ARefusedRecordIsNone", "1T\r\n 0 0 2\r\nA B\r\n1 x\r\n", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Opening, EmptyNameReopensThePreviousFile) {
  AsciiFile f("1T\r\n 0 0 1\r\nA\r\n4\r\n5\r\n");
  f.file.ReadNextRecord();
  f.file.ReadNextRecord();
  f.file.OpenFile("", true);
  f.file.ReadNextRecord();
  EXPECT_EQ(f.file.value(1), 4.0);
  EXPECT_EQ(f.t.files.open_count(), 1u);
}

TEST(Opening, FileChangedSeesANewDateAndAMissingFile) {
  AsciiFile f("1T\r\n 0 0 1\r\nA\r\n4\r\n");
  EXPECT_FALSE(f.file.FileChanged());
  const std::string& path = f.path;
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
  EXPECT_TRUE(f.file.FileChanged());
  f.file.CloseFile();
  std::filesystem::remove(path);
  EXPECT_FALSE(f.file.FileChanged());
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{"Error # 53 File not found\rIn module FileChanged"});
}

TEST(Opening, ReleasingTheObjectClosesItsFile) {
  AsciiFile f("1T\r\n 0 0 1\r\nA\r\n1\r\n");
  {
    clsInputTorvaTrajFile second(f.t.rt);
    second.OpenFile(f.path, true);
    EXPECT_EQ(f.t.files.open_count(), 2u);
  }
  EXPECT_EQ(f.t.files.open_count(), 1u);
}

}  // namespace
}  // namespace datafiles_test
