#include "platform/partial_files.h"

#include <system_error>

#include "platform/file_names.h"

namespace platform {

void PartialFiles::add(const std::string& name) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(names::resolve(name), ec);
  paths_.push_back(ec ? names::resolve(name) : path);
}

void PartialFiles::discard() noexcept {
  for (const std::filesystem::path& path : paths_) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  }
  paths_.clear();
}

}  // namespace platform
