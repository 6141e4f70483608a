#include "datafiles/binary_records_start.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "datafiles/little_endian.h"

namespace datafiles {

namespace {

// A first value may begin with up to three separator bytes; four would make
// all of it separators.
constexpr std::int64_t kMostSeparatorsOfAValue = 3;
constexpr std::int64_t kCandidates = kMostSeparatorsOfAValue + 1;
constexpr std::int64_t kRecordsCompared = 64;
constexpr int kValuesCompared = 64;
constexpr std::int64_t kMostBytesReadAtOnce = 64 * 1024;

bool is_separator(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What the records after one candidate hold. Zeros tell nothing: a run of
// them reads as zeros whatever the shift.
struct Reading {
  std::int64_t records = 0;  // whole records compared
  std::int64_t nonzero = 0;  // values compared other than 0
  std::int64_t odd = 0;      // of those, odd ones
  bool measurements() const { return records > 0 && 16 * odd <= nonzero; }
};

}  // namespace

bool ReadsAsMeasurement(float v) {
  if (v == 0) return true;
  if (!std::isnormal(v)) return false;
  const float size = std::fabs(v);
  if (size >= 0x1p-40f && size <= 0x1p64f) return true;
  // Beyond those sizes only a marker: the largest single, or one round in
  // decimal, which a single made of the bytes of two values next to never is.
  if (size == std::numeric_limits<float>::max()) return true;
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 2);
  float back = 0;
  const std::from_chars_result read = std::from_chars(text, written.ptr, back, std::chars_format::scientific);
  return written.ec == std::errc() && read.ec == std::errc() && back == v;
}

std::optional<std::int64_t> FindBinaryRecordsStart(std::int64_t run, std::int64_t bytes_left,
                                                   const BinaryRecordShape& shape, const ReadBytesAt& read_at) {
  assert(shape.values >= 1 && shape.bytes >= 4 * static_cast<std::int64_t>(shape.values));
  run = std::clamp<std::int64_t>(run, 0, std::max<std::int64_t>(bytes_left, 0));
  const std::int64_t first = std::max<std::int64_t>(0, run - kMostSeparatorsOfAValue);
  const auto span = static_cast<std::size_t>(run - first + 1);
  const std::int64_t record = shape.bytes;
  const auto whole_records_after = [&](std::int64_t at) { return (bytes_left - at) / record; };

  // The bytes compared, from `first`: one read where they lie close
  // together (records of up to 1024 bytes), else one per record.
  // Candidate `first + i` has the values of record r at r * record + i,
  // + 4, + 8, ... (A file shorter than `bytes_left` changed meanwhile; the
  // open-time pass refuses it.)
  const int values = std::min(shape.values, kValuesCompared);
  const std::size_t record_span = span - 1 + 4 * static_cast<std::size_t>(values);
  const std::int64_t records = std::min(kRecordsCompared, whole_records_after(first));
  const bool at_once = record <= kMostBytesReadAtOnce / kRecordsCompared;
  const std::size_t compared_bytes =
      at_once ? static_cast<std::size_t>(std::max<std::int64_t>(records - 1, 0) * record) + record_span : record_span;
  std::vector<unsigned char> bytes(std::max(span + 3, compared_bytes));
  read_at(first, bytes.data(), bytes.size());
  const auto record_at = [&](std::int64_t r) {
    if (at_once) return bytes.data() + r * record;
    if (r > 0) read_at(first + r * record, bytes.data(), record_span);
    return bytes.data();
  };

  // Before the run's end, a start takes separators into the first value:
  // only where that value reads as a measurement is it one. (Bytes past the
  // end of the file stay 0, which with separators make a denormal.)
  std::array<bool, kCandidates> candidate{};
  for (std::size_t i = 0; i < span; ++i) {
    candidate[i] = first + static_cast<std::int64_t>(i) == run || ReadsAsMeasurement(read_le_float(bytes.data() + i));
  }

  std::array<Reading, kCandidates> readings{};
  for (std::int64_t r = 0; r < records; ++r) {
    const unsigned char* const at = record_at(r);
    for (std::size_t i = 0; i < span; ++i) {
      if (!candidate[i] || whole_records_after(first + static_cast<std::int64_t>(i)) <= r) continue;
      Reading& reading = readings[i];
      ++reading.records;
      for (int v = 0; v < values; ++v) {
        const float value = read_le_float(at + i + 4 * static_cast<std::size_t>(v));
        if (value == 0) continue;
        ++reading.nonzero;
        if (!ReadsAsMeasurement(value)) ++reading.odd;
      }
    }
  }

  std::optional<std::int64_t> whole;
  bool any_record = false;
  for (std::size_t i = 0; i < span; ++i) {
    const auto at = first + static_cast<std::int64_t>(i);
    if (!candidate[i]) continue;
    if ((bytes_left - at) % record == 0) whole = at;
    if (whole_records_after(at) > 0) any_record = true;
  }
  const auto reading_at = [&](std::int64_t at) -> const Reading& { return readings[static_cast<std::size_t>(at - first)]; };
  // The length, where the values do not show it shifted.
  if (whole && reading_at(*whole).measurements()) return whole;
  // The values, ties to the run's end.
  for (std::int64_t at = run; at >= first; --at) {
    if (reading_at(at).measurements()) return at;
  }
  // The length where it agrees with the run's end, the values telling
  // nothing better.
  if (whole == run) return run;
  // Nothing to read from any of them.
  if (!any_record) return run;
  return std::nullopt;
}

std::optional<std::int64_t> FindBinaryRecordsStart(std::string_view rest, const BinaryRecordShape& shape) {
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
