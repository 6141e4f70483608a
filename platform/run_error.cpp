#include "platform/run_error.h"

#include <utility>

namespace platform {

std::string error_description(int number) {
  switch (number) {
    case err::kInvalidCall: return "Invalid procedure call or argument";
    case err::kOverflow: return "Overflow";
    case 7: return "Out of memory";
    case err::kSubscript: return "Subscript out of range";
    case err::kDivisionByZero: return "Division by zero";
    case err::kTypeMismatch: return "Type mismatch";
    case err::kBadFileNumber: return "Bad file name or number";
    case err::kFileNotFound: return "File not found";
    case err::kBadFileMode: return "Bad file mode";
    case err::kFileAlreadyOpen: return "File already open";
    case err::kDeviceIo: return "Device I/O error";
    case err::kFileAlreadyExists: return "File already exists";
    case err::kDiskFull: return "Disk full";
    case err::kInputPastEnd: return "Input past end of file";
    case err::kBadRecordNumber: return "Bad record number";
    case err::kBadFileName: return "Bad file name";
    case err::kTooManyFiles: return "Too many files";
    case 70: return "Permission denied";
    case err::kPathFileAccess: return "Path/File access error";
    case err::kPathNotFound: return "Path not found";
    default: return "Application-defined or object-defined error";
  }
}

RunError::RunError(int number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

RunError::RunError(int number) : RunError(number, error_description(number)) {}

std::string error_box_text(const std::string& prefix, int number, const std::string& description,
                           const std::string& procedure) {
  // Made in one piece: a reader may show one for every record of a damaged file.
  const std::string digits = std::to_string(number);
  std::string text;
  text.reserve(prefix.size() + digits.size() + description.size() + procedure.size() + 12);
  text.append(prefix).append(digits).append(" ").append(description).append("\r").append("In module ").append(procedure);
  return text;
}

std::string error_box_text(const std::string& prefix, const RunError& e, const std::string& procedure) {
  return error_box_text(prefix, e.number(), e.description(), procedure);
}

}  // namespace platform
