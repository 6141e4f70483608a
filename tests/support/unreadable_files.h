// Data files the reader refuses as it opens them, for the tests of the
// boxes that follow its own.
#pragma once

#include <string>
#include <vector>

namespace testing_files {

// A binary file of RANG ANG TIME Y whose first record may begin at either
// of two bytes: three records of +-1e30 after its CR LF, and all but one
// byte of a fourth. Read a byte early its records are whole and in step,
// with other values; nothing tells the two apart (RunError 63).
inline std::string binary_without_a_first_record() {
  std::string bytes = "T";
  bytes.resize(100, ' ');
  bytes += std::string("\0\0\0\0\0\0\0\0\4\0\0\0", 12) + "RANG ANG TIME Y\r\n";
  const std::string big("\xCA\xF2\x49\x71", 4), minus_big("\xCA\xF2\x49\xF1", 4);  // 1e30, -1e30
  const std::string record = big + minus_big + big + big;
  return bytes + record + record + record + record.substr(0, record.size() - 1);
}

// What the reader says of that file, given as `file`.
inline std::string first_record_not_found(const std::string& file) {
  return "the first record of " + file +
         " cannot be found: it may begin at byte 130 or at byte 129 (the file's first byte is byte 1), which its "
         "length and values support alike, and the two give other values; the file is not read";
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
// record: refused with no variables; acronyms cut short by the end of the
// file: those before the cut, no records.
inline std::vector<RefusedAtOpen> refused_at_open() {
  return {{"CountAbove32767", "1T\r\n 0 0 40000\r\nRANG ANG\r\n1 2\r\n", "Overflow"},
          {"BinaryWithoutAFirstRecord", binary_without_a_first_record(), first_record_not_found("{file}")},
          {"AcronymsCutShort", "1T\r\n 0 0 4\r\nRANG ANG\r\n", "Input past end of file"}};
}

}  // namespace testing_files
