// Data files the reader refuses as it opens them, for the tests of the
// boxes that follow its own.
#pragma once

#include <string>
#include <vector>

namespace testing_files {

// A binary file of RANG ANG TIME Y whose records are bytes 01 alone, cut
// mid-record: nothing tells where its first record begins (RunError 63
// "the first record of <file> cannot be found").
inline std::string binary_without_a_first_record() {
  std::string bytes = "T";
  bytes.resize(100, ' ');
  bytes += std::string("\0\0\0\0\0\0\0\0\4\0\0\0", 12) + "RANG ANG TIME Y\r\n";
  return bytes + std::string(3 * 16 + 1, '\x01');
}

// A file the reader refuses as it reads its header, and why in its words.
struct RefusedAtOpen {
  const char* name;
  std::string bytes;
  std::string reason;  // {file}: the file's name as it was given

  // The reason for the file given as `file`.
  std::string reason_for(const std::string& file) const {
    std::string text = reason;
    if (const std::size_t at = text.find("{file}"); at != std::string::npos) text.replace(at, 6, file);
    return text;
  }
};

// A count of variables beyond 32767 and a binary file without a first
// record: refused with no variables.
inline std::vector<RefusedAtOpen> refused_at_open() {
  return {{"CountAbove32767", "1T\r\n 0 0 40000\r\nRANG ANG\r\n1 2\r\n", "Overflow"},
          {"BinaryWithoutAFirstRecord", binary_without_a_first_record(),
           "the first record of {file} cannot be found"}};
}

}  // namespace testing_files
