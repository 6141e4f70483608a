// Where a binary file's first record begins, after the separators that end
// its acronym text: every end of one to four separator bytes, first values
// whose bytes look like separators, whole files and files cut mid-record,
// values that read as measurements in more than one reading, and the
// refusal where nothing tells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>

#include "binary_file_bytes.h"
#include "data_test_support.h"
#include "datafiles/binary_records_start.h"
#include "datafiles/torva_traj_file.h"

namespace datafiles_test {
namespace {

using datafiles::clsInputTorvaTrajFile;
using Records = std::vector<std::vector<double>>;

const std::vector<std::string> kAcronyms = {"RANG", "ANG", "X", "Y"};
constexpr std::size_t kRecordBytes = 16;

// "CR LF" for "\r\n": the bytes of a case, readable in a failure message.
std::string spelled(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    if (!text.empty()) text += ' ';
    switch (c) {
      case ' ': text += "SP"; break;
      case '\t': text += "TAB"; break;
      case '\r': text += "CR"; break;
      case '\n': text += "LF"; break;
      default: {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
        text += hex;
      }
    }
  }
  return text;
}

// Every run of one to four bytes of blank, tab, CR and LF: the writers' ends
// (CR LF, LF, CR, blanks and CR LF) among them.
std::vector<std::string> separator_runs() {
  std::vector<std::string> runs;
  const std::string separators = " \t\r\n";
  for (std::size_t length = 1; length <= 4; ++length) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < length; ++i) count *= separators.size();
    for (std::size_t k = 0; k < count; ++k) {
      std::string run;
      for (std::size_t i = 0, rest = k; i < length; ++i, rest /= separators.size()) run += separators[rest % 4];
      runs.push_back(run);
    }
  }
  return runs;
}

// Runs of one or two separators, and the longer ends of the writers and of
// a blank line.
std::vector<std::string> short_separator_runs() {
  std::vector<std::string> runs;
  for (const std::string& run : separator_runs()) {
    if (run.size() <= 2) runs.push_back(run);
  }
  for (const char* run : {" \r\n", "   \n", "\r\n\r\n", " \r\n \r\n"}) runs.emplace_back(run);
  return runs;
}

// First values as little-endian bytes: 1000 (ordinary), and values near it
// whose first one to three bytes are separators (1000.158 is 20 0A 7A 44).
const std::vector<std::string> kFirstValues = {
    std::string("\x00\x00\x7A\x44", 4), std::string("\x0A\x00\x7A\x44", 4), std::string("\x0D\x00\x7A\x44", 4),
    std::string("\x20\x00\x7A\x44", 4), std::string("\x09\x00\x7A\x44", 4), std::string("\x20\x0A\x7A\x44", 4),
    std::string("\x0A\x0D\x20\x44", 4)};

double single_from(const std::string& bytes) {
  return datafiles::read_le_float(reinterpret_cast<const unsigned char*>(bytes.data()));
}

// Impacts as a simulation writes them: ranges in feet, angles in degrees
// (0 among them), offsets; the first range given by its bytes.
Records ordinary_records(std::size_t count, const std::string& first_value) {
  Records records;
  for (std::size_t r = 0; r < count; ++r) {
    const double k = static_cast<double>(r);
    records.push_back({r == 0 ? single_from(first_value) : 1000 + 250 * static_cast<double>(r % 4),
                       15 * static_cast<double>(r % 3), 1.5 + 0.25 * k, -3 - 0.5 * k});
  }
  return records;
}

// The file: header, acronyms closed by `text_end`, the records, then the
// first `tail` bytes of one more record like the first (a run stopped
// mid-write).
std::string binary_file(const std::string& text_end, const Records& records, std::size_t tail) {
  const std::string whole = binary_file_bytes("T", kAcronyms, records, {}, text_end);
  return whole + (records.empty() ? std::string(tail, '\x01') : single_bytes(records[0]).substr(0, tail));
}

