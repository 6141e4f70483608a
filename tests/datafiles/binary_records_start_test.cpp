// Where a binary file's first record begins, after the separators that end
// its acronym text: the writers' ends and every run of one to four
// separators, first values whose first bytes look like separators, one to
// 65 records, whole files and files cut at every byte of a record, records
// of ordinary values, NaN, infinities, tiny, huge and zero values; the
// refusal where two starts weigh alike; and the signs of a shift a reading
// is weighed by.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>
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
const std::string kSeparators = " \t\r\n";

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
  for (std::size_t length = 1; length <= 4; ++length) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < length; ++i) count *= kSeparators.size();
    for (std::size_t k = 0; k < count; ++k) {
      std::string run;
      for (std::size_t i = 0, rest = k; i < length; ++i, rest /= kSeparators.size()) run += kSeparators[rest % 4];
      runs.push_back(run);
    }
  }
  return runs;
}

// The ends the writers make: a line end of each kind, blanks before it, a
// blank line after the acronyms, a blank alone.
const std::vector<std::string> kWritersEnds = {"\r\n", "\n", "\r", " \r\n", "\r\n\r\n", "\n\n", " "};

double single_from(const std::string& bytes) {
  return datafiles::read_le_float(reinterpret_cast<const unsigned char*>(bytes.data()));
}

std::string bytes_of(float v) { return single_bytes({v}); }

// How many separator bytes a value's bytes begin with.
std::size_t leading_separators(const std::string& value_bytes) {
  std::size_t k = 0;
  while (k < value_bytes.size() && kSeparators.find(value_bytes[k]) != std::string::npos) ++k;
  return k;
}

// --- reading back, and the verdict on it --------------------------------------

// A file as written: its bytes, where its acronym text ends and its records
// begin, the records and their shape.
struct Written {
  std::string bytes;
  std::size_t text_end_at = 0;  // the first byte after the last acronym
  std::size_t records_at = 0;   // the first byte of the first record
  Records records;
  std::size_t record_bytes = kRecordBytes;
  bool stat_file = false;
  bool whole() const { return (bytes.size() - records_at) % record_bytes == 0; }
};

// The file: the acronyms closed by `text_end`, the records, then the first
// `tail` bytes of one more record like the first (a run stopped mid-write).
Written binary_file(const std::vector<std::string>& acronyms, const std::string& text_end, const Records& records,
                    std::size_t tail, const std::vector<std::pair<int, int>>& trailers = {}) {
  Written w;
  w.bytes = binary_file_bytes("T", acronyms, {}, {}, text_end);
  w.text_end_at = w.bytes.size() - text_end.size();
  w.records_at = w.bytes.size();
  w.stat_file = !trailers.empty();
  w.record_bytes = 4 * acronyms.size() + (w.stat_file ? 8 : 0);
  const std::string all = binary_file_bytes("T", acronyms, records, trailers, text_end).substr(w.records_at);
  w.bytes += all + (records.empty() ? std::string(tail, '\x01') : all.substr(0, tail));
  w.records = records;
  return w;
}

Written binary_file(const std::string& text_end, const Records& records, std::size_t tail) {
  return binary_file(kAcronyms, text_end, records, tail);
}

// What the reader made of a file: its records until the end (at most one
// more than written), and its boxes.
struct ReadBack {
  int variables = 0;
  Records records;
  std::vector<std::string> boxes;
};

