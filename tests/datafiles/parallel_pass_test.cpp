// The open-time pass over a large ASCII file, shared out among threads,
// finds what one pass through the file finds: the same minimum and maximum
// (the first of equal values, so 0 and -0 stay apart), record count,
// current values and boxes. A file it cannot take whole goes the one-by-one
// way. Small parts make small files take the threaded road. A stop signal
// ends the pass at its next block on either road.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "datafiles/plain_record_scan.h"
#include "datafiles/torva_traj_file.h"
#include "platform/stop_signals.h"
#include "tests/platform/program_end_of.h"

namespace {

using datafiles::clsInputTorvaTrajFile;
using datafiles::PlainScanPlan;
using namespace datafiles_test;
using platform_test::program_end_of;

constexpr PlainScanPlan kOneByOne{1, 1};
constexpr PlainScanPlan kSmallParts{5, 16};

// Values as bits, so that 0 and -0 differ.
std::vector<std::uint64_t> bits(const std::vector<double>& values) {
  std::vector<std::uint64_t> out;
  for (const double v : values) out.push_back(std::bit_cast<std::uint64_t>(v));
  return out;
}

struct Opened {
  std::vector<std::uint64_t> min, max, current;
  int entries = 0;
  std::vector<std::string> boxes;
  std::vector<std::vector<std::uint64_t>> records;  // as read after the open
  bool operator==(const Opened&) const = default;
};

Opened open_with(const std::string& path, const PlainScanPlan& plan) {
  TestRuntime t;
  clsInputTorvaTrajFile f(t.rt);
  f.SetPlainScanPlan(plan);
  f.OpenFile(path, true);
  Opened o;
  std::vector<double> min, max, current;
  for (int i = 1; i <= f.NumAcros(); ++i) {
    min.push_back(f.MinVal(i));
    max.push_back(f.MaxVal(i));
    current.push_back(f.value(i));
  }
  o.min = bits(min);
  o.max = bits(max);
  o.current = bits(current);
  o.entries = f.NumEntries();
  for (int r = 0; r < 200 && !f.atEnd(); ++r) {
    f.ReadNextRecord();
    std::vector<double> record;
    for (int i = 1; i <= f.NumAcros(); ++i) record.push_back(f.value(i));
    o.records.push_back(bits(record));
  }
  o.boxes = t.box_texts();
  return o;
}

struct PassCase {
  const char* name;
  std::string records;  // the text after the header of RANG ANG TIME X Y
  bool threaded;        // the threads take the whole file
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

// Records of five values, many of them: parts then begin inside records.
std::string many(int count, const char* separator = " ", const char* line_end = "\r\n") {
  std::string text;
  for (int r = 0; r < count; ++r) {
    for (int i = 0; i < 5; ++i) {
      text += std::to_string(1000 + r % 7) + "." + std::to_string((r * 7 + i * 3) % 10) + "25";
      text += i == 4 ? line_end : separator;
    }
  }
  return text;
}

std::string repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

class ThreadedPass : public ::testing::TestWithParam<PassCase> {};

TEST_P(ThreadedPass, FindsWhatOnePassFinds) {
  const PassCase& c = GetParam();
  TempFolder tmp;
  const std::string path = tmp.file("data.asc");
  const std::string header = "1Pass\r\n 0 0 5\r\nRANG ANG TIME X Y\r\n";
  write_bytes(path, header + c.records);

  const Opened one_by_one = open_with(path, kOneByOne);
  const Opened threaded = open_with(path, kSmallParts);
  EXPECT_EQ(threaded, one_by_one);
  EXPECT_FALSE(one_by_one.records.empty());

  // Which road the file took.
  TestRuntime t;
  platform::File& f = t.files.get(t.files.open_free(path, platform::OpenMode::Input));
  EXPECT_EQ(datafiles::ScanPlainRecords(f, static_cast<std::int64_t>(header.size()), 5, kSmallParts).has_value(),
            c.threaded);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThreadedPass,
    ::testing::Values(
        PassCase{"WritersLayout", many(40), true},
        PassCase{"OneLineEach", many(40, "\n", "\n"), true},
        PassCase{"CarriageReturnsAndTabs", many(40, "\t", "\r"), true},
        PassCase{"BlankLinesBetweenAndAfter", many(20, "  ", "\r\n\r\n") + " \r\n\t\r\n", true},
        PassCase{"RecordsSpreadOverLines", many(40, "\r\n  ", " "), true},
        // TIME (the third value) keeps -1 out of its minimum after the first
        // record; other variables do not.
        PassCase{"NoTimeMarks", "1 2 5 -3 4\n" + many(30) + "7 8 -1 -1 -1\n" + many(10), true},
        PassCase{"NoTimeInTheFirstRecord", "1 2 -1 3 4\n" + many(30), true},
        // The first of equal values stays: 0 before -0 and -0 before 0.
        PassCase{"SignedZerosAsMinimum", many(20) + "0 -0 0 -0 0\n-0 0 -0 0 -0\n" + many(20) + "-0 0 -0 0 -0\n" + many(5), true},
        PassCase{"SignedZerosAsMaximum", repeat("-7 -7 -7 -7 -7\n", 20) + "-0 0 -0 0 -0\n" + repeat("-7 -7 -7 -7 -7\n", 5) +
                                             "0 -0 0 -0 0\n-0 -0 -0 -0 -0\n" + repeat("-7 -7 -7 -7 -7\n", 5), true},
        PassCase{"OneRecord", "1 2 3 4 5\r\n", false},
        // Anything but plain numbers: the one-by-one way, boxes and all.
        PassCase{"WordLate", many(30) + "1 2 abc 4 5\r\n" + many(5), false},
        PassCase{"CommaSeparated", many(30) + "1,2,3,4,5\r\n", false},
        PassCase{"DExponent", many(30) + "1 2 3 4 5D1\r\n", false},
        PassCase{"BeyondASingle", many(30) + "1 2 3 4 1e39\r\n", false},
        PassCase{"LastRecordCutShort", many(30) + "1 2 3\r\n", false},
        PassCase{"ManyLeadingZeros", many(30) + std::string(300, '0') + "1 2 3 4 5\r\n", true}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// A file shorter than two parts is read one record at a time.
TEST(ThreadedPass, NeedsTwoParts) {
  TempFolder tmp;
  const std::string path = tmp.file("data.asc");
  write_bytes(path, many(10));
  TestRuntime t;
  platform::File& f = t.files.get(t.files.open_free(path, platform::OpenMode::Input));
  const auto size = static_cast<std::int64_t>(read_bytes(path).size());
  EXPECT_FALSE(datafiles::ScanPlainRecords(f, 0, 5, PlainScanPlan{8, size}).has_value());
  const std::optional<datafiles::PlainScan> scan = datafiles::ScanPlainRecords(f, 0, 5, PlainScanPlan{8, size / 2});
  ASSERT_TRUE(scan.has_value());
  EXPECT_EQ(scan->values, 50);
  EXPECT_EQ(scan->last[1], single(1002.325)) << "the last record's first value";
}

// A stop signal raised at the first read past `offset` of the files of
// `files`; the reads that begin after it are counted.
struct StopAtRead {
  std::atomic<bool> stopped{false};
  std::atomic<int> reads_after{0};

  StopAtRead(platform::FileTable& files, std::int64_t offset) {
    files.watch_reads([this, offset](const std::string&, std::int64_t at) {
      if (stopped) {
        ++reads_after;
      } else if (at >= offset && !stopped.exchange(true)) {
        raise(SIGTERM);
      }
    });
  }
};

class StopSignal : public ::testing::Test {
 protected:
  StopSignal() {
    platform::stop_signals::install();
    write_bytes(path_, kHeader + many(80000));  // 3.6 MB: 14 blocks
  }
  ~StopSignal() override { platform::stop_signals::reset_for_tests(); }

  static constexpr const char* kHeader = "1Pass\r\n 0 0 5\r\nRANG ANG TIME X Y\r\n";
  static constexpr std::int64_t kStopAt = 1 << 20;
  TempFolder tmp_;
  const std::string path_ = tmp_.file("data.asc");
};

struct StopCase {
  const char* name;
  PlainScanPlan plan;
  int reads_after;  // the most reads that may begin once the stop came: those other threads had begun
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StoppedPass : public StopSignal, public ::testing::WithParamInterface<StopCase> {};

// A stop signal that comes while the open-time pass reads a large file ends
// the opening (the program's end) at the next block of each thread, not
// after the rest of the file.
TEST_P(StoppedPass, EndsAtTheNextBlockNotAtTheEndOfTheFile) {
  const StopCase& c = GetParam();
  TestRuntime t;
  clsInputTorvaTrajFile f(t.rt);
  f.SetPlainScanPlan(c.plan);
  const StopAtRead stop(t.files, kStopAt);
  const std::optional<int> ended = program_end_of([&] { f.OpenFile(path_, true); });
  ASSERT_TRUE(stop.stopped) << "the pass never read past " << kStopAt;
  EXPECT_EQ(ended, 128 + SIGTERM);
  EXPECT_LE(stop.reads_after, c.reads_after);
}

INSTANTIATE_TEST_SUITE_P(Roads, StoppedPass,
                         ::testing::Values(StopCase{"OneByOne", kOneByOne, 0},
                                           StopCase{"Threaded", PlainScanPlan{4, 256 << 10}, 3}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The threads' scan stopped is no scan that gave up: the reader would read
// the file again one record at a time.
TEST_F(StopSignal, TheThreadedScanEndsTheProgramOnceItsThreadsAreBack) {
  TestRuntime t;
  platform::File& f = t.files.get(t.files.open_free(path_, platform::OpenMode::Input));
  const StopAtRead stop(t.files, kStopAt);
  const auto begin = static_cast<std::int64_t>(std::string(kHeader).size());
  EXPECT_EQ(program_end_of([&] { datafiles::ScanPlainRecords(f, begin, 5, PlainScanPlan{4, 256 << 10}); }),
            128 + SIGTERM);
  EXPECT_TRUE(stop.stopped);
}

}  // namespace
