#include "platform/partial_files.h"

#include <system_error>

#include "platform/file_names.h"

namespace platform {

void PartialFiles::add(const std::string& name) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(names::resolve(name), ec);
  if (ec) path = names::resolve(name);
  files_.push_back({path, names::file_state(path.string())});
}

void PartialFiles::discard() noexcept {
  for (const Made& made : files_) {
    // A name resolved before the pass made the file keeps the case given;
    // the file may have been made under another case variant of it.
    const std::optional<names::FileState> there = names::file_state(made.path.string());
    if (there && there != made.before) names::remove_file(made.path.string());
  }
  files_.clear();
}

}  // namespace platform
