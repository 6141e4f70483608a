// A file of the program's file table for the length of a scope. Its writer
// ends it with close(), which reports a failure to write the last bytes;
// leaving the scope without close() -- an error on its way out -- abandons
// it (FileTable::abandon): a file being written never reaches its name, so
// that no cut file is left to pass for a finished one. The destructor never
// throws.
#pragma once

#include <string>

#include "platform/file_table.h"

namespace platform {

class OpenedFile {
 public:
  // Opens `name` on a free number (RunError from the file table on failure).
  OpenedFile(FileTable& files, const std::string& name, OpenMode mode);
  ~OpenedFile();
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  File& file() { return files_.get(number_); }
  int number() const { return number_; }

  // Closes the file: RunError 61 ("Disk full") or 57 when its last bytes
  // could not be written; a file being written is abandoned then.
  void close();

 private:
  bool still_ours() const;  // "close all files" may have closed it already
  void abandon() noexcept;  // closes quietly; a file being written never reaches its name

  FileTable& files_;
  int number_;
  File* file_;
  std::string path_;
  bool closed_ = false;
};

}  // namespace platform
