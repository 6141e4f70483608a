// Trapped run-time errors: a number and a description, as error boxes show them.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// Error numbers used throughout the suite. They are the numbers the users of
// the original programs know from the boxes, so they are kept.
namespace err {
constexpr int kInvalidCall = 5;       // "Invalid procedure call or argument"
constexpr int kOverflow = 6;          // "Overflow"
constexpr int kSubscript = 9;         // "Subscript out of range"
constexpr int kDivisionByZero = 11;   // "Division by zero"
constexpr int kTypeMismatch = 13;     // "Type mismatch"
constexpr int kBadFileNumber = 52;    // "Bad file name or number"
constexpr int kFileNotFound = 53;     // "File not found"
constexpr int kBadFileMode = 54;      // "Bad file mode"
constexpr int kFileAlreadyOpen = 55;  // "File already open"
constexpr int kDeviceIo = 57;         // "Device I/O error"
constexpr int kFileAlreadyExists = 58; // "File already exists"
constexpr int kDiskFull = 61;         // "Disk full"
constexpr int kInputPastEnd = 62;     // "Input past end of file"
constexpr int kBadRecordNumber = 63;  // "Bad record number"
constexpr int kBadFileName = 64;      // "Bad file name"
constexpr int kTooManyFiles = 67;     // "Too many files"
constexpr int kPathFileAccess = 75;   // "Path/File access error"
constexpr int kPathNotFound = 76;     // "Path not found"
}  // namespace err

// The standard description of an error number ("Overflow" for 6 ...);
// "Application-defined or object-defined error" for numbers it does not know.
std::string error_description(int number);

// A run-time error raised inside a procedure and trapped by it (or by its
// caller). Every library of the suite raises this type for failures that the
// procedures report through their error boxes.
class RunError : public std::runtime_error {
 public:
  RunError(int number, std::string description);
  explicit RunError(int number);  // with the standard description
  int number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  int number_;
  std::string description_;
};

// A run-time error whose box has been shown already (a data-file member
// reported its failed write). Error paths that catch it end as for any other
// failure, without a second box.
class ReportedError : public RunError {
 public:
  using RunError::RunError;
};

// A file that could not be written (61 "Disk full", or 57 and the like for
// the system's other reasons): the file layer names the file, so that the
// box can say which one (write_failure.h). A file that could not be opened
// for writing at all (75) also names the folder it was to be written in and
// the system's reason ("Permission denied").
class WriteError : public RunError {
 public:
  WriteError(int number, std::string path) : RunError(number), path_(std::move(path)) {}
  WriteError(int number, std::string path, std::string folder, std::string reason)
      : RunError(number), path_(std::move(path)), folder_(std::move(folder)), reason_(std::move(reason)) {}
  const std::string& path() const { return path_; }
  // Set only when the file could not be opened for writing.
  const std::string& folder() const { return folder_; }
  const std::string& reason() const { return reason_; }
  bool at_open() const { return !reason_.empty(); }
  // A line its box shows after the one that names the file, from the one
  // who knows what the file was for (who could not write it, what stays);
  // empty for none.
  const std::string& note() const { return note_; }
  void set_note(std::string note) { note_ = std::move(note); }

 private:
  std::string path_, folder_, reason_, note_;
};

// A run-time error in what a pass makes, not in what it read: a value or a
// count that its output file cannot hold. The input was read well, so the
// box has a title of its own, and its text says what and where.
class ResultError : public RunError {
 public:
  ResultError(int number, std::string description, std::string title)
      : RunError(number, std::move(description)), title_(std::move(title)) {}
  const std::string& title() const { return title_; }

 private:
  std::string title_;
};

// The text of a procedure's error box:
//   prefix + number + " " + description + "\r" + "In module " + procedure
// prefix is "Error # " or " Error # ". The text keeps the lone carriage
// return; the Qt box shows it as a line break.
std::string error_box_text(const std::string& prefix, int number, const std::string& description,
                           const std::string& procedure);
std::string error_box_text(const std::string& prefix, const RunError& e, const std::string& procedure);

}  // namespace platform
