// Body of the binary records' start: a binary data file made from the input
// (its separators after the acronyms, its records of values as a simulation
// writes them, a first value that may begin with separator bytes, a cut
// tail), read back. Not a reader's input taken as it comes, but a property:
// a whole file whose first value begins with no separator reads as
// written; any other reads as written (a cut tail no record) or is refused,
// but where the records from another start show at most two signs of a
// shift more than those from the true one (few values, records that
// repeat), the rarity of a first value that begins with separators may
// outweigh what they show (the cases the rule cannot tell), and the file
// may be read from there. Anything else is a finding.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/binary_records_start.h"
#include "datafiles/little_endian.h"
#include "datafiles/torva_traj_file.h"
#include "fuzz/body_support.h"
#include "fuzz/fuzz_target.h"
#include "platform/file_table.h"

namespace fuzz {

namespace {

constexpr std::size_t kHeaderBytes = 112;  // title and the three counts

// The input a byte at a time; past its end, bytes of a generator seeded
// with what was taken, so that every input makes a whole file.
class CaseBytes {
 public:
  explicit CaseBytes(std::string_view input) : input_(input) {}
  unsigned next() {
    if (at_ < input_.size()) {
      const auto b = static_cast<unsigned char>(input_[at_++]);
      state_ = state_ * 131 + b;
      return b;
    }
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>(state_ >> 56);
  }

