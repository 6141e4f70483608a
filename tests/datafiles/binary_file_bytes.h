// The binary form of a data file written by hand, as the simulation writes
// it: a 100-byte title, three 4-byte counts, the acronyms as text, then the
// records as 4-byte little-endian singles (binary_test.cpp has its own).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/little_endian.h"

namespace datafiles_test {

// The little-endian bytes of one 4-byte integer and of singles.
inline std::string int32_bytes(std::int32_t v) {
  unsigned char b[4];
  datafiles::write_le_int32(v, b);
  return std::string(reinterpret_cast<char*>(b), 4);
}

inline std::string single_bytes(const std::vector<double>& values) {
  std::string bytes;
  for (double v : values) {
    unsigned char b[4];
    datafiles::write_le_float(static_cast<float>(v), b);
    bytes.append(reinterpret_cast<char*>(b), 4);
  }
  return bytes;
}

// The binary form by hand: title, counts, acronyms, then per record the
// singles and, for a stat file, the run and group numbers.
// The acronyms are followed by a blank each, or by `text_end` after the last.
inline std::string binary_file_bytes(const std::string& title, const std::vector<std::string>& acronyms,
                                     const std::vector<std::vector<double>>& records,
                                     const std::vector<std::pair<int, int>>& trailers = {},
                                     const std::string& text_end = " ") {
  std::string bytes = title;
  bytes.resize(100, ' ');
  bytes += int32_bytes(0) + int32_bytes(0) + int32_bytes(static_cast<std::int32_t>(acronyms.size()));
  for (std::size_t i = 0; i < acronyms.size(); ++i) bytes += acronyms[i] + (i + 1 < acronyms.size() ? " " : text_end);
  for (std::size_t r = 0; r < records.size(); ++r) {
    bytes += single_bytes(records[r]);
    if (r < trailers.size()) bytes += int32_bytes(trailers[r].first) + int32_bytes(trailers[r].second);
  }
  return bytes;
}

}  // namespace datafiles_test
