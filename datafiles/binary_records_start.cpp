#include "datafiles/binary_records_start.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "datafiles/little_endian.h"

namespace datafiles {

namespace {

// A first value may begin with up to three separator bytes; four would make
// all of it separators.
constexpr std::int64_t kMostSeparatorsOfAValue = 3;
constexpr std::size_t kStarts = kMostSeparatorsOfAValue + 1;
constexpr std::int64_t kRecordsCompared = 64;
constexpr int kValuesCompared = 64;
constexpr std::int64_t kMostBytesReadAtOnce = 64 * 1024;

// The weights, in bits.
constexpr int kPerSeparatorTaken = 6;
constexpr int kWholeRecords = 6;
constexpr int kNoWholeRecord = 12;
constexpr int kPerSign = 8;
constexpr int kClearly = 6;

// Sizes apart further than this, down a column, are a sign.
constexpr int kMostExponentStep = 16;

bool is_separator(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int exponent_field(std::uint32_t bits) { return static_cast<int>((bits >> 23) & 0xFFu); }

// The single nearest a decimal of at most three significant digits.
bool round_in_decimal(float v) {
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 2);
  float back = 0;
  const std::from_chars_result read = std::from_chars(text, written.ptr, back, std::chars_format::scientific);
  return written.ec == std::errc() && read.ec == std::errc() && back == v;
}

// A missing-value marker: a size beyond 2^-40 .. 2^40 (9.1e-13 .. 1.1e12)
// that is the largest single or the single nearest a round decimal (1e30,
// -9.99e29, 1e20). It may stand among values of any size in a column.
bool is_marker(float v) {
  const float size = std::fabs(v);
  return (size < 0x1p-40f || size > 0x1p40f) && (size == std::numeric_limits<float>::max() || round_in_decimal(v));
}

// The signs among the records after one start.
struct Reading {
  std::int64_t records = 0;  // whole records after the start, all of them
  std::int64_t signs = 0;    // among those compared
};

}  // namespace

bool ShowsAShift(float v) {
  const auto bits = std::bit_cast<std::uint32_t>(v);
  const int exponent = exponent_field(bits);
  if (exponent == 0xFF) return false;                   // NaN and infinities: a writer's
  if (exponent == 0) return (bits & 0x7FFFFFFFu) != 0;  // a denormal, not 0
  if ((bits & 0x007FFF00u) == 0 && (bits & 0xFFu) != 0) return true;
  const float size = std::fabs(v);
  return (size < 0x1p-100f || size > 0x1p100f) && !is_marker(v);
}

BinaryRecordsStart FindBinaryRecordsStart(std::int64_t run, std::int64_t bytes_left, const BinaryRecordShape& shape,
                                          const ReadBytesAt& read_at) {
  assert(shape.values >= 1 && shape.bytes >= 4 * static_cast<std::int64_t>(shape.values));
  bytes_left = std::max<std::int64_t>(bytes_left, 0);
  run = std::clamp<std::int64_t>(run, 0, bytes_left);
  const std::int64_t first = std::max<std::int64_t>(0, run - kMostSeparatorsOfAValue);
  const auto starts = static_cast<std::size_t>(run - first + 1);
  const std::int64_t record = shape.bytes;
  const auto whole_records_after = [&](std::int64_t at) { return (bytes_left - at) / record; };
  const auto leaves_whole_records = [&](std::int64_t at) { return (bytes_left - at) % record == 0; };

  // The bytes compared, from `first`: one read where they lie close
  // together (records of up to 1024 bytes), else one per record. Start
  // `first + i` has the values of record r at r * record + i, + 4, + 8, ...
  // (A file shorter than `bytes_left` changed meanwhile; the open-time pass
  // refuses it.)
  const int values = std::min(shape.values, kValuesCompared);
  const std::size_t record_span = starts - 1 + 4 * static_cast<std::size_t>(values);
  const std::int64_t records = std::min(kRecordsCompared, whole_records_after(first));
  const bool at_once = record <= kMostBytesReadAtOnce / kRecordsCompared;
  const std::size_t compared_bytes =
      at_once ? static_cast<std::size_t>(std::max<std::int64_t>(records - 1, 0) * record) + record_span : record_span;
  std::vector<unsigned char> bytes(compared_bytes);
  read_at(first, bytes.data(), bytes.size());
  const auto record_at = [&](std::int64_t r) {
    if (at_once) return bytes.data() + r * record;
    if (r > 0) read_at(first + r * record, bytes.data(), record_span);
    return bytes.data();
  };

  // Each start's signs: the values alone, and each column's size against
  // the record before (the last size down the column that was a number
  // other than 0; -1 none yet).
  std::array<Reading, kStarts> readings{};
  std::array<std::vector<int>, kStarts> column_exponent;
  for (std::size_t i = 0; i < starts; ++i) {
    readings[i].records = whole_records_after(first + static_cast<std::int64_t>(i));
    column_exponent[i].assign(static_cast<std::size_t>(values), -1);
  }
  for (std::int64_t r = 0; r < records; ++r) {
    const unsigned char* const at = record_at(r);
    for (std::size_t i = 0; i < starts; ++i) {
      Reading& reading = readings[i];
      if (reading.records <= r) continue;
      for (int v = 0; v < values; ++v) {
        const std::uint32_t bits = read_le_uint32(at + i + 4 * static_cast<std::size_t>(v));
        if (ShowsAShift(std::bit_cast<float>(bits))) ++reading.signs;
        const int exponent = exponent_field(bits);
        if (exponent == 0 || exponent == 0xFF || is_marker(std::bit_cast<float>(bits))) continue;
        int& above = column_exponent[i][static_cast<std::size_t>(v)];
        if (above >= 0 && std::abs(exponent - above) > kMostExponentStep) ++reading.signs;
        above = exponent;
      }
    }
  }

  const auto weight = [&](std::size_t i) {
    const std::int64_t at = first + static_cast<std::int64_t>(i);
    const Reading& reading = readings[i];
    std::int64_t bits = -kPerSeparatorTaken * (run - at) - kPerSign * reading.signs;
    if (reading.records == 0) {
      bits -= kNoWholeRecord;
    } else if (leaves_whole_records(at)) {
      bits += kWholeRecords;
    }
    return bits;
  };
  const std::size_t own = starts - 1;  // the run's end
  std::size_t heaviest = own;
  for (std::size_t i = own; i-- > 0;) {
    if (weight(i) > weight(heaviest)) heaviest = i;
  }
  const auto offset = [&](std::size_t i) { return first + static_cast<std::int64_t>(i); };

  for (std::size_t i = 0; i < starts; ++i) {
    if (i != heaviest && weight(heaviest) - weight(i) < kClearly) {
      return {offset(heaviest), false, offset(i)};
    }
  }
  return {offset(heaviest)};
}

BinaryRecordsStart FindBinaryRecordsStart(std::string_view rest, const BinaryRecordShape& shape) {
  std::int64_t run = 0;
  while (static_cast<std::size_t>(run) < rest.size() && is_separator(static_cast<unsigned char>(rest[run]))) ++run;
  const auto size = static_cast<std::int64_t>(rest.size());
  return FindBinaryRecordsStart(run, size, shape, [&](std::int64_t offset, unsigned char* to, std::size_t count) {
    if (offset >= size) return std::size_t{0};
    const std::size_t got = std::min(count, static_cast<std::size_t>(size - offset));
    std::copy_n(rest.data() + offset, got, reinterpret_cast<char*>(to));
    return got;
  });
}

}  // namespace datafiles
