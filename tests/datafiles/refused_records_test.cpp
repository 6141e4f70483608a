// Records the reader refuses besides a bad item: an ASCII record the end of
// the file cuts, a binary NaN or infinity; a binary tail too short for a
// record, which is left out with a warning; and each such box told once for
// the file as it is.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "datafiles/little_endian.h"
#include "datafiles/plain_record_scan.h"
#include "datafiles/torva_traj_file.h"

namespace datafiles_test {
namespace {

using datafiles::clsInputTorvaTrajFile;

constexpr datafiles::PlainScanPlan kOneByOne{1, 1};
constexpr datafiles::PlainScanPlan kSmallParts{5, 16};

// --- ASCII: a record the end of the file cuts -------------------------------------

// Records of A B C, one a line, the first value of record r being r.
std::string records_of_three(int count) {
  std::string text;
  for (int r = 1; r <= count; ++r) text += std::to_string(r) + " " + std::to_string(10 * r) + " 7\r\n";
  return text;
}

struct CutCase {
  const char* name;
  std::string records;  // after the header of A B C (or A B for a stat file)
  bool stat_file;
  datafiles::PlainScanPlan plan;
  int record;           // the cut one
  std::string missing;  // "after M of its N values, at ..."
  int entries;          // records counted after the first
  double max_a;         // of the whole records
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutRecord : public ::testing::TestWithParam<CutCase> {};

// Guards the record whose missing values were taken from the record before
// and counted as a whole one: it is refused, named once, and never counted.
TEST_P(CutRecord, IsRefusedNamedOnceAndNeverCounted) {
  const CutCase& c = GetParam();
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("cut.asc");
  write_bytes(path, std::string("1T\r\n 0 0 ") + (c.stat_file ? "2\r\nA B\r\n" : "3\r\nA B C\r\n") + c.records);
  clsInputTorvaTrajFile file(t.rt);
  file.SetPlainScanPlan(c.plan);
  file.StatFile(c.stat_file);
  file.OpenFile(path, true);

  const std::string description = "Input past end of file: the file ends inside record " + std::to_string(c.record) +
                                  " of " + path + ", " + c.missing;
  EXPECT_EQ(t.box_texts(), std::vector<std::string>{" Error # 62 " + description + "\rIn module ReadNextRecord"});
  EXPECT_EQ(file.RecordFault().number, 62);
  EXPECT_EQ(file.RecordFault().description, description);
  EXPECT_EQ(file.NumEntries(), c.entries);
  EXPECT_EQ(file.MaxVal(1), c.max_a);

  // Read to its end both ways: the cut record is refused again without a box.
  for (int pass = 0; pass < 2; ++pass) {
    file.Rewind();
    std::vector<double> v(4, 0.0);
    int records = 0;
    while (!file.atEnd() && records <= c.record) {
      if (pass == 0) {
        file.ReadNextRecord();
      } else {
        file.ReadDataRecord(v);
      }
      ++records;
    }
    EXPECT_EQ(records, c.record);
    EXPECT_TRUE(file.atEnd());
  }
  EXPECT_EQ(t.box_texts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CutRecord,
    ::testing::Values(
        CutCase{"AfterTwoOfThree", records_of_three(1) + "4 5", false, kOneByOne, 2,
                "after 2 of its 3 values, at variable C (column 3)", 0, 1},
        CutCase{"AfterOneWithALineEnd", records_of_three(3) + "4\r\n", false, kOneByOne, 4,
                "after 1 of its 3 values, at variable B (column 2)", 2, 3},
        CutCase{"TheFirstRecord", "1 2", false, kOneByOne, 1, "after 2 of its 3 values, at variable C (column 3)", 0,
                0},
        CutCase{"UnderTheThreads", records_of_three(400) + "401 4010", false, kSmallParts, 401,
                "after 2 of its 3 values, at variable C (column 3)", 399, 400},
        CutCase{"BeforeTheRunNumberOfAStatFile", "1 2 1 1\r\n3 4", true, kOneByOne, 2,
                "after 2 of its 4 values, at the run number (column 3)", 0, 1},
        CutCase{"BeforeTheGroupNumberOfAStatFile", "1 2 1 1\r\n3 4 2", true, kOneByOne, 2,
                "after 3 of its 4 values, at the group number (column 4)", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- ASCII: a last value the end of the file follows ------------------------------

// One way the reader takes the records: its quick road, the threads of the
// open-time pass, the general rules (commas, quotes, a comma after the last
// value), a stat file. The records are of A B C (A B and the run and group
// numbers in a stat file), record r starting r 10r; the last record starts
// 1000 1000, so a count of it shows in the maximum of A.
struct LastValueRoad {
  const char* name;
  bool stat_file;
  datafiles::PlainScanPlan plan;
  int whole_records;  // before the last one
  std::string separator;
  bool quoted;        // every item in quotes
  std::string value;  // the last value as written (a comma after it included), its line end left out
  std::string place;  // of the last value
};

void PrintTo(const LastValueRoad& road, std::ostream* os) { *os << road.name; }

std::string record_text(const LastValueRoad& road, const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += road.separator;
    text += road.quoted ? "\"" + item + "\"" : item;
  }
  return text;
}

// The file of `road` whose last record ends with `last` (its last value as written).
std::string last_value_file(const LastValueRoad& road, const std::string& last) {
  std::string text = std::string("1T\r\n 0 0 ") + (road.stat_file ? "2\r\nA B\r\n" : "3\r\nA B C\r\n");
  for (int r = 1; r <= road.whole_records; ++r) {
    std::vector<std::string> items{std::to_string(r), std::to_string(10 * r), "7"};
    if (road.stat_file) items.push_back("1");  // run 7, group 1
    text += record_text(road, items) + "\r\n";
  }
  const std::vector<std::string> before = road.stat_file ? std::vector<std::string>{"1000", "1000", "1"}
                                                         : std::vector<std::string>{"1000", "1000"};
  return text + record_text(road, before) + road.separator + last;
}

const LastValueRoad kLastValueRoads[] = {
    {"Plain", false, kOneByOne, 3, " ", false, "-6.2500000", "variable C (column 3)"},
    {"Threads", false, kSmallParts, 400, " ", false, "-6.2500000", "variable C (column 3)"},
    {"Commas", false, kOneByOne, 3, ",", false, "-6.2500000", "variable C (column 3)"},
    {"Quotes", false, kOneByOne, 3, ",", true, "\"-6.2500000\"", "variable C (column 3)"},
    {"QuotesAndATrailingComma", false, kOneByOne, 3, ",", true, "\"-6.2500000\",", "variable C (column 3)"},
    {"TrailingComma", false, kOneByOne, 3, ",", false, "-6.2500000,", "variable C (column 3)"},
    {"StatFile", true, kOneByOne, 3, " ", false, "-6.2500000", "the group number (column 4)"},
    {"StatFileCommas", true, kOneByOne, 3, ",", false, "-6.2500000", "the group number (column 4)"},
};

class LastValueWithoutALineEnd : public ::testing::TestWithParam<LastValueRoad> {};

// Guards the file cut inside its last value ("6.2" of "6.2500000") whose
// last record was counted with the cut value, on every road of the reader:
// cut at every character of that value, or after the whole of it with no
// line end, the record is refused as a cut one, with the cut record's box,
// named once, never counted.
TEST_P(LastValueWithoutALineEnd, IsRefusedAsACutRecordWhereverTheEndCutsIt) {
  const LastValueRoad& road = GetParam();
  const int record = road.whole_records + 1;
  for (std::size_t length = 1; length <= road.value.size(); ++length) {
    const std::string cut = road.value.substr(0, length);
    SCOPED_TRACE("last value " + cut);
    TempFolder tmp;
    TestRuntime t;
    const std::string path = tmp.file("cut.asc");
    write_bytes(path, last_value_file(road, cut));
    clsInputTorvaTrajFile file(t.rt);
    file.SetPlainScanPlan(road.plan);
    file.StatFile(road.stat_file);
    file.OpenFile(path, true);

    const std::string description = "Input past end of file: the file may end inside record " +
                                    std::to_string(record) + " of " + path + ": its last value, at " + road.place +
                                    ", has no line end after it";
    EXPECT_EQ(t.box_texts(), std::vector<std::string>{" Error # 62 " + description + "\rIn module ReadNextRecord"});
    EXPECT_EQ(file.RecordFault().number, 62);
    EXPECT_EQ(file.RecordFault().description, description);
    EXPECT_EQ(file.NumEntries(), road.whole_records - 1);
    EXPECT_EQ(file.MaxVal(1), road.whole_records);

    // Read to its end both ways: the record is refused again without a box.
    for (int pass = 0; pass < 2; ++pass) {
      file.Rewind();
      std::vector<double> v(4, 0.0);
      int records = 0;
      while (!file.atEnd() && records <= record) {
        if (pass == 0) {
          file.ReadNextRecord();
        } else {
          file.ReadDataRecord(v);
        }
        ++records;
      }
      EXPECT_EQ(records, record);
      EXPECT_TRUE(file.atEnd());
    }
    EXPECT_EQ(t.box_texts().size(), 1u);
  }
}

// The same last record closed by a line end, or by blanks or blank lines
// with or without one: read whole and counted, without a box.
TEST_P(LastValueWithoutALineEnd, ClosedByALineEndOrBlanksReadsWhole) {
  const LastValueRoad& road = GetParam();
  for (const std::string ending : {"\r\n", "\n", "\r", " ", "\t", "  \r\n\r\n", "\r\n \t\r\n "}) {
    SCOPED_TRACE("ended by " + ::testing::PrintToString(ending));
    TempFolder tmp;
    TestRuntime t;
    const std::string path = tmp.file("whole.asc");
    write_bytes(path, last_value_file(road, road.value + ending));
    clsInputTorvaTrajFile file(t.rt);
    file.SetPlainScanPlan(road.plan);
    file.StatFile(road.stat_file);
    file.OpenFile(path, true);
    EXPECT_TRUE(t.box_texts().empty());
    EXPECT_EQ(file.RecordFault().number, 0);
    EXPECT_EQ(file.NumEntries(), road.whole_records);
    EXPECT_EQ(file.MaxVal(1), 1000);
    if (road.stat_file) {
      EXPECT_EQ(file.Group(), -6);
    } else {
      EXPECT_EQ(file.value(3), -6.25);
      EXPECT_EQ(file.MinVal(3), -6.25);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Roads, LastValueWithoutALineEnd, ::testing::ValuesIn(kLastValueRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// --- told once ----------------------------------------------------------------------

// Guards the refused record's box shown again by every pass that opens the
// file (three times over a run): it is shown once for the file as it is,
// by whichever reader of the program meets the record; a file changed since
// is another one.
TEST(RefusedRecord, IsToldOnceForTheFileAsItIs) {
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("bad.asc");
  write_bytes(path, "1T\r\n 0 0 2\r\nA B\r\n1 2\r\n3 abc\r\n5 6\r\n");
  const std::string box = " Error # 13 Type mismatch: item \"abc\" in record 2 of " + path +
                          ", variable B (column 2)\rIn module ReadNextRecord";
  clsInputTorvaTrajFile first(t.rt), second(t.rt);
  first.OpenFile(path, true);
  ASSERT_EQ(t.box_texts(), std::vector<std::string>{box});
  first.OpenFile(path, true);
  second.OpenFile(path, true);
  std::vector<double> v(3, 0.0);
  for (clsInputTorvaTrajFile* reader : {&first, &second}) {
    while (!reader->atEnd()) reader->ReadDataRecord(v);
    EXPECT_EQ(reader->RecordFault().number, 13);
  }
  EXPECT_EQ(t.box_texts(), std::vector<std::string>{box});

  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
  second.OpenFile(path, true);
  EXPECT_EQ(t.box_texts(), (std::vector<std::string>{box, box}));
}

// Guards a box keyed by the file's name alone, or by less of its state:
// the file grown in place with its time of change put back, or replaced by
// a copy of its bytes with the same time, is another one, and its damaged
// record is told again.
enum class OtherState { GrownInItsTime, ReplacedInItsTime };

class RefusedRecordOfAnotherState : public ::testing::TestWithParam<OtherState> {};

TEST_P(RefusedRecordOfAnotherState, IsToldAgain) {
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("bad.asc");
  const std::string bytes = "1T\r\n 0 0 2\r\nA B\r\n1 2\r\n3 abc\r\n5 6\r\n";
  write_bytes(path, bytes);
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  ASSERT_EQ(t.box_texts().size(), 1u);
  const auto time = std::filesystem::last_write_time(path);
  if (GetParam() == OtherState::GrownInItsTime) {
    std::ofstream(path, std::ios::binary | std::ios::app) << "7 8\r\n";
    std::filesystem::last_write_time(path, time);
  } else {
    const std::string copy = tmp.file("copy.asc");
    write_bytes(copy, bytes);
    std::filesystem::last_write_time(copy, time);
    std::filesystem::rename(copy, path);
  }
  file.OpenFile(path, true);
  const std::vector<std::string> boxes = t.box_texts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], boxes[0]);
}

INSTANTIATE_TEST_SUITE_P(Changes, RefusedRecordOfAnotherState,
                         ::testing::Values(OtherState::GrownInItsTime, OtherState::ReplacedInItsTime),
                         [](const auto& info) {
                           return std::string(info.param == OtherState::GrownInItsTime ? "GrownInItsTime"
                                                                                       : "ReplacedInItsTime");
                         });

// --- binary: NaN and infinity, a short tail --------------------------------------

// Records of singles given by their bits, after the header of A B C closed
// by `text_end`.
std::string binary_file(const std::vector<std::vector<std::uint32_t>>& records, const std::string& tail = "",
                        const std::string& text_end = "\r\n") {
  std::string bytes = "Binary";
  bytes.resize(100, ' ');
  unsigned char b[4];
  for (const std::int32_t count : {0, 0, 3}) {
    datafiles::write_le_int32(count, b);
    bytes.append(reinterpret_cast<char*>(b), 4);
  }
  bytes += "A B C" + text_end;
  for (const auto& record : records) {
    for (const std::uint32_t bits : record) {
      datafiles::write_le_uint32(bits, b);
      bytes.append(reinterpret_cast<char*>(b), 4);
    }
  }
  return bytes + tail;
}

constexpr std::uint32_t kOne = 0x3F800000u, kTwo = 0x40000000u, kThree = 0x40400000u, kFour = 0x40800000u;

struct NonFiniteCase {
  const char* name;
  std::uint32_t bits;
  int record, column;  // where (1-based)
  std::string value;   // as the box names it; empty: an ordinary value
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.name; }

class BinaryValue : public ::testing::TestWithParam<NonFiniteCase> {};

// Guards a NaN or an infinity counted as a value (the trace statistics then
// failed "In module WriteRecord"): the record is refused as the text "NaN"
// is, named with the variable and its column, and the value keeps the
// record before's. Finite values of any size are values.
TEST_P(BinaryValue, NotFiniteIsRefusedWhereItIs) {
  const NonFiniteCase& c = GetParam();
  std::vector<std::vector<std::uint32_t>> records = {{kOne, kTwo, kThree}, {kTwo, kThree, kFour}, {kThree, kFour, kOne}};
  records[static_cast<std::size_t>(c.record - 1)][static_cast<std::size_t>(c.column - 1)] = c.bits;
  OpenedFile f(binary_file(records), false, "data.bin");
  ASSERT_TRUE(f.file.IsBinary());
  if (c.value.empty()) {
    EXPECT_TRUE(f.t.box_texts().empty());
    EXPECT_EQ(f.file.RecordFault().number, 0);
    EXPECT_EQ(f.file.NumEntries(), 2);
    return;
  }
  const std::string description = "Type mismatch: value " + c.value + " in record " + std::to_string(c.record) +
                                  " of " + f.path + ", variable " + std::string(1, static_cast<char>('A' + c.column - 1)) +
                                  " (column " + std::to_string(c.column) + ")";
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{" Error # 13 " + description + "\rIn module ReadNextRecord"});
  EXPECT_EQ(f.file.RecordFault().description, description);
  EXPECT_EQ(f.file.NumEntries(), 1);

  std::vector<double> v(4, 0.0);
  std::vector<std::vector<double>> read;
  while (!f.file.atEnd()) {
    f.file.ReadDataRecord(v);
    read.emplace_back(v.begin() + 1, v.end());
  }
  ASSERT_EQ(read.size(), 3u);
  const std::size_t r = static_cast<std::size_t>(c.record - 1), k = static_cast<std::size_t>(c.column - 1);
  // The value the reader held before: the record before's, or after the
  // open-time pass the last record's.
  const double before = r == 0 ? static_cast<double>(std::bit_cast<float>(records[2][k])) : read[r - 1][k];
  EXPECT_EQ(read[r][k], before) << "the value before stays";
  EXPECT_EQ(f.t.box_texts().size(), 1u);

  // Read from the refused record's position, in the file as it is after a
  // touch (another state of it, so its box is news): the same record.
  std::filesystem::last_write_time(f.path, std::filesystem::last_write_time(f.path) + std::chrono::seconds(3));
  f.file.Rewind();
  for (int k = 1; k < c.record; ++k) f.file.ReadNextRecord();
  const std::int64_t at = f.file.GetFilePosition();
  f.file.Rewind();
  f.file.SetFilePosition(at);
  f.t.ui.clear();
  f.file.ReadDataRecord(v);
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{"Error # 13 " + description + "\rIn module ReadDataRecord"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, BinaryValue,
    ::testing::Values(NonFiniteCase{"QuietNaN", 0x7FC00000u, 2, 2, "NaN (bytes 00 00 C0 7F)"},
                      NonFiniteCase{"SignallingNaN", 0xFF800001u, 3, 1, "NaN (bytes 01 00 80 FF)"},
                      NonFiniteCase{"Infinity", 0x7F800000u, 2, 3, "Infinity (bytes 00 00 80 7F)"},
                      NonFiniteCase{"MinusInfinityInTheFirstRecord", 0xFF800000u, 1, 1,
                                    "-Infinity (bytes 00 00 80 FF)"},
                      NonFiniteCase{"GreatestSingle", 0x7F7FFFFFu, 2, 2, ""},
                      NonFiniteCase{"MarkerOf1e30", 0x7149F2CAu, 3, 3, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards a record of several values that are no number named by its last
// one: the box names the first, as for items of text, and each keeps the
// record before's value.
TEST(BinaryValue, TheFirstNotFiniteOfARecordIsNamed) {
  OpenedFile f(binary_file({{kOne, kTwo, kThree}, {0x7FC00000u, kFour, 0x7F800000u}, {kThree, kFour, kOne}}), false,
               "data.bin");
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{" Error # 13 Type mismatch: value NaN (bytes 00 00 C0 7F) in "
                                                      "record 2 of " + f.path + ", variable A (column 1)\rIn module "
                                                      "ReadNextRecord"});
  f.file.ReadNextRecord();
  f.file.ReadNextRecord();
  EXPECT_EQ(f.record(3), (std::vector<double>{1, 4, 3}));
  EXPECT_EQ(f.t.box_texts().size(), 1u);
}

// Guards the box of each refused record a later reading meets (window 1's
// Continue reads records 1 and 2 of a file of NaN records): the open-time
// pass told that the file is damaged with its first refused record, and no
// later reading of that record or another refused one, by either member, by
// this object or another, shows a box again. The file changed is another.
TEST(RefusedRecord, IsToldOnceWhicheverRefusedRecordALaterReadingMeets) {
  const std::uint32_t nan = 0x7FC00000u;
  const struct {
    const char* name;
    std::string bytes;
    std::string first_box;  // {path}
  } files[] = {
      {"data.asc", "1T\r\n 0 0 3\r\nA B C\r\n1 x 3\r\n4 y 6\r\nz 8 9\r\n",
       " Error # 13 Type mismatch: item \"x\" in record 1 of {path}, variable B (column 2)\rIn module ReadNextRecord"},
      {"data.bin", binary_file({{nan, nan, nan}, {nan, nan, nan}, {kOne, nan, kThree}}),
       " Error # 13 Type mismatch: value NaN (bytes 00 00 C0 7F) in record 1 of {path}, variable A (column 1)\rIn "
       "module ReadNextRecord"},
  };
  for (const auto& c : files) {
    SCOPED_TRACE(c.name);
    OpenedFile f(c.bytes, false, c.name);
    std::string first_box = c.first_box;
    first_box.replace(first_box.find("{path}"), 6, f.path);
    ASSERT_EQ(f.t.box_texts(), std::vector<std::string>{first_box});
    for (int r = 0; r < 3; ++r) f.file.ReadNextRecord();
    f.file.Rewind();
    std::vector<double> v(4, 0.0);
    for (int r = 0; r < 3; ++r) f.file.ReadDataRecord(v);
    clsInputTorvaTrajFile other(f.t.rt);
    other.OpenFile(f.path, true);
    other.ReadNextRecord();
    other.ReadNextRecord();
    EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{first_box});
    EXPECT_EQ(f.file.RecordFault().description + "\rIn module ReadNextRecord", first_box.substr(12));

    std::filesystem::last_write_time(f.path, std::filesystem::last_write_time(f.path) + std::chrono::seconds(5));
    other.OpenFile(f.path, true);
    other.ReadNextRecord();
    other.ReadNextRecord();
    EXPECT_EQ(f.t.box_texts(), (std::vector<std::string>{first_box, first_box}));
  }
}

// Guards the warning "Last Record Cut", which says that the whole records
// before the cut one are read, shown besides the box of a NaN or an
// infinity that refuses the file: a cut file with a refused record is not
// read and gets the reader's box alone, whatever ends its acronym text, the
// record and the tail; a cut file of ordinary values gets its warning,
// once.
struct CutBinaryCase {
  const char* name;
  std::uint32_t bits;  // put in place of column B of record `record`; 0: none
  int record;
  std::string value;  // as the box names it
};

void PrintTo(const CutBinaryCase& c, std::ostream* os) { *os << c.name; }

class CutBinaryFile : public ::testing::TestWithParam<CutBinaryCase> {};

TEST_P(CutBinaryFile, IsWarnedOfOnlyWhenItIsRead) {
  const CutBinaryCase& c = GetParam();
  std::vector<std::vector<std::uint32_t>> records = {{kOne, kTwo, kThree}, {kTwo, kThree, kFour}, {kThree, kFour, kOne}};
  if (c.bits != 0) records[static_cast<std::size_t>(c.record - 1)][1] = c.bits;
  const std::string first_record = binary_file({records[0]}).substr(binary_file({}).size());
  for (const std::string text_end : {"\r\n", "\n", " \r\n", "\r\n\r\n"}) {
    for (const std::size_t tail : {std::size_t{1}, std::size_t{5}, std::size_t{11}}) {
      SCOPED_TRACE("acronyms closed by " + std::to_string(text_end.size()) + " bytes, tail of " + std::to_string(tail));
      OpenedFile f(binary_file(records, first_record.substr(0, tail), text_end), false, "cut.bin");
      std::vector<std::string> expected = {cut_tail_warning(f.path, tail, 12, 3)};
      if (c.bits != 0) {
        expected = {" Error # 13 Type mismatch: value " + c.value + " in record " + std::to_string(c.record) + " of " +
                    f.path + ", variable B (column 2)\rIn module ReadNextRecord"};
      }
      EXPECT_EQ(f.t.box_texts(), expected);
      clsInputTorvaTrajFile again(f.t.rt);
      again.OpenFile(f.path, true);
      while (!again.atEnd()) again.ReadNextRecord();
      EXPECT_EQ(f.t.box_texts(), expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, CutBinaryFile,
    ::testing::Values(CutBinaryCase{"NaNInTheFirstRecord", 0x7FC00000u, 1, "NaN (bytes 00 00 C0 7F)"},
                      CutBinaryCase{"NaNInTheLastWholeRecord", 0xFFC00001u, 3, "NaN (bytes 01 00 C0 FF)"},
                      CutBinaryCase{"Infinity", 0x7F800000u, 2, "Infinity (bytes 00 00 80 7F)"},
                      CutBinaryCase{"MinusInfinity", 0xFF800000u, 1, "-Infinity (bytes 00 00 80 FF)"},
                      CutBinaryCase{"OrdinaryValues", 0u, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Guards the short tail of a binary file left out without a word: the whole
// records are read, and one warning names the file and what is cut, once
// for the file as it is.
TEST(BinaryShortTail, IsLeftOutWithOneWarning) {
  OpenedFile f(binary_file({{kOne, kTwo, kThree}, {kTwo, kThree, kFour}}, "\x01\x02\x03\x04\x05"), false, "data.bin");
  EXPECT_EQ(f.file.NumEntries(), 1);
  EXPECT_EQ(f.file.RecordFault().number, 0);
  ASSERT_EQ(f.t.ui.boxes().size(), 1u);
  EXPECT_EQ(f.t.ui.boxes()[0].title, "Last Record Cut");
  EXPECT_EQ(f.t.ui.boxes()[0].text, "The last record of " + f.path +
                                        " is cut: it has 5 of its 12 bytes. It is left out; the 2 whole records "
                                        "before it are read.");
  int records = 0;
  while (!f.file.atEnd()) {
    f.file.ReadNextRecord();
    ++records;
  }
  EXPECT_EQ(records, 2);
  clsInputTorvaTrajFile again(f.t.rt);
  again.OpenFile(f.path, true);
  f.file.OpenFile(f.path, true);
  EXPECT_EQ(f.t.ui.boxes().size(), 1u);
}

// After one whole record the warning speaks of it alone.
TEST(BinaryShortTail, AfterOneWholeRecordNamesIt) {
  OpenedFile f(binary_file({{kOne, kTwo, kThree}}, "\x01\x02"), false, "data.bin");
  EXPECT_EQ(f.t.box_texts(), std::vector<std::string>{"The last record of " + f.path +
                                                      " is cut: it has 2 of its 12 bytes. It is left out; the 1 "
                                                      "whole record before it is read."});
  EXPECT_EQ(f.record(3), (std::vector<double>{1, 2, 3}));
}

}  // namespace
}  // namespace datafiles_test
