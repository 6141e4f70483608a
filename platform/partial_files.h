// The files a pass is making. When the pass does not reach its end (a
// run-time error, a No to its question, the end of the program) those it
// has already finished are deleted, so that no half-made set of files is
// left to pass for a finished one; a file it was still writing never reached
// its name (file_table.h), and a file it had not yet replaced stays as it
// was. keep() at the normal end leaves them. Never throws.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_names.h"

namespace platform {

class PartialFiles {
 public:
  PartialFiles() = default;
  ~PartialFiles() { discard(); }
  PartialFiles(const PartialFiles&) = delete;
  PartialFiles& operator=(const PartialFiles&) = delete;

  // `name` (resolved as the file table resolves it, in the current
  // directory as it is now) is being made by the pass.
  void add(const std::string& name);
  // The pass is done: the files stay.
  void keep() { files_.clear(); }
  // Deletes the files the pass has made so far: those under the names that
  // are not the file that was there when add() was called.
  void discard() noexcept;

 private:
  struct Made {
    std::filesystem::path path;
    // The file under the name at add(), with its times (an inode freed by a
    // delete may be reused); none when there was none.
    std::optional<names::FileState> before;
  };
  std::vector<Made> files_;
};

}  // namespace platform