// Every record `file` gives until its end, and at most one more than
// `most_records`: one record more than written shows a tail read as one.
Records read_records(clsInputTorvaTrajFile& file, std::size_t most_records) {
  Records records;
  while (!file.atEnd() && records.size() <= most_records) {
    file.ReadNextRecord();
    std::vector<double> record;
    for (int i = 1; i <= file.NumAcros(); ++i) record.push_back(file.value(i));
    records.push_back(record);
  }
  return records;
}

// Reads `bytes` back through the reader: every record it gives until its end,
// the boxes it showed, and whether the header was taken.
struct ReadBack {
  Records records;
  std::vector<std::string> boxes;
  int variables = 0;
};

ReadBack read_back(const TempFolder& tmp, const std::string& bytes, std::size_t most_records) {
  TestRuntime t;
  const std::string path = tmp.file("case.bin");
  write_bytes(path, bytes);
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  ReadBack got;
  got.variables = file.NumAcros();
  got.records = read_records(file, most_records);
  got.boxes = t.box_texts();
  return got;
}

std::string described(const Records& records) {
  std::ostringstream text;
  text.precision(9);
  for (const auto& record : records) {
    text << "(";
    for (std::size_t i = 0; i < record.size(); ++i) text << (i ? ", " : "") << record[i];
    text << ") ";
  }
  return text.str();
}

// What went wrong in reading `written` back, or nothing. The cut tail may
// have a box of its own; a box that refuses the file may not.
std::string read_wrong(const ReadBack& got, const Records& written, bool whole) {
  if (got.variables != static_cast<int>(kAcronyms.size())) {
    return "the header was refused: " + (got.boxes.empty() ? std::string("no box") : got.boxes[0]);
  }
  if (got.records != written) return "read " + described(got.records) + "\n   written " + described(written);
  if (whole && !got.boxes.empty()) return "a box: " + got.boxes[0];
  return {};
}

// Failures of one table, each naming its case; the first few in full.
class CaseFailures {
 public:
  void add(const std::string& what) {
    if (++count_ <= 20) ADD_FAILURE() << what;
  }
  ~CaseFailures() { EXPECT_EQ(count_, 0) << "cases read wrong"; }

 private:
  int count_ = 0;
};

// --- the table: separators x first value x records x tail, ordinary values ---

