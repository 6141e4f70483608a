// A data file cut short, rewritten, grown or replaced while it is read:
// the reader refuses it as it refuses a damaged record (RecordFault, the
// box of the member that noticed), whether the records are read one by one
// or the open-time pass takes them, on its threads or not. A change of the
// file's status alone is no change of it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "data_test_support.h"
#include "datafiles/little_endian.h"
#include "datafiles/torva_traj_file.h"
#include "tests/platform/change_while_read.h"

namespace datafiles_test {
namespace {

using datafiles::clsInputTorvaTrajFile;
using platform_test::change_while_read;
using platform_test::cut_to;
using platform_test::FileChange;
using platform_test::rewrite_with;

constexpr std::int64_t kBlock = static_cast<std::int64_t>(platform::File::kBlockBytes);

// Records "r r.5 -r" from 1 until the text holds `bytes`; the offsets where
// records begin.
std::string ascii_file(std::size_t bytes, std::vector<std::int64_t>* starts = nullptr) {
  std::string text = "1T\r\n 0 0 3\r\nA B C\r\n";
  for (int r = 1; text.size() < bytes; ++r) {
    if (starts) starts->push_back(static_cast<std::int64_t>(text.size()));
    text += std::to_string(r) + " " + std::to_string(r) + ".5 " + std::to_string(-r) + "\r\n";
  }
  return text;
}

std::string binary_file(std::size_t bytes) {
  std::string text = "Title";
  text.resize(100, ' ');
  unsigned char b[4];
  for (const std::int32_t v : {0, 0, 3}) {
    datafiles::write_le_int32(v, b);
    text.append(reinterpret_cast<char*>(b), 4);
  }
  text += "A B C\r\n";
  for (int r = 1; text.size() < bytes; ++r) {
    for (const double v : {r * 1.0, r + 0.5, -r * 1.0}) {
      datafiles::write_le_float(static_cast<float>(v), b);
      text.append(reinterpret_cast<char*>(b), 4);
    }
  }
  return text;
}

// The same bytes with other values: every 5 of the records a 7.
std::string with_other_values(std::string bytes) {
  for (std::size_t k = bytes.find("A B C") + 7; k < bytes.size(); ++k) {
    if (bytes[k] == '5') bytes[k] = '7';
  }
  return bytes;
}

std::string changed_description(const std::string& path) { return path + " changed while it was read"; }

// The offset of a value's ".5" just past `offset`: a cut there leaves a
// record short in the middle of a value.
std::int64_t in_a_value_after(const std::string& bytes, std::int64_t offset) {
  return static_cast<std::int64_t>(bytes.find(".5", static_cast<std::size_t>(offset)));
}

// The same bytes with a word in place of a value's digit past `offset`.
std::string with_a_word_after(std::string bytes, std::int64_t offset) {
  bytes.replace(static_cast<std::size_t>(in_a_value_after(bytes, offset)) - 1, 1, "x");
  return bytes;
}

struct ReadingCase {
  const char* name;
  std::function<std::string()> bytes;
  // Made before the first read from the second block on, once the file is open.
  std::function<FileChange(const std::string& bytes)> change;
  bool copy;                 // ReadDataRecord, else ReadNextRecord
  const char* noticed_by;    // the member whose box tells it
  const char* prefix;        // of that box
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class ChangedWhileRead : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ChangedWhileRead, IsRefusedLikeADamagedRecord) {
  const ReadingCase& c = GetParam();
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("data.asc");
  const std::string bytes = c.bytes();
  write_bytes(path, bytes);
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  ASSERT_EQ(file.RecordFault().number, 0);
  ASSERT_TRUE(t.box_texts().empty());
  change_while_read(t.files, "data.asc", 0, kBlock, c.change(bytes));

  std::vector<double> v(4);
  for (int records = 0; !file.atEnd(); ++records) {
    ASSERT_LT(records, 100000) << "no end";
    if (c.copy) {
      file.ReadDataRecord(v);
    } else {
      file.ReadNextRecord();
    }
  }
  const std::string description = changed_description(path);
  EXPECT_EQ(t.box_texts(), std::vector<std::string>{std::string(c.prefix) + "62 " + description + "\rIn module " +
                                                    c.noticed_by});
  EXPECT_EQ(file.RecordFault().number, 62);
  EXPECT_EQ(file.RecordFault().description, description);
  // The reading is over: the end is there, and a record read stops there,
  // without a second box; a read with no end test says the change again.
  EXPECT_TRUE(file.atEnd());
  file.ReadNextRecord();
  EXPECT_EQ(t.box_texts().size(), 1u);
  file.ReadDataRecord(v);
  ASSERT_EQ(t.box_texts().size(), 2u);
  EXPECT_EQ(t.box_texts()[1], "Error # 62 " + description + "\rIn module ReadDataRecord");
}

// A cut at a record's start and one inside a value: both fall in the third
// block, which the reader has not read yet when the change is made.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangedWhileRead,
    ::testing::Values(
        ReadingCase{"AsciiCutBetweenRecords", [] { return ascii_file(3 * kBlock); },
                    [](const std::string& bytes) {
                      std::vector<std::int64_t> starts;
                      ascii_file(bytes.size(), &starts);
                      return cut_to(*std::lower_bound(starts.begin(), starts.end(), 2 * kBlock + 100));
                    },
                    false, "atEnd", " Error # "},
        ReadingCase{"AsciiCutInAValueReadOneByOne", [] { return ascii_file(3 * kBlock); },
                    [](const std::string& bytes) { return cut_to(static_cast<std::int64_t>(bytes.rfind(".5", 2 * kBlock + 100))); },
                    false, "ReadNextRecord", " Error # "},
        ReadingCase{"AsciiCutInAValueCopied", [] { return ascii_file(3 * kBlock); },
                    [](const std::string& bytes) { return cut_to(static_cast<std::int64_t>(bytes.rfind(".5", 2 * kBlock + 100))); },
                    true, "ReadDataRecord", "Error # "},
        ReadingCase{"AsciiRewrittenWithOtherValues", [] { return ascii_file(3 * kBlock); },
                    [](const std::string& bytes) { return rewrite_with(with_other_values(bytes)); },
                    false, "atEnd", " Error # "},
        ReadingCase{"AsciiGrown", [] { return ascii_file(3 * kBlock); },
                    [](const std::string& bytes) { return rewrite_with(bytes + "1 2 3\r\n"); }, true, "atEnd",
                    " Error # "},
        // A word where a value stood: the file, not the record, is at fault.
        ReadingCase{"AsciiRewrittenWithAWord", [] { return ascii_file(3 * kBlock); },
                    [](const std::string& bytes) {
                      std::string other = bytes;
                      other.replace(other.rfind(".5", 2 * kBlock + 100) - 1, 1, "x");
                      return rewrite_with(other);
                    },
                    false, "ReadNextRecord", " Error # "},
        ReadingCase{"BinaryCutInARecord", [] { return binary_file(3 * kBlock); },
                    [](const std::string&) { return cut_to(2 * kBlock + 101); }, false, "ReadNextRecord",
                    " Error # "},
        ReadingCase{"BinaryCutAndCopied", [] { return binary_file(3 * kBlock); },
                    [](const std::string&) { return cut_to(2 * kBlock + 101); }, true, "ReadDataRecord", "Error # "},
        // A NaN where a value stood: the file, not the record, is at fault.
        ReadingCase{"BinaryRewrittenWithANaN", [] { return binary_file(3 * kBlock); },
                    [](const std::string& bytes) {
                      const std::size_t records = 100 + 12 + 7, at = 2 * kBlock + 100;
                      std::string other = bytes;
                      other.replace(records + ((at - records) / 12 + 1) * 12, 4, std::string("\x00\x00\xC0\x7F", 4));
                      return rewrite_with(other);
                    },
                    false, "ReadNextRecord", " Error # "},
        ReadingCase{"BinaryRewritten", [] { return binary_file(3 * kBlock); },
                    [](const std::string& bytes) { return rewrite_with(bytes.substr(0, bytes.size() - 1) + "x"); },
                    true, "atEnd", " Error # "},
        // The bytes read stay whole, but the name leads to another file, or none.
        ReadingCase{"AsciiReplacedByARename", [] { return ascii_file(3 * kBlock); },
                    [](const std::string&) { return platform_test::renamed_over(); }, false, "atEnd", " Error # "},
        ReadingCase{"BinaryDeleted", [] { return binary_file(3 * kBlock); },
                    [](const std::string&) -> FileChange {
                      return [](const std::string& path) { std::filesystem::remove(path); };
                    },
                    true, "atEnd", " Error # "}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.name); });