 private:
  std::string_view input_;
  std::size_t at_ = 0;
  std::uint64_t state_ = 1;
};

void append_le(std::string& bytes, std::uint32_t v) {
  unsigned char b[4];
  datafiles::write_le_uint32(v, b);
  bytes.append(reinterpret_cast<const char*>(b), 4);
}

// A value as a simulation writes it in a column of sizes around 10^decade:
// 0, a missing-value marker, or a size within a decade of it, of any
// mantissa.
float measurement(CaseBytes& in, int decade) {
  const unsigned kind = in.next() % 16;
  if (kind == 0) return 0.0f;
  if (kind == 1) return 1e30f;
  if (kind == 2) return -1e30f;
  if (kind == 3) return std::numeric_limits<float>::max();
  const double mantissa = 1 + 9 * ((in.next() | in.next() << 8 | in.next() << 16) / 16777216.0);
  const double size = mantissa * std::pow(10.0, decade);
  return static_cast<float>(kind % 2 ? -size : size);
}

// The signs of a shift among the records from `at`, counted on their own:
// in the first 64 values of each of the first 64 whole records, each value
// that is a denormal, a mantissa of zeros but its lowest byte or a size
// beyond 2^-100 .. 2^100 other than a round marker, and each size more than
// 2^16 from the one above it in its column (markers aside).
int shift_signs(std::string_view rest, std::size_t at, std::size_t record_bytes, int values) {
  const std::size_t records = at > rest.size() ? 0 : std::min<std::size_t>(64, (rest.size() - at) / record_bytes);
  const int columns = std::min(values, 64);
  const auto marker = [](float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", static_cast<double>(v));
    const bool beyond = std::fabs(v) < 0x1p-40f || std::fabs(v) > 0x1p40f;
    return beyond && (v == std::strtof(text, nullptr) || std::fabs(v) == std::numeric_limits<float>::max());
  };
  int signs = 0;
  std::vector<int> above(static_cast<std::size_t>(columns), std::numeric_limits<int>::min());
  for (std::size_t r = 0; r < records; ++r) {
    for (int i = 0; i < columns; ++i) {
      const float v = datafiles::read_le_float(reinterpret_cast<const unsigned char*>(rest.data()) + at +
                                               r * record_bytes + 4 * static_cast<std::size_t>(i));
      if (v == 0 || !std::isfinite(v)) continue;
      if (!std::isnormal(v)) {
        ++signs;
        continue;
      }
      std::uint32_t bits = 0;
      std::memcpy(&bits, &v, 4);
      // One sign at most of the value alone.
      if (((bits & 0x7FFF00u) == 0 && (bits & 0xFFu) != 0) ||
          ((std::fabs(v) < 0x1p-100f || std::fabs(v) > 0x1p100f) && !marker(v))) {
        ++signs;
      }
      if (marker(v)) continue;
      int& last = above[static_cast<std::size_t>(i)];
      if (last != std::numeric_limits<int>::min() && std::abs(std::ilogb(v) - last) > 16) ++signs;
      last = std::ilogb(v);
    }
  }
  return signs;
}

[[noreturn]] void finding(const std::string& what) { throw std::logic_error("binary records' start: " + what); }

}  // namespace

void BinaryRecords(std::string_view input) {
  CaseBytes in(input);
  const int n = 1 + static_cast<int>(in.next() % 8);
  const bool stat_file = in.next() % 5 == 0;
  const std::size_t record_bytes = 4 * static_cast<std::size_t>(n) + (stat_file ? 8 : 0);
  std::string text_end;
  for (unsigned i = 1 + in.next() % 6; i > 0; --i) text_end += " \t\r\n"[in.next() % 4];
  const unsigned leading_separators = in.next() % 4;
  const unsigned tail_byte = in.next();
  const std::size_t count = in.next() % 81;

  std::string bytes = "fuzz";
  bytes.resize(100, ' ');
  for (const std::uint32_t v : {0u, 0u, static_cast<std::uint32_t>(n)}) append_le(bytes, v);
  for (int i = 1; i <= n; ++i) bytes += (i > 1 ? " V" : "V") + std::to_string(i);
  const std::size_t text_end_at = bytes.size();
  bytes += text_end;
  // The records, and one more whose first bytes are the cut tail.
  std::vector<std::vector<float>> written;
  std::vector<std::pair<std::int32_t, std::int32_t>> trailers;
  std::string records;
  // Each column of its own size, 1e-20 to 1e25; the first a range where its
  // first value begins with separators.
  std::vector<int> decades;
  for (int i = 0; i < n; ++i) decades.push_back(i == 0 && leading_separators > 0 ? 3 : static_cast<int>(in.next() % 46) - 20);
  for (std::size_t r = 0; r <= count; ++r) {
    std::vector<float> record;
    for (int i = 0; i < n; ++i) {
      float v = measurement(in, decades[static_cast<std::size_t>(i)]);
      if (r == 0 && i == 0 && leading_separators > 0) {
        unsigned char b[4];
        datafiles::write_le_float(static_cast<float>(1000 + in.next() * 32), b);
        for (unsigned k = 0; k < leading_separators; ++k) b[k] = static_cast<unsigned char>(" \t\r\n"[in.next() % 4]);
        v = datafiles::read_le_float(b);
      }
      record.push_back(v);
      unsigned char b[4];
      datafiles::write_le_float(v, b);
      records.append(reinterpret_cast<const char*>(b), 4);
    }
    const std::pair<std::int32_t, std::int32_t> trailer{1 + static_cast<std::int32_t>(in.next() % 5),
                                                        1 + static_cast<std::int32_t>(in.next() % 3)};
    if (stat_file) {
      append_le(records, static_cast<std::uint32_t>(trailer.first));
      append_le(records, static_cast<std::uint32_t>(trailer.second));
    }
    if (r == count) break;
    written.push_back(record);
    trailers.push_back(trailer);
  }
  const std::size_t tail = tail_byte % 2 ? 0 : (tail_byte / 2) % record_bytes;
  bytes += records.substr(0, count * record_bytes + tail);

  Scratch scratch;
  AnsweringUi ui;
  platform::FileTable files;
  datafiles::clsInputTorvaTrajFile traj({ui, files});
  traj.StatFile(stat_file);
  traj.OpenFile(scratch.write("DATA.BIN", bytes), true);

  // The reader starts where the choice on the bytes alone does.
  const std::string_view rest = std::string_view(bytes).substr(text_end_at);
  const datafiles::BinaryRecordsStart start =
      datafiles::FindBinaryRecordsStart(rest, {static_cast<std::int64_t>(record_bytes), n});
  std::size_t own_start = 0;
  while (own_start < rest.size() && std::string_view(" \t\r\n").find(rest[own_start]) != std::string_view::npos) ++own_start;
  const std::size_t truth = text_end.size();
  if (!start.settled) {
    if (traj.NumAcros() != 0 || ui.boxes_shown() != 1) finding("a file whose start is not found was not refused in one box");
    if (tail == 0 && truth == own_start) finding("a whole file was refused");
    return;
  }
  if (traj.NumAcros() != n) finding("the header was not taken");
  if (traj.GetFilePosition() != static_cast<std::int64_t>(text_end_at) + start.offset + 1) {
    finding("the first record is not where the choice on the bytes puts it");
  }
  std::vector<std::vector<float>> got;
  std::vector<std::pair<std::int32_t, std::int32_t>> got_trailers;
  while (!traj.atEnd() && got.size() <= written.size() + 1) {
    traj.ReadNextRecord();
    std::vector<float> record;
    for (int i = 1; i <= n; ++i) record.push_back(static_cast<float>(traj.value(i)));
    got.push_back(record);
    got_trailers.emplace_back(traj.Run(), traj.Group());
  }
  const bool as_written = got == written && (!stat_file || got_trailers == trailers);
  if (tail == 0 && truth == own_start && (!as_written || ui.boxes_shown() != 0)) {
    finding("a whole file was not read as written");
  }
  // The rarity of a first value that begins with three separators, and the
  // length, outweigh two signs of a shift at most beyond the true start's.
  if (!as_written && shift_signs(rest, static_cast<std::size_t>(start.offset), record_bytes, n) >
                         shift_signs(rest, truth, record_bytes, n) + 2) {
    finding("records that show a shift were read from another start");
  }
}

}  // namespace fuzz