// By records and first value, so that the table's parts run side by side.
class EveryHeaderEnd : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(EveryHeaderEnd, ReadsEveryWholeRecordAndNoTail) {
  const auto [records, first_value] = GetParam();
  const std::string& first = kFirstValues[first_value];
  const Records written = ordinary_records(records, first);
  TempFolder tmp;
  CaseFailures failures;
  for (const std::string& text_end : separator_runs()) {
    for (const std::size_t tail : {std::size_t{0}, std::size_t{1}, std::size_t{2}, kRecordBytes - 2, kRecordBytes - 1}) {
      const std::string wrong =
          read_wrong(read_back(tmp, binary_file(text_end, written, tail), records), written, tail == 0);
      if (!wrong.empty()) {
        failures.add("acronyms closed by " + spelled(text_end) + ", first value " + spelled(first) + ", " +
                     std::to_string(records) + " records, tail of " + std::to_string(tail) + ": " + wrong);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RecordsAndFirstValue, EveryHeaderEnd,
                         ::testing::Combine(::testing::Values(1, 2, 3, 65),
                                            ::testing::Range(std::size_t{0}, kFirstValues.size())),
                         [](const auto& info) {
                           const std::string first = spelled(kFirstValues[std::get<1>(info.param)]);
                           std::string name = std::to_string(std::get<0>(info.param)) + "RecordsFirstValue";
                           for (const char c : first) {
                             if (c != ' ') name += c;
                           }
                           return name;
                         });

// The same for a stat file, whose records end in a run and a group number.
TEST(BinaryRecordsStart, StatFilesReadEveryWholeRecordAndNoTail) {
  TempFolder tmp;
  CaseFailures failures;
  const std::size_t record_bytes = kRecordBytes + 8;
  const std::vector<std::pair<int, int>> trailers = {{1, 1}, {1, 2}, {2, 1}};
  for (const std::string& text_end : separator_runs()) {
    for (const std::string& first : kFirstValues) {
      const Records written = ordinary_records(trailers.size(), first);
      const std::string whole = binary_file_bytes("T", kAcronyms, written, trailers, text_end);
      for (const std::size_t tail : {std::size_t{0}, std::size_t{1}, std::size_t{2}, record_bytes - 2, record_bytes - 1}) {
        TestRuntime t;
        const std::string path = tmp.file("stat.bin");
        write_bytes(path, whole + whole.substr(whole.size() - trailers.size() * record_bytes, tail));
        clsInputTorvaTrajFile file(t.rt);
        file.StatFile(true);
        file.OpenFile(path, true);
        Records got;
        std::vector<std::pair<int, int>> runs;
        while (!file.atEnd() && got.size() <= trailers.size()) {
          file.ReadNextRecord();
          got.push_back({file.value(1), file.value(2), file.value(3), file.value(4)});
          runs.emplace_back(file.Run(), file.Group());
        }
        if (got != written || runs != trailers) {
          failures.add("acronyms closed by " + spelled(text_end) + ", first value " + spelled(first) +
                       ", tail of " + std::to_string(tail) + ": read " + described(got));
        }
      }
    }
  }
}

// Whole files whose values lie beyond 2^-64 .. 2^64: missing-value markers
// (1e30 and the largest single among them), which read as measurements, so
// the length tells; and sizes that do not, where no reading does. These
// the length tells where it agrees with the run's end (an ordinary first
// value); before it, where the first value begins with separators, nothing
// tells: they are refused, never read shifted.
TEST(BinaryRecordsStart, WholeFilesOfValuesBeyondMeasurementSizesReadRight) {
  const float largest = std::numeric_limits<float>::max();
  struct Kind {
    const char* name;
    std::vector<double> values;
    bool measurements;
  };
  const std::vector<Kind> kinds = {
      {"markers", {1e30, -1e30, largest}, true},
      // Read a byte late these read as -3.95e6: the length alone tells.
      {"markers alone", {1e30, 1e30, 1e30}, true},
      {"mostly markers", {1e30, 1e30, 2.5}, true},
      {"no measurement sizes", {1.2345678e25, -6.0221e-23, 0x1p70}, false},
  };
  TempFolder tmp;
  CaseFailures failures;
  for (const Kind& kind : kinds) {
    for (const std::size_t count : {1, 3, 65}) {
      for (const std::string& first : kFirstValues) {
        Records written;
        for (std::size_t r = 0; r < count; ++r) {
          written.push_back({r == 0 ? single_from(first) : single(1e30), single(kind.values[0]), single(kind.values[1]),
                             single(kind.values[2])});
        }
        const bool refused = !kind.measurements && first[0] != '\0';
        for (const std::string& text_end : short_separator_runs()) {
          const ReadBack got = read_back(tmp, binary_file(text_end, written, 0), count);
          const std::string wrong =
              refused ? (got.variables == 0 && got.records.empty() && got.boxes.size() == 1 ? "" : "not refused")
                      : read_wrong(got, written, true);
          if (!wrong.empty()) {
            failures.add(std::string(kind.name) + ", acronyms closed by " + spelled(text_end) + ", first value " +
                         spelled(first) + ", " + std::to_string(count) + " records: " + wrong);
          }
        }
      }
    }
  }
}

// A file cut where no reading leaves whole records, of values that read as
// measurements also one or three bytes early (the bytes of 1e30, CA F2 49
// 71, read from 0A CA F2 49 make 1.99e6): the run's end wins.
TEST(BinaryRecordsStart, WhereSeveralReadingsLookAlikeTheRunsEndWins) {
  TempFolder tmp;
  CaseFailures failures;
  const Records written(3, std::vector<double>(kAcronyms.size(), single(1e30)));
  for (const std::string& text_end : separator_runs()) {
    for (const std::size_t tail : {1, 2}) {
      const std::string wrong = read_wrong(read_back(tmp, binary_file(text_end, written, tail), 3), written, false);
      if (!wrong.empty()) {
        failures.add("acronyms closed by " + spelled(text_end) + ", tail of " + std::to_string(tail) + ": " + wrong);
      }
    }
  }
}

// Records of more than 1024 bytes (300 values) are compared one read at a
// time: the same choices as for narrow ones, told by all the records
// compared.
TEST(BinaryRecordsStart, WideRecordsReadEveryWholeRecordAndNoTail) {
  constexpr std::size_t kValues = 300;
  std::vector<std::string> names;
  for (std::size_t i = 1; i <= kValues; ++i) names.push_back("V" + std::to_string(i));
  TempFolder tmp;
  CaseFailures failures;
  // 3, and 3.0000024 whose first byte is a line feed.
  for (const std::string& first : {std::string("\x00\x00\x40\x40", 4), std::string("\x0A\x00\x40\x40", 4)}) {
    Records written;
    for (std::size_t r = 0; r < 3; ++r) {
      std::vector<double> record;
      for (std::size_t i = 0; i < kValues; ++i) record.push_back(single(1000 + 0.5 * static_cast<double>(i) + 7 * static_cast<double>(r)));
      written.push_back(record);
    }
    // The first record of 3s, which read as 2.0000153 a byte early (and
    // so does the first value): the records after it tell that reading
    // shifted.
    std::fill(written[0].begin(), written[0].end(), 3.0);
    written[0][0] = single_from(first);
    for (const std::string& text_end : short_separator_runs()) {
      const std::string whole = binary_file_bytes("T", names, written, {}, text_end);
      for (const std::size_t tail : {std::size_t{0}, std::size_t{1}, 4 * kValues - 1}) {
        TestRuntime t;
        const std::string path = tmp.file("wide.bin");
        write_bytes(path, whole + single_bytes(written[0]).substr(0, tail));
        clsInputTorvaTrajFile file(t.rt);
        file.OpenFile(path, true);
        const Records got = read_records(file, written.size());
        if (got != written) {
          failures.add("acronyms closed by " + spelled(text_end) + ", first value " + spelled(first) + ", tail of " +
                       std::to_string(tail) + ": " + std::to_string(got.size()) + " records read, not as written");
        }
      }
    }
  }
}

// Records of 3, 1000 and 38 zeros, cut all but one byte into a fourth:
// read from the LF before them, the records would be whole, of 2.0000024
// (or 2), 1.66e35, a denormal and zeros. Zeros tell nothing: two odd
// values in three tell that reading shifted, not two in forty.
TEST(BinaryRecordsStart, ZerosTellNothing) {
  std::vector<std::string> names;
  for (int i = 1; i <= 40; ++i) names.push_back("V" + std::to_string(i));
  std::vector<double> record(40, 0.0);
  record[0] = 3;
  record[1] = 1000;
  const Records written(3, record);
  const std::string whole = binary_file_bytes("T", names, written, {}, "\r\n");
  TempFolder tmp;
  const ReadBack got = read_back(tmp, whole + single_bytes(record).substr(0, 4 * 40 - 1), 3);
  EXPECT_EQ(got.records, written);
}

// A run stopped mid-write, after a blank and CR LF: five records and seven
// bytes of a sixth. Read from the LF, the records would be whole, as six
// records of -2.0000024 and 1.08e-19.
TEST(BinaryRecordsStart, CutTailAfterABlankAndCrLfLeavesTheRecordsInStep) {
  TempFolder tmp;
  const Records written(5, {1.5, 2.5});
  const std::string whole = binary_file_bytes("T", {"X", "Y"}, written, {}, " \r\n");
  const ReadBack got = read_back(tmp, whole + whole.substr(whole.size() - 8, 7), 5);
  EXPECT_EQ(got.records, written);
}

// Records of bytes 01 alone (2.4e-38 in any reading) cut mid-record: no
// reading leaves whole records and none reads as measurements. The file is
// refused in one box, no variables and no record read; whole, its length
// tells.
TEST(BinaryRecordsStart, WhereNothingTellsTheFileIsRefused) {
  TempFolder tmp;
  const std::string records(3 * kRecordBytes, '\x01');
  const std::string header = binary_file_bytes("T", {"RANG", "ANG", "TIME", "Y"}, {}, {}, "\r\n");
  TestRuntime t;
  const std::string path = tmp.file("cut.bin");
  write_bytes(path, header + records + "\x01");
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  EXPECT_EQ(t.box_texts(), std::vector<std::string>{" Error # 63 the first record of " + path +
                                                    " cannot be found\rIn module ReadHeader"});
  EXPECT_EQ(file.NumAcros(), 0);
  EXPECT_EQ(file.Acronym(1), "");
  EXPECT_EQ(file.TimeAcro(), 0);
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(file.NumEntries(), 0);

  const ReadBack whole = read_back(tmp, header + records, 3);
  EXPECT_EQ(whole.records, Records(3, std::vector<double>(kAcronyms.size(), single_from(records.substr(0, 4)))));
  EXPECT_TRUE(whole.boxes.empty());
}

// Random records behind random separators and tails, read back. Values as
// a simulation writes them: sizes from 1e-4 to 1e7 of any mantissa, zeros,
// missing-value markers; in a third of the files a first value whose first
// one to three bytes are separators. A whole file reads right; so does a
// cut one whose whole records hold 16 or more values other than 0, its
// tail never read as a record (with fewer values, a reading one to three
// bytes off, which takes in the tail, may read as measurements too).
TEST(BinaryRecordsStart, RandomRecordsBehindRandomSeparatorsReadBack) {
  std::mt19937 random(20240611);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string separators = " \t\r\n";
  TempFolder tmp;
  CaseFailures failures;
  for (int c = 0; c < 3000; ++c) {
    const int n = 1 + below(8);
    const bool stat_file = below(5) == 0;
    const std::size_t record_bytes = 4 * static_cast<std::size_t>(n) + (stat_file ? 8 : 0);
    std::string text_end;
    for (int i = 1 + below(6); i > 0; --i) text_end += separators[static_cast<std::size_t>(below(4))];
    const int count = below(81);
    const int leading_separators = below(3) == 0 ? 1 + below(3) : 0;
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back("V" + std::to_string(i));
    Records written;
    std::vector<std::pair<int, int>> trailers;
    int nonzero = 0;
    for (int r = 0; r < count; ++r) {
      std::vector<double> record;
      for (int i = 0; i < n; ++i) {
        const int kind = below(100);
        double v = kind < 10 ? 0.0 : kind < 15 ? (below(2) ? 1e30 : -1e30)
                                               : (below(2) ? 1 : -1) * std::pow(10.0, -4 + 11 * (random() / 4294967296.0));
        if (r == 0 && i == 0 && leading_separators > 0) {
          unsigned char b[4];
          datafiles::write_le_float(static_cast<float>(1000 + below(9000)), b);
          for (int k = 0; k < leading_separators; ++k) b[k] = static_cast<unsigned char>(separators[static_cast<std::size_t>(below(4))]);
          v = datafiles::read_le_float(b);
        }
        record.push_back(single(v));
        if (v != 0 && r < 64) ++nonzero;
      }
      written.push_back(record);
      trailers.emplace_back(1 + below(5), 1 + below(3));
    }
    const std::string whole = binary_file_bytes("T", names, written, stat_file ? trailers : std::vector<std::pair<int, int>>{}, text_end);
    const std::size_t tail = below(2) ? 0 : static_cast<std::size_t>(below(static_cast<int>(record_bytes)));
    const std::string records_bytes = whole.substr(whole.size() - static_cast<std::size_t>(count) * record_bytes);
    TestRuntime t;
    const std::string path = tmp.file("random.bin");
    write_bytes(path, whole + (count > 0 ? records_bytes.substr(0, tail) : std::string(tail, '\x07')));
    clsInputTorvaTrajFile file(t.rt);
    file.StatFile(stat_file);
    file.OpenFile(path, true);
    const Records got = read_records(file, written.size());
    const bool must_read_right = tail == 0 || nonzero >= 16;
    if (must_read_right && (got != written || file.NumAcros() != n)) {
      failures.add("case " + std::to_string(c) + ": " + std::to_string(n) + " values, " + spelled(text_end) + ", " +
                   std::to_string(count) + " records, tail of " + std::to_string(tail) + ": read " + described(got) +
                   "\n   written " + described(written));
    }
  }
}

// A file cut before its first record was whole: whatever the separators
// and however many of the first record's bytes are there, no record is
// read (a reading one to three bytes early would make one of separators
// and those bytes).
TEST(BinaryRecordsStart, NoRecordIsReadBeforeAWholeOne) {
  TempFolder tmp;
  CaseFailures failures;
  for (const std::string& text_end : short_separator_runs()) {
    for (const std::string& first : kFirstValues) {
      const Records record = ordinary_records(1, first);
      for (std::size_t tail = 1; tail < kRecordBytes; ++tail) {
        const ReadBack got = read_back(tmp, binary_file_bytes("T", kAcronyms, {}, {}, text_end) +
                                                single_bytes(record[0]).substr(0, tail), 1);
        if (got.variables != static_cast<int>(kAcronyms.size()) || !got.records.empty()) {
          failures.add("acronyms closed by " + spelled(text_end) + ", " + spelled(single_bytes(record[0]).substr(0, tail)) +
                       ": " + std::to_string(got.variables) + " variables, read " + described(got.records));
        }
      }
    }
  }
}

TEST(BinaryRecordsStart, AFileWithoutVariablesHasNoRecords) {
  TempFolder tmp;
  const ReadBack got = read_back(tmp, binary_file_bytes("T", {}, {}) + "\r\n\x01\x02\x03", 1);
  EXPECT_EQ(got.variables, 0);
  EXPECT_TRUE(got.records.empty());
  EXPECT_TRUE(got.boxes.empty());
}

// Each step of the choice on bytes alone: the file from the first byte
// after the last acronym, records of two values.
struct StartCase {
  const char* name;
  std::string rest;
  std::optional<std::int64_t> start;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

std::string repeated(const std::string& bytes, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += bytes;
  return all;
}

class StartOnBytes : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartOnBytes, IsWhereTheEvidenceSays) {
  EXPECT_EQ(datafiles::FindBinaryRecordsStart(GetParam().rest, {8, 2}), GetParam().start);
}

const std::string kOrdinary = single_bytes({1.5, 2.5});
const std::string kMarkers = single_bytes({1e30, 1e30});
const std::string kOnes(8, '\x01');  // 2.4e-38 in any reading

// Singles given by their bits, as little-endian bytes.
std::string bits_bytes(std::initializer_list<std::uint32_t> all) {
  std::string bytes;
  for (const std::uint32_t bits : all) bytes += int32_bytes(static_cast<std::int32_t>(bits));
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartOnBytes,
    ::testing::Values(
        // A lone CR before 1000.0006 (0A 00 7A 44), then 1e30 markers: the
        // lone CR leaves whole records; read after CR LF the values would
        // be -3.2e6 and -3.95e6, measurements too.
        StartCase{"LengthTellsALoneCrBeforeALineFeed",
                  "\r" + std::string("\x0A\x00\x7A\x44", 4) + kMarkers.substr(0, 4) + repeated(kMarkers, 2), 1},
        StartCase{"ValuesTellACutFile", " \r\n" + repeated(kOrdinary, 5) + kOrdinary.substr(0, 7), 3},
        StartCase{"TheRunsEndWinsWhereReadingsLookAlike", "\r\n" + repeated(kMarkers, 3) + "\xCA", 2},
        StartCase{"LengthTellsWhereNoReadingIsOfMeasurements", "\r\n" + repeated(kOnes, 3), 2},
        // 2.5 and NaN: the length tells a start at the run's end, but not
        // alone one that takes a separator (20) into the first value.
        StartCase{"LengthTellsTheRunsEndForRecordsOfNoMeasurements",
                  std::string("\r\n\t\x00\x00\x20\x40\xFF\xFF\xFF\x7F", 11), 3},
        StartCase{"NothingTellsAnEarlierStartForRecordsOfNoMeasurements",
                  std::string("\r\n\t\x20\x00\x20\x40\xFF\xFF\xFF\x7F", 11), std::nullopt},
        StartCase{"NothingTellsACutFileWithoutMeasurements", "\r\n" + repeated(kOnes, 3) + "\x01", std::nullopt},
        // Values of 2.4e29, of no measurement size, read a byte early
        // as 584.6, measurements, all but the first: that one takes in the
        // LF (-1.9e38). A start whose first value is odd is none, whatever
        // the values after it: the length tells the run's end.
        StartCase{"NoStartWhoseFirstValueIsOdd",
                  "\r\n" + bits_bytes({0x70FF1234u, 0x70441234u}) + repeated(bits_bytes({0x70441234u, 0x70441234u}), 9),
                  2},
        // A lone CR before 1000.0006 (0A 00 7A 44), and one value in
        // eighteen beyond measurement sizes (1.23e25, not round): the
        // records still read as measurements, and the length tells.
        StartCase{"AStrayOddValueAmongMeasurements",
                  "\r" + std::string("\x0A\x00\x7A\x44", 4) + single_bytes({2.5}) + repeated(kOrdinary, 7) +
                      single_bytes({1.2345678e25, 2.5}),
                  1},
        // A lone CR before 1000.0006, then 1e30 and 1, cut: read from the
        // run's end, a byte late, one value in four is a denormal (F2 49 71
        // 00). That is no reading of measurements; the one from the CR is.
        StartCase{"AReadingWithAnOddValueInFourIsNone",
                  "\r" + std::string("\x0A\x00\x7A\x44", 4) + single_bytes({1e30}) +
                      repeated(single_bytes({1e30, 1, 1e30, 1e30}), 3) + single_bytes({1e30, 1}) + kMarkers.substr(0, 2),
                  1},
        StartCase{"NothingToReadIsNoRecord", "\r\n\x01\x01\x01", 2},
        StartCase{"SeparatorsToTheEnd", "\r\n\r\n", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// A run of separators said to reach beyond the file's end (a file grown
// since its length was taken) ends there.
TEST(StartOnBytes, ARunPastTheEndOfTheFileEndsThere) {
  const auto read_nothing = [](std::int64_t, unsigned char*, std::size_t) { return std::size_t{0}; };
  EXPECT_EQ(datafiles::FindBinaryRecordsStart(10, 5, {8, 2}, read_nothing), 5);
}

// What reads as a measurement: one line each.
struct MeasurementCase {
  const char* name;
  float value;
  bool measurement;
};

class Measurement : public ::testing::TestWithParam<MeasurementCase> {};

TEST_P(Measurement, IsToldBySizeOrRoundness) {
  EXPECT_EQ(datafiles::ReadsAsMeasurement(GetParam().value), GetParam().measurement) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, Measurement,
    ::testing::Values(MeasurementCase{"Zero", 0.0f, true}, MeasurementCase{"NegativeZero", -0.0f, true},
                      MeasurementCase{"Range", 1000.0f, true}, MeasurementCase{"NegativeOffset", -3.25f, true},
                      MeasurementCase{"Small", 1e-12f, true}, MeasurementCase{"Large", 1e19f, true},
                      MeasurementCase{"MissingValueMarker", 1e30f, true},
                      MeasurementCase{"NegativeMarker", -9.99e29f, true},
                      MeasurementCase{"LargestSingle", std::numeric_limits<float>::max(), true},
                      MeasurementCase{"SmallRoundValue", 1e-30f, true},
                      MeasurementCase{"BlankLineFeedExponent", 1.0842022e-19f, false},
                      MeasurementCase{"SeparatorsAlone", 1.3563156e-19f, false},
                      MeasurementCase{"PowerOfTwoBeyond", 0x1p70f, false},
                      MeasurementCase{"ShiftedRange", 1.6615349e35f, false},
                      MeasurementCase{"Denormal", 1e-40f, false},
                      MeasurementCase{"Infinity", std::numeric_limits<float>::infinity(), false},
                      MeasurementCase{"NaN", std::numeric_limits<float>::quiet_NaN(), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace datafiles_test