ReadBack read_back(const TempFolder& tmp, const Written& w) {
  TestRuntime t;
  const std::string path = tmp.file("case.bin");
  write_bytes(path, w.bytes);
  clsInputTorvaTrajFile file(t.rt);
  file.StatFile(w.stat_file);
  file.OpenFile(path, true);
  ReadBack got;
  got.variables = file.NumAcros();
  while (got.variables > 0 && !file.atEnd() && got.records.size() <= w.records.size()) {
    file.ReadNextRecord();
    std::vector<double> record;
    for (int i = 1; i <= file.NumAcros(); ++i) record.push_back(file.value(i));
    got.records.push_back(record);
  }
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

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The reader's words for a file whose first record may begin at either of
// two file positions (its first byte is byte 1), the heavier first.
std::string first_record_not_found(const std::string& path, std::size_t heavier, std::size_t other) {
  return "the first record of " + path + " cannot be found: it may begin at byte " + std::to_string(heavier) +
         " or at byte " + std::to_string(other) +
         " (the file's first byte is byte 1), which its length and values support alike, and the two give other "
         "values; the file is not read";
}

// What is wrong with how `got` read `w`, or nothing:
//   - a whole file whose first value begins with no separator is read as
//     written without a box (NaN or infinities: refused with their box);
//   - any file holding NaN or infinities is refused with their box, or as a
//     file whose start is not found;
//   - any other file is read as written (a cut one with its warning), or
//     refused with the box that names two starts;
//   - but a file may be read from another start that leaves at most two
//     whole records after it (the limit): the rarity of a first value that
//     begins with separators may outweigh what so few values show.
std::string read_wrong(const Written& w, const ReadBack& got, bool non_finite) {
  const std::size_t own_start = leading_separators(w.bytes.substr(w.text_end_at));
  const bool own_is_true = own_start == w.records_at - w.text_end_at;
  if (got.variables == 0) {
    if (got.boxes.size() != 1 || !contains(got.boxes[0], "cannot be found: it may begin at byte")) {
      return "refused without the box that names two starts";
    }
    return w.whole() && own_is_true ? "a whole file read from its own start was refused" : "";
  }
  const bool right = got.records == w.records;
  const bool limit = !right && got.records.size() <= 2;
  if (non_finite) {
    const bool told = !got.boxes.empty() && (contains(got.boxes[0], "NaN") || contains(got.boxes[0], "Infinity"));
    return told || limit ? "" : "NaN or infinities read without their box";
  }
  if (!right && !limit) return "read " + described(got.records) + "\n   written " + described(w.records);
  if (right && w.whole() && !got.boxes.empty()) return "a box for a whole file: " + got.boxes[0];
  if (right && !w.whole() && (got.boxes.size() != 1 || !contains(got.boxes[0], "is cut"))) {
    return "a cut file read without its one warning";
  }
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

// --- the table: kinds of values x first value x records x header ends x tails ---

// Values as a simulation writes them, by kind: record r of an impact file of
// two aim points, whose first value (a range, shared by the trajectories of
// the first aim point) is given by its bytes where the kind leaves it free.
struct ValueKind {
  const char* name;
  bool first_value_free;
  bool non_finite;  // NaN or infinities among them
  std::vector<double> (*record)(std::size_t r, double first, std::mt19937& random);
};

double around(std::mt19937& random, double size) { return size * std::uniform_real_distribution<double>(-1, 1)(random); }
double range_of(std::size_t r, double first) { return r % 64 < 32 ? first : 27997.86; }
double angle_of(std::size_t r) { return r % 64 < 32 ? 24.97 : 30.0; }
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

const ValueKind kKinds[] = {
    {"Ordinary", true, false,
     [](std::size_t r, double first, std::mt19937& random) {
       return std::vector<double>{range_of(r, first), angle_of(r), around(random, 300), around(random, 150)};
     }},
    {"Round", true, false,
     [](std::size_t r, double first, std::mt19937&) {
       const auto k = static_cast<double>(r);
       return std::vector<double>{range_of(r, first), 15 * static_cast<double>(r % 3), 1.5 + 0.25 * k, -3 - 0.5 * k};
     }},
    {"AllNaN", false, true, [](std::size_t, double, std::mt19937&) { return std::vector<double>(4, kNaN); }},
    {"OneNaNColumn", true, true,
     [](std::size_t r, double first, std::mt19937& random) {
       return std::vector<double>{range_of(r, first), angle_of(r), kNaN, around(random, 150)};
     }},
    {"Infinities", false, true,
     [](std::size_t, double, std::mt19937&) { return std::vector<double>{kInfinity, kInfinity, -kInfinity, kInfinity}; }},
    {"TinyColumns", true, false,
     [](std::size_t r, double first, std::mt19937& random) {
       return std::vector<double>{range_of(r, first), angle_of(r), around(random, 1e-15), around(random, 1e-20)};
     }},
    {"Beyond2To64", true, false,
     [](std::size_t r, double first, std::mt19937& random) {
       return std::vector<double>{range_of(r, first), 3e25 + around(random, 1e25), around(random, 1e22),
                                  around(random, 150)};
     }},
    {"AllZeros", false, false, [](std::size_t, double, std::mt19937&) { return std::vector<double>(4, 0.0); }},
    // Missing-value markers in place of values now and then: a column's size
    // leaps to theirs and back, as a writer writes it.
    {"MarkersAmongValues", true, false,
     [](std::size_t r, double first, std::mt19937& random) {
       return std::vector<double>{range_of(r, first), r % 3 == 1 ? 1e30 : angle_of(r),
                                  r % 2 == 1 ? -9.99e29 : around(random, 300), around(random, 150)};
     }},
};

// Ranges whose first 0 to 3 bytes are separators (2001.2, 1000.9, 1000.2,
// 640.2).
const std::string kRangeBytes[] = {std::string("\x66\x26\xFA\x44", 4), std::string("\x0A\x3C\x7A\x44", 4),
                                   std::string("\x20\x0A\x7A\x44", 4), std::string("\x0A\x0D\x20\x44", 4)};

Records records_of(const ValueKind& kind, std::size_t count, const std::string& first) {
  std::mt19937 random(static_cast<unsigned>(count * 131 + first[0]));
  Records records;
  for (std::size_t r = 0; r < count; ++r) {
    std::vector<double> record = kind.record(r, single_from(first), random);
    for (double& v : record) v = single(v);
    records.push_back(record);
  }
  return records;
}

void PrintTo(const ValueKind& kind, std::ostream* os) { *os << kind.name; }

class EveryKindOfValue : public ::testing::TestWithParam<ValueKind> {};

TEST_P(EveryKindOfValue, IsReadAsWrittenOrRefusedWhateverTheHeaderEndFirstValueAndTail) {
  const ValueKind& kind = GetParam();
  TempFolder tmp;
  CaseFailures failures;
  for (const std::string& first : kRangeBytes) {
    if (!kind.first_value_free && leading_separators(first) > 0) continue;
    for (const std::size_t count : {1, 2, 3, 64}) {
      const Records written = records_of(kind, count, first);
      for (const std::string& text_end : kWritersEnds) {
        for (std::size_t tail = 0; tail < kRecordBytes; ++tail) {
          const Written w = binary_file(text_end, written, tail);
          const std::string wrong = read_wrong(w, read_back(tmp, w), kind.non_finite);
          if (!wrong.empty()) {
            failures.add("acronyms closed by " + spelled(text_end) + ", first value " + spelled(first) + ", " +
                         std::to_string(count) + " records, tail of " + std::to_string(tail) + ": " + wrong);
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindOfValue, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// Many records of values that vary down their columns show where they
// begin: read as written, whole or cut, never refused, whatever the first
// value's bytes.
TEST(EveryKindOfValue, ManyRecordsOfVaryingValuesAreReadAsWritten) {
  TempFolder tmp;
  CaseFailures failures;
  for (const ValueKind& kind : kKinds) {
    if (!kind.first_value_free || kind.non_finite) continue;
    for (const std::string& first : kRangeBytes) {
      const Records written = records_of(kind, 64, first);
      for (const std::string& text_end : kWritersEnds) {
        for (std::size_t tail = 0; tail < kRecordBytes; ++tail) {
          const ReadBack got = read_back(tmp, binary_file(text_end, written, tail));
          if (got.records != written) {
            failures.add(std::string(kind.name) + ", acronyms closed by " + spelled(text_end) + ", first value " +
                         spelled(first) + ", tail of " + std::to_string(tail) + ": " + std::to_string(got.variables) +
                         " variables, " + std::to_string(got.records.size()) + " records read");
          }
        }
      }
    }
  }
}

// Every run of one to four separators, with first values near 1000 whose
// first one to three bytes are separators (1000.158 is 20 0A 7A 44).
const std::vector<std::string> kFirstValues = {
    std::string("\x00\x00\x7A\x44", 4), std::string("\x0A\x00\x7A\x44", 4), std::string("\x0D\x00\x7A\x44", 4),
    std::string("\x20\x00\x7A\x44", 4), std::string("\x09\x00\x7A\x44", 4), std::string("\x20\x0A\x7A\x44", 4),
    std::string("\x0A\x0D\x20\x44", 4)};

class EveryHeaderEnd : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(EveryHeaderEnd, ReadsAsWrittenOrRefuses) {
  const auto [records, first_value] = GetParam();
  const std::string& first = kFirstValues[first_value];
  const Records written = records_of(kKinds[1], records, first);
  TempFolder tmp;
  CaseFailures failures;
  for (const std::string& text_end : separator_runs()) {
    for (const std::size_t tail : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, kRecordBytes - 2,
                                   kRecordBytes - 1}) {
      const Written w = binary_file(text_end, written, tail);
      const std::string wrong = read_wrong(w, read_back(tmp, w), false);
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

// The same for stat files, whose records end in a run and a group number.
TEST(BinaryRecordsStart, StatFilesAreReadAsWrittenOrRefused) {
  TempFolder tmp;
  CaseFailures failures;
  const std::vector<std::pair<int, int>> trailers = {{1, 1}, {1, 2}, {2, 1}};
  for (const std::string& text_end : kWritersEnds) {
    for (const std::string& first : kFirstValues) {
      const Records written = records_of(kKinds[1], trailers.size(), first);
      for (std::size_t tail = 0; tail < kRecordBytes + 8; ++tail) {
        const Written w = binary_file(kAcronyms, text_end, written, tail, trailers);
        const std::string wrong = read_wrong(w, read_back(tmp, w), false);
        if (!wrong.empty()) {
          failures.add("acronyms closed by " + spelled(text_end) + ", first value " + spelled(first) + ", tail of " +
                       std::to_string(tail) + ": " + wrong);
        }
      }
    }
  }
}

// --- files that were read wrong or refused ---------------------------------------

// Records of four NaN after CR LF: a byte early their bytes read as
// -2.0000024 and -2.0000303, which look like measurements. They are read
// from where they begin, whole or cut all but one byte into a fourth
// record, and the first is refused with the box that names its NaN, and
// with no word of a cut record.
TEST(BinaryRecordsStart, RecordsOfNaNAreRefusedNotReadShifted) {
  TempFolder tmp;
  const Records written(3, std::vector<double>(4, kNaN));
  for (const std::size_t tail : {std::size_t{0}, std::size_t{1}, kRecordBytes - 1}) {
    TestRuntime t;
    const std::string path = tmp.file("nan.bin");
    write_bytes(path, binary_file("\r\n", written, tail).bytes);
    clsInputTorvaTrajFile file(t.rt);
    file.OpenFile(path, true);
    ASSERT_EQ(file.NumAcros(), 4) << "tail " << tail;
    file.ReadNextRecord();
    const std::vector<std::string> boxes = t.box_texts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(contains(boxes[0], "value NaN (bytes 00 00 C0 7F) in record 1 of " + path + ", variable RANG (column 1)"))
        << boxes[0];
    for (const std::string& box : boxes) EXPECT_FALSE(contains(box, "is cut")) << box;  // not read, cut or not
    EXPECT_NE(file.value(1), single(-2.0000024));
  }
}

// One record of (27997.86, 24.97) after a blank and CR LF, then five bytes
// of a second: read from the CR, three bytes early, the records would be
// whole, (-0.0001317, -50906.73) and one more of garbage. A first value
// beginning with three separators is far rarer than a cut file.
TEST(BinaryRecordsStart, OneRecordAndFiveBytesAreReadFromTheFilesOwnStart) {
  TempFolder tmp;
  const Records written = {{single(27997.86), single(24.97)}};
  const Written w = binary_file({"RANG", "ANG"}, " \r\n", written, 5);
  const ReadBack got = read_back(tmp, w);
  EXPECT_EQ(got.records, written);
  ASSERT_EQ(got.boxes.size(), 1u);
  EXPECT_TRUE(contains(got.boxes[0], "it has 5 of its 8 bytes"));
}

// A range whose low byte is 0A (a line feed) after CR LF, and columns of
// values a writer writes though they lie beyond 2^-64 .. 2^64 (a residue of
// 1e-20, sizes of 1e22): whole, the file's length and its values say where
// it begins; cut, its values do.
TEST(BinaryRecordsStart, ALineFeedLedFileOfTinyOrHugeValuesIsReadAsWritten) {
  TempFolder tmp;
  CaseFailures failures;
  for (const double scale : {1e-20, 1e-15, 1e22}) {
    std::mt19937 random(7);
    Records written;
    for (std::size_t r = 0; r < 20; ++r) {
      written.push_back({single_from(kRangeBytes[1]), single(24.97), single(around(random, 300) * scale),
                         single(around(random, 150) * scale)});
    }
    for (const std::size_t tail : {std::size_t{0}, std::size_t{1}, std::size_t{7}, kRecordBytes - 1}) {
      const ReadBack got = read_back(tmp, binary_file("\r\n", written, tail));
      if (got.records != written || (tail == 0 && !got.boxes.empty())) {
        failures.add("scale " + std::to_string(scale) + ", tail of " + std::to_string(tail) + ": " +
                     (got.boxes.empty() ? described(got.records) : got.boxes[0]));
      }
    }
  }
}

// Eight columns after a lone CR, the first a range whose low byte is 0A,
// one, two or three of them scaled by 1e22 or 1e-22: whole, in twelve draws
// each.
TEST(BinaryRecordsStart, ALoneCrBeforeALineFeedLedRangeWithScaledColumnsIsReadAsWritten) {
  std::vector<std::string> names;
  for (int i = 1; i <= 8; ++i) names.push_back("V" + std::to_string(i));
  TempFolder tmp;
  CaseFailures failures;
  for (const int scaled : {1, 2, 3}) {
    for (unsigned draw = 0; draw < 12; ++draw) {
      std::mt19937 random(draw);
      Records written;
      for (std::size_t r = 0; r < 30; ++r) {
        std::vector<double> record = {single_from(kRangeBytes[1])};
        for (int i = 1; i < 8; ++i) {
          const double scale = i <= scaled ? (i % 2 ? 1e22 : 1e-22) : 1;
          record.push_back(single(around(random, 500) * scale));
        }
        written.push_back(record);
      }
      const ReadBack got = read_back(tmp, binary_file(names, "\r", written, 0));
      if (got.records != written || !got.boxes.empty()) {
        failures.add(std::to_string(scaled) + " columns scaled, draw " + std::to_string(draw) + ": " +
                     (got.boxes.empty() ? described(got.records) : got.boxes[0]));
      }
    }
  }
}

// A whole file of one record whose range begins with a line feed: read,
// and no word of a cut record.
TEST(BinaryRecordsStart, AWholeOneRecordFileLedByALineFeedIsReadWithoutABox) {
  TempFolder tmp;
  for (const std::string& text_end : kWritersEnds) {
    const Records written = records_of(kKinds[0], 1, kRangeBytes[1]);
    const ReadBack got = read_back(tmp, binary_file(text_end, written, 0));
    EXPECT_EQ(got.records, written) << spelled(text_end);
    EXPECT_TRUE(got.boxes.empty()) << spelled(text_end) << ": " << got.boxes[0];
  }
}

// --- more of the rule ---------------------------------------------------------------

// Records of more than 1024 bytes (300 values) are compared one read at a
// time: the same choices as for narrow ones.
TEST(BinaryRecordsStart, WideRecordsAreReadAsWritten) {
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
      for (std::size_t i = 0; i < kValues; ++i) {
        record.push_back(single(1000 + 0.5 * static_cast<double>(i) + 7 * static_cast<double>(r)));
      }
      written.push_back(record);
    }
    std::fill(written[0].begin(), written[0].end(), 3.0);
    written[0][0] = single_from(first);
    for (const std::string& text_end : kWritersEnds) {
      for (const std::size_t tail : {std::size_t{0}, std::size_t{1}, 4 * kValues - 1}) {
        const ReadBack got = read_back(tmp, binary_file(names, text_end, written, tail));
        if (got.records != written) {
          failures.add("acronyms closed by " + spelled(text_end) + ", first value " + spelled(first) + ", tail of " +
                       std::to_string(tail) + ": " + std::to_string(got.records.size()) + " records read");
        }
      }
    }
  }
}

// Records of 3, 1000 and 38 zeros, cut all but one byte into a fourth:
// read from the LF before them, the records would be whole, of 2.0000024
// (or 2), 1.66e35, a denormal and zeros. Zeros tell nothing.
TEST(BinaryRecordsStart, ZerosTellNothing) {
  std::vector<std::string> names;
  for (int i = 1; i <= 40; ++i) names.push_back("V" + std::to_string(i));
  std::vector<double> record(40, 0.0);
  record[0] = 3;
  record[1] = 1000;
  const Records written(3, record);
  TempFolder tmp;
  EXPECT_EQ(read_back(tmp, binary_file(names, "\r\n", written, 4 * 40 - 1)).records, written);
}

// Missing-value markers alone (1e30 and the largest single): a byte early
// their bytes read as -3.2e6 and -3.95e6, in step down their columns, and
// nothing but the rarity of a first value that begins with separators tells
// the two readings apart. The file's own start is read, whole or cut; where
// the tail leaves whole records a byte early, the two starts weigh alike and
// the file is refused.
TEST(BinaryRecordsStart, MarkersAloneAreReadFromTheFilesOwnStartOrRefused) {
  TempFolder tmp;
  CaseFailures failures;
  const Records written(3, {single(1e30), single(-1e30), std::numeric_limits<float>::max(), single(1e30)});
  for (const std::string& text_end : kWritersEnds) {
    for (std::size_t tail = 0; tail < kRecordBytes; ++tail) {
      const ReadBack got = read_back(tmp, binary_file(text_end, written, tail));
      const bool refused = got.variables == 0;
      if (refused != (tail == kRecordBytes - 1) || (!refused && got.records != written)) {
        failures.add(spelled(text_end) + ", tail of " + std::to_string(tail) + ": " +
                     (refused ? got.boxes[0] : described(got.records)));
      }
    }
  }
}

// A run stopped mid-write, after a blank and CR LF: five records and seven
// bytes of a sixth. Read from the LF, the records would be whole, as six
// records of -2.0000024 and 1.08e-19.
TEST(BinaryRecordsStart, CutTailAfterABlankAndCrLfLeavesTheRecordsInStep) {
  TempFolder tmp;
  const Records written(5, {1.5, 2.5});
  EXPECT_EQ(read_back(tmp, binary_file({"X", "Y"}, " \r\n", written, 7)).records, written);
}

// Records of bytes 01 alone (2.4e-38, a size beyond any measurement, in
// every reading), cut mid-record: every reading shows the same signs, and
// the file's own start is read, the tail left out with its warning.
TEST(BinaryRecordsStart, WhereEveryReadingShowsAShiftTheFilesOwnStartIsRead) {
  TempFolder tmp;
  const std::string header = binary_file_bytes("T", kAcronyms, {}, {}, "\r\n");
  TestRuntime t;
  const std::string path = tmp.file("cut.bin");
  write_bytes(path, header + std::string(3 * kRecordBytes + 1, '\x01'));
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  EXPECT_EQ(file.NumAcros(), 4);
  EXPECT_EQ(file.GetFilePosition(), static_cast<std::int64_t>(header.size()) + 1);
  EXPECT_EQ(t.box_texts().size(), 1u);
}

// Two starts that weigh alike and read other values: the file is refused
// when it is opened, in one box that names both, with no variables. Three
// records of markers after CR LF and all but one byte of a fourth: a byte
// early the records are whole, and in step.
TEST(BinaryRecordsStart, WhereTwoStartsWeighAlikeTheFileIsRefused) {
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("alike.bin");
  const Written w = binary_file("\r\n", Records(3, {single(1e30), single(-1e30), single(1e30), single(1e30)}),
                                kRecordBytes - 1);
  write_bytes(path, w.bytes);
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  EXPECT_EQ(t.box_texts(), std::vector<std::string>{" Error # 63 " + first_record_not_found(path, w.records_at + 1,
                                                                                           w.records_at) +
                                                    "\rIn module ReadHeader"});
  EXPECT_EQ(file.NumAcros(), 0);
  EXPECT_EQ(file.Acronym(1), "");
  EXPECT_EQ(file.TimeAcro(), 0);
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(file.NumEntries(), 0);
}

// The start taken leads every other by at least 6 bits. Records of two
// values, 11.2 and 57.58 (bytes 11 22 33 41, 44 55 66 42), after a lone LF:
// read a byte early, from the LF, they are 3.4e-8 and 2.5e23, in step down
// their columns, no sign of a shift. In the last of four records the first
// column leaps to 2.9e6 (a sign at the file's own start only, its bytes a
// byte early being a mantissa's). Weighed, in bits:
//   - whole, the leap: own +6 - 8 = -2, a byte early -6: a lead of 4;
//   - cut 3 bytes into a fifth record, the leap: own -8, a byte early -6: a
//     lead of 2, the other way;
//   - cut so, no leap: own 0, a byte early -6: a lead of 6 (the rarity of a
//     line feed in a value alone).
// Leads of 2 and 4 are refused, naming the heavier start first; a lead of
// 6 is read as written, with the cut record's warning.
struct LeadCase {
  const char* name;
  bool leap;
  std::size_t tail;
  int lead;  // of the heavier start, in bits
};

void PrintTo(const LeadCase& c, std::ostream* os) { *os << c.name; }

class ClearLead : public ::testing::TestWithParam<LeadCase> {};

TEST_P(ClearLead, IsSixBits) {
  const LeadCase& c = GetParam();
  const std::uint32_t first = 0x41332211u, second = 0x42665544u, leapt = 0x4A332211u;
  Records written;
  for (int r = 0; r < 4; ++r) {
    written.push_back({std::bit_cast<float>(r == 3 && c.leap ? leapt : first), std::bit_cast<float>(second)});
  }
  const Written w = binary_file({"X", "Y"}, "\n", written, c.tail);
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("lead.bin");
  write_bytes(path, w.bytes);
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  if (c.lead >= 6) {
    EXPECT_EQ(file.NumAcros(), 2);
    EXPECT_EQ(file.GetFilePosition(), static_cast<std::int64_t>(w.records_at) + 1);
    EXPECT_EQ(t.box_texts(), std::vector<std::string>{cut_tail_warning(path, c.tail, 8, 4)});
    return;
  }
  // The heavier start first: the file's own when it leads, else the LF.
  const std::size_t own = w.records_at + 1, early = w.records_at;
  const bool own_heavier = c.tail == 0;
  EXPECT_EQ(t.box_texts(),
            std::vector<std::string>{" Error # 63 " +
                                     first_record_not_found(path, own_heavier ? own : early, own_heavier ? early : own) +
                                     "\rIn module ReadHeader"});
  EXPECT_EQ(file.NumAcros(), 0);
}

INSTANTIATE_TEST_SUITE_P(Leads, ClearLead,
                         ::testing::Values(LeadCase{"TwoBitsToTheLineFeed", true, 3, 2},
                                           LeadCase{"FourBitsToTheFilesOwnStart", true, 0, 4},
                                           LeadCase{"SixBitsToTheFilesOwnStart", false, 3, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// Random records behind random separators and tails, read back. Values as
// a simulation writes them: each column of its own size (1e-20 to 1e25),
// varying within a decade down the column, with zeros and missing-value
// markers among them; in a third of the files a first value (a range) whose
// first one to three bytes are separators. Each file is read as the table
// says.
TEST(BinaryRecordsStart, RandomRecordsBehindRandomSeparatorsReadBack) {
  std::mt19937 random(20240611);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto uniform = [&] { return random() / 4294967296.0; };
  TempFolder tmp;
  CaseFailures failures;
  for (int c = 0; c < 3000; ++c) {
    const int n = 1 + below(8);
    const bool stat_file = below(5) == 0;
    const std::size_t record_bytes = 4 * static_cast<std::size_t>(n) + (stat_file ? 8 : 0);
    std::string text_end;
    for (int i = 1 + below(6); i > 0; --i) text_end += kSeparators[static_cast<std::size_t>(below(4))];
    const int count = below(81);
    const int separators_first = below(3) == 0 ? 1 + below(3) : 0;
    std::vector<std::string> names;
    std::vector<double> sizes;
    for (int i = 1; i <= n; ++i) {
      names.push_back("V" + std::to_string(i));
      sizes.push_back(std::pow(10.0, -20 + 45 * uniform()));
    }
    // The first value, given its bytes below, is a range like the rest of its column.
    if (separators_first > 0) sizes[0] = 1000;
    Records written;
    std::vector<std::pair<int, int>> trailers;
    for (int r = 0; r < count; ++r) {
      std::vector<double> record;
      for (int i = 0; i < n; ++i) {
        const int kind = below(100);
        double v = kind < 8 ? 0.0 : kind < 11 ? (below(2) ? 1e30 : -1e30)
                                              : (below(2) ? 1 : -1) * sizes[static_cast<std::size_t>(i)] * (1 + 9 * uniform());
        if (r == 0 && i == 0 && separators_first > 0) {
          unsigned char b[4];
          datafiles::write_le_float(static_cast<float>(1000 + below(9000)), b);
          for (int k = 0; k < separators_first; ++k) b[k] = static_cast<unsigned char>(kSeparators[static_cast<std::size_t>(below(4))]);
          v = datafiles::read_le_float(b);
        }
        record.push_back(single(v));
      }
      written.push_back(record);
      trailers.emplace_back(1 + below(5), 1 + below(3));
    }
    const std::size_t tail = below(2) ? 0 : static_cast<std::size_t>(below(static_cast<int>(record_bytes)));
    Written w = binary_file(names, text_end, written, tail, stat_file ? trailers : std::vector<std::pair<int, int>>{});
    const ReadBack got = read_back(tmp, w);
    std::string wrong = read_wrong(w, got, false);
    // A stat file's run and group numbers are no values: only the values are compared.
    if (!wrong.empty()) {
      failures.add("case " + std::to_string(c) + ": " + std::to_string(n) + " values, " + spelled(text_end) + ", " +
                   std::to_string(count) + " records, tail of " + std::to_string(tail) + ": " + wrong);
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
  for (const std::string& text_end : kWritersEnds) {
    for (const std::string& first : kFirstValues) {
      const Records record = records_of(kKinds[1], 1, first);
      for (std::size_t tail = 1; tail < kRecordBytes; ++tail) {
        Written w = binary_file(text_end, {}, 0);
        w.bytes += single_bytes(record[0]).substr(0, tail);
        const ReadBack got = read_back(tmp, w);
        if (!got.records.empty()) {
          failures.add("acronyms closed by " + spelled(text_end) + ", " + spelled(single_bytes(record[0]).substr(0, tail)) +
                       ": read " + described(got.records));
        }
      }
    }
  }
}

TEST(BinaryRecordsStart, AFileWithoutVariablesHasNoRecords) {
  TempFolder tmp;
  Written w = binary_file({}, "\r\n", {}, 0);
  w.bytes += "\x01\x02\x03";
  const ReadBack got = read_back(tmp, w);
  EXPECT_EQ(got.variables, 0);
  EXPECT_TRUE(got.records.empty());
  EXPECT_TRUE(got.boxes.empty());
}

// --- each step of the choice on bytes alone -----------------------------------------

// The file from the first byte after the last acronym, records of two values.
struct StartCase {
  const char* name;
  std::string rest;
  datafiles::BinaryRecordsStart start;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

std::string repeated(const std::string& bytes, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += bytes;
  return all;
}

class StartOnBytes : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartOnBytes, IsWhereTheWeightsSay) {
  EXPECT_EQ(datafiles::FindBinaryRecordsStart(GetParam().rest, {8, 2}), GetParam().start);
}

const std::string kOrdinary = single_bytes({1.5, 2.5});
const std::string kMarkers = single_bytes({1e30, 1e30});
const std::string kNaNs = single_bytes({kNaN, kNaN});
const std::string kLineFeedLed("\x0A\x00\x7A\x44", 4);  // 1000.0006

INSTANTIATE_TEST_SUITE_P(
    Cases, StartOnBytes,
    ::testing::Values(
        // A lone CR before 1000.0006, then measured values: the length and
        // the values agree a byte early.
        StartCase{"LengthAndValuesTellALoneCrBeforeALineFeed",
                  "\r" + kLineFeedLed + bytes_of(24.97f) + repeated(single_bytes({1234.5, 24.97}), 4), {1}},
        StartCase{"ValuesTellACutFile", " \r\n" + repeated(kOrdinary, 5) + kOrdinary.substr(0, 7), {3}},
        // The file's own start leaves whole records: NaN shows no shift,
        // and -2.0000024 a byte early is no evidence against it.
        StartCase{"RecordsOfNaNKeepTheLengthsStart", "\r\n" + repeated(kNaNs, 3), {2}},
        StartCase{"RecordsOfNaNCutKeepTheFilesOwnStart", "\r\n" + repeated(kNaNs, 3) + kNaNs.substr(0, 1), {2}},
        StartCase{"MarkersKeepTheFilesOwnStart", "\r\n" + repeated(kMarkers, 3) + "\xCA", {2}},
        // A cut file whose first value may take a line feed: one record of
        // 1.5, 2.5 read from the LF is (-2.0000024, 1.08e-19), a value
        // that shows a shift; from the run's end, whole values again.
        StartCase{"AShiftedReadingLoses", "\r\n" + kOrdinary + kOrdinary.substr(0, 5), {2}},
        // The file's own start leaves whole records, but its values jump
        // down their columns while a byte early they are in step: the
        // values, several signs more, outweigh the length.
        StartCase{"ValuesClearlyShiftedOutweighTheLength",
                  "\r" + kLineFeedLed + bytes_of(24.97f) +
                      repeated(single_bytes({1234.5, 24.97}) + single_bytes({27997.86, 0.31}), 3) + bytes_of(1.0f).substr(0, 1),
                  {1}},
        StartCase{"NothingToReadIsNoRecord", "\r\n\x01\x01\x01", {2}},
        // The limit of few values: a whole file whose own values hold signs
        // of a shift, which readings a byte early of so few values do not
        // show. One value below 2^-100, or one column that falls by 2^17,
        // and the two starts weigh alike; two tiny values, and the LF
        // outweighs the file's own start.
        StartCase{"OneWholeRecordWithATinyValueIsRefused", "\r\n" + single_bytes({5091.46973, 8.94088864e-33}),
                  {2, false, 1}},
        StartCase{"TwoWholeRecordsWhoseColumnFallsAreRefused",
                  "\r\n" + single_bytes({2897.23193, 85.9377899, 0.0312084723, 87.1155167}), {2, false, 1}},
        StartCase{"TwoWholeRecordsWithTwoTinyValuesAreReadFromTheLineFeed",
                  "\r\n" + single_bytes({7115.51611, 24.6916943, 5.40833857e-33, 5.09560124e-33}), {1}},
        StartCase{"SeparatorsToTheEnd", "\r\n\r\n", {4}}),
    [](const auto& info) { return std::string(info.param.name); });

// A run of separators said to reach beyond the file's end (a file grown
// since its length was taken) ends there.
TEST(StartOnBytes, ARunPastTheEndOfTheFileEndsThere) {
  const auto read_nothing = [](std::int64_t, unsigned char*, std::size_t) { return std::size_t{0}; };
  EXPECT_EQ(datafiles::FindBinaryRecordsStart(10, 5, {8, 2}, read_nothing).offset, 5);
}

// --- what alone shows a shift: one line each -------------------------------------

struct SignCase {
  const char* name;
  std::uint32_t bits;
  bool shift;
};

class Sign : public ::testing::TestWithParam<SignCase> {};

TEST_P(Sign, IsWhatAShiftMakesAndAWriterDoesNot) {
  EXPECT_EQ(datafiles::ShowsAShift(std::bit_cast<float>(GetParam().bits)), GetParam().shift)
      << std::bit_cast<float>(GetParam().bits);
}

std::uint32_t bits_of(float v) { return std::bit_cast<std::uint32_t>(v); }

INSTANTIATE_TEST_SUITE_P(
    Values, Sign,
    ::testing::Values(SignCase{"Zero", 0u, false}, SignCase{"NegativeZero", 0x80000000u, false},
                      SignCase{"Range", bits_of(1000.0f), false}, SignCase{"NegativeOffset", bits_of(-3.25f), false},
                      SignCase{"Residue", bits_of(1e-20f), false}, SignCase{"Huge", bits_of(3e25f), false},
                      SignCase{"MissingValueMarker", bits_of(1e30f), false},
                      SignCase{"NegativeMarker", bits_of(-9.99e29f), false},
                      SignCase{"TinyRoundMarker", bits_of(1e-35f), false},
                      SignCase{"LargestSingle", bits_of(std::numeric_limits<float>::max()), false},
                      SignCase{"NaN", 0x7FC00000u, false}, SignCase{"NegativeNaN", 0xFFC00000u, false},
                      SignCase{"Infinity", 0x7F800000u, false}, SignCase{"NegativeInfinity", 0xFF800000u, false},
                      SignCase{"Denormal", 0x00000044u, true}, SignCase{"NegativeDenormal", 0x803FC000u, true},
                      // NaN's bytes read a byte early after CR LF: 0A 00 00 C0.
                      SignCase{"NaNReadAByteEarly", 0xC000000Au, true},
                      // 1000 (00 00 7A 44) read a byte early after a 44: 44 00 00 7A.
                      SignCase{"RoundValueReadAByteEarly", 0x7A000044u, true},
                      SignCase{"SizeBeyondMarkers", bits_of(1.2345678e35f), true},
                      SignCase{"SizeBelowResidues", bits_of(1.2345678e-35f), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace datafiles_test
