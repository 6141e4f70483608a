// The files a pass is making. When the pass does not reach its end (a
// run-time error, a No to its question, the end of the program) they are
// deleted, so that no cut or half-made file is left to pass for a finished
// one; keep() at the normal end leaves them. Never throws.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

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
  void keep() { paths_.clear(); }
  // Deletes the files made so far (those that exist; nothing else).
  void discard() noexcept;

 private:
  std::vector<std::filesystem::path> paths_;
};

}  // namespace platform