// The same file read to its end unchanged: no box, no fault, the watch
// seeing every block.
TEST(ChangedWhileRead, AFileThatStaysAsItWasIsReadToItsEnd) {
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("data.asc");
  write_bytes(path, ascii_file(3 * kBlock));
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  std::vector<std::int64_t> offsets;
  t.files.watch_reads([&](const std::string&, std::int64_t offset) { offsets.push_back(offset); });
  int records = 0;
  while (!file.atEnd()) {
    file.ReadNextRecord();
    ++records;
  }
  EXPECT_EQ(records, file.NumEntries() + 1);
  EXPECT_GE(offsets.size(), 3u);
  EXPECT_TRUE(t.box_texts().empty());
  EXPECT_EQ(file.RecordFault().number, 0);
}

// The open-time pass, on its threads or not: it notices, shows its box,
// stops there and leaves the fault for the pass that opened the file. In a
// file of one read block the change is met at its end; in one of three,
// made as the second block is read, in the middle, where the pass reads
// no further record.
enum class PassChange {
  Cut,                // at the file's middle, in a value
  OtherValues,        // rewritten in place with other values
  AWordInTheMiddle,   // rewritten in place with a word in a value
};

struct PassCase {
  const char* name;
  bool threads;  // the change made in a read of one of the pass's threads
  PassChange change;
  std::size_t bytes;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class ChangedDuringTheOpenTimePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(ChangedDuringTheOpenTimePass, IsRefused) {
  const PassCase& c = GetParam();
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("data.asc");
  const std::string bytes = ascii_file(c.bytes);
  write_bytes(path, bytes);
  const auto middle = static_cast<std::int64_t>(bytes.size() / 2);
  const FileChange change = c.change == PassChange::Cut           ? cut_to(in_a_value_after(bytes, middle))
                            : c.change == PassChange::OtherValues ? rewrite_with(with_other_values(bytes))
                                                                  : rewrite_with(with_a_word_after(bytes, middle));
  clsInputTorvaTrajFile file(t.rt);
  const std::thread::id opener = std::this_thread::get_id();
  std::mutex mutex;
  bool done = false;
  if (c.threads) {
    file.SetPlainScanPlan({4, static_cast<std::int64_t>(c.bytes / 16)});
    t.files.watch_reads([&](const std::string& p, std::int64_t) {
      const std::lock_guard<std::mutex> lock(mutex);
      if (std::this_thread::get_id() == opener || std::exchange(done, true)) return;
      change(p);
    });
  } else {
    file.SetPlainScanPlan({1, 1 << 30});
    change_while_read(t.files, "data.asc", 1, std::min<std::int64_t>(middle, kBlock), change);
  }
  file.OpenFile(path, true);
  const std::string description = changed_description(path);
  EXPECT_EQ(t.box_texts(), std::vector<std::string>{"Error # 62 " + description + "\rIn module GetMaxMin"});
  EXPECT_EQ(file.RecordFault().number, 62);
  EXPECT_EQ(file.RecordFault().description, description);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangedDuringTheOpenTimePass,
    ::testing::Values(PassCase{"CutUnderTheThreads", true, PassChange::Cut, 40000},
                      PassCase{"RewrittenUnderTheThreads", true, PassChange::OtherValues, 40000},
                      PassCase{"CutUnderOnePass", false, PassChange::Cut, 40000},
                      PassCase{"RewrittenUnderOnePass", false, PassChange::OtherValues, 40000},
                      PassCase{"CutMidFileUnderTheThreads", true, PassChange::Cut, 3 * kBlock},
                      PassCase{"CutMidFileUnderOnePass", false, PassChange::Cut, 3 * kBlock},
                      PassCase{"AWordMidFileUnderOnePass", false, PassChange::AWordInTheMiddle, 3 * kBlock}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// A change of the file's status only, while the open-time pass or the
// reading after it goes through a file of three read blocks: the bytes
// are as they were, so the file is read to its end without a box.
struct StatusCase {
  const char* name;
  std::function<void(const std::string& path)> change;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class StatusChangedWhileRead : public ::testing::TestWithParam<std::tuple<StatusCase, bool>> {};

TEST_P(StatusChangedWhileRead, IsNoChangeOfTheFile) {
  const auto& [c, in_the_pass] = GetParam();
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("data.asc");
  write_bytes(path, ascii_file(3 * kBlock));
  const FileChange change = platform_test::status_only(c.change);
  const std::int64_t status_before = platform_test::status_time(path);
  clsInputTorvaTrajFile file(t.rt);
  file.SetPlainScanPlan({1, 1 << 30});
  if (in_the_pass) change_while_read(t.files, "data.asc", 1, kBlock, change);
  file.OpenFile(path, true);
  if (!in_the_pass) change_while_read(t.files, "data.asc", 0, kBlock, change);
  int records = 0;
  while (!file.atEnd()) {
    ASSERT_LT(records, 100000) << "no end";
    file.ReadNextRecord();
    ++records;
  }
  EXPECT_TRUE(t.box_texts().empty());
  EXPECT_EQ(file.RecordFault().number, 0);
  EXPECT_FALSE(file.ChangedWhileRead());
  EXPECT_EQ(records, file.NumEntries() + 1);
  EXPECT_NE(platform_test::status_time(path), status_before) << "the status did not change";
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatusChangedWhileRead,
    ::testing::Combine(
        ::testing::Values(
            StatusCase{"Permissions", [](const std::string& p) { ::chmod(p.c_str(), 0600); }},
            // A backup tool's hard link, made anew each time.
            StatusCase{"HardLink",
                       [](const std::string& p) {
                         std::filesystem::remove(p + ".bak");
                         std::filesystem::create_hard_link(p, p + ".bak");
                       }},
            StatusCase{"ExtendedAttribute",
                       [](const std::string& p) { ::setxattr(p.c_str(), "user.indexed", "1", 1, 0); }},
            // touch -r FILE FILE: the modification time put back as it was.
            StatusCase{"ModificationTimeSetAsItWas",
                       [](const std::string& p) {
                         std::filesystem::last_write_time(p, std::filesystem::last_write_time(p));
                       }}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<StatusCase, bool>>& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "InThePass" : "WhileReading");
    });

// --- what the reader remembers of a pass ------------------------------------------

// How many reads from the second block on `open` makes: none when the
// open-time pass is remembered (RecallPass) instead of made again.
int reads_past_the_first_block(TestRuntime& t, const std::function<void()>& open) {
  auto reads = std::make_shared<std::atomic<int>>(0);
  t.files.watch_reads([reads](const std::string&, std::int64_t offset) {
    if (offset >= kBlock) ++*reads;
  });
  open();
  t.files.watch_reads({});
  return *reads;
}

// Guards the memory of a pass over a file whose status changed just before
// the pass (its modification time set back an hour, as an unpacked archive
// leaves it): a change made within the same tick of the file system's
// clock would be unseen by its state, so it is read again.
TEST(PassMemory, AFileWhoseStatusChangedJustBeforeThePassIsReadAgain) {
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("data.asc");
  write_bytes(path, ascii_file(3 * kBlock));
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  clsInputTorvaTrajFile file(t.rt);
  file.OpenFile(path, true);
  EXPECT_GT(reads_past_the_first_block(t, [&] { file.OpenFile(path, true); }), 0);
}

// Guards the memory that took a file rewritten in place, with as many bytes
// and its modification time put back, for the one the pass read: only its
// status time tells, and it is read again.
TEST(PassMemory, AFileRewrittenInPlaceWithItsTimePutBackIsReadAgain) {
  TempFolder tmp;
  TestRuntime t;
  const std::string path = tmp.file("data.asc");
  const std::string bytes = ascii_file(3 * kBlock);
  write_bytes(path, bytes);
  clsInputTorvaTrajFile file(t.rt);
  file.SetSettleTime(0);  // remembered at once
  file.OpenFile(path, true);
  const double first_max = file.MaxVal(2);
  EXPECT_EQ(reads_past_the_first_block(t, [&] { file.OpenFile(path, true); }), 0) << "not remembered";
  EXPECT_EQ(file.MaxVal(2), first_max);

  const std::string other = with_other_values(bytes);
  const FileChange rewrite = [&other](const std::string& p) {
    const auto kept = std::filesystem::last_write_time(p);
    {
      std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
      out.write(other.data(), static_cast<std::streamsize>(other.size()));
    }
    std::filesystem::last_write_time(p, kept);
  };
  platform_test::status_only(rewrite)(path);
  file.OpenFile(path, true);
  clsInputTorvaTrajFile fresh(t.rt);
  fresh.OpenFile(path, true);
  EXPECT_NE(fresh.MaxVal(2), first_max);
  EXPECT_EQ(file.MaxVal(2), fresh.MaxVal(2));
}

}  // namespace
}  // namespace datafiles_test
