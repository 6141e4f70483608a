// The box of a file that could not be opened for reading: the error, then
// the file, the folder it was looked for in and the system's reason, under
// the title "File Read Error", as a file that could not be written has its
// box (write_failure.h):
//   "Error # 75 Path/File access error" CR
//   "Cannot read Sweep.PLM in the folder /data: Permission denied"
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/run_error.h"

namespace platform {

class FileTable;
class UiService;

inline constexpr const char* kReadFailureTitle = "File Read Error";

// Why `path` cannot be opened for reading now, in the system's words;
// nothing when it can. A relative path is taken in the current directory.
std::optional<std::string> unread_reason(const std::string& path);

// "Cannot read SweepF2.Log in the folder /data: Permission denied": the
// file part of `path` as given, its folder and unread_reason (the line ends
// at the folder when there is none).
std::string unread_file_detail(const std::string& path);

// The error of opening `path` for reading, with the line that names it.
class ReadError : public RunError {
 public:
  ReadError(const RunError& e, const std::string& path);
  const std::string& detail() const { return detail_; }
  // A line its box shows after detail(), from the one who knows what the
  // file was for (who could not read it, what stays); empty for none.
  const std::string& note() const { return note_; }
  void set_note(std::string note) { note_ = std::move(note); }

 private:
  std::string detail_, note_;
};

// Opens `path` for reading on `number` of `files`, or on a free number when
// it is 0, and gives the number. A file that cannot be opened is a
// ReadError; a name that matches several files stays the resolver's
// AmbiguousName, which names them.
int open_for_reading(FileTable& files, const std::string& path, int number = 0);

std::string read_failure_text(const ReadError& e);

// A line break and the line that names the file of `e` where it is a
// ReadError or a WriteError (write_failure_detail), its folder and the
// system's reason, and the error's note under it where it has one; nothing
// for any other error. For a box that names its error first.
std::string file_line(const RunError& e);
void show_read_failure(UiService& ui, const ReadError& e);

}  // namespace platform
