#include "platform/partial_files.h"

#include <sys/stat.h>

#include <system_error>

#include "platform/file_names.h"

namespace platform {

std::optional<PartialFiles::Identity> PartialFiles::identity_of(const std::filesystem::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return Identity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                  static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void PartialFiles::add(const std::string& name) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(names::resolve(name), ec);
  if (ec) path = names::resolve(name);
  files_.push_back({path, identity_of(path)});
}

void PartialFiles::discard() noexcept {
  for (const Made& made : files_) {
    // A name resolved before the pass made the file keeps the case given;
    // the file may have been made under another case variant of it.
    std::error_code ec;
    const std::filesystem::path now = names::resolve(made.path.string());
    const std::optional<Identity> there = identity_of(now);
    if (there && there != made.before) std::filesystem::remove(now, ec);
  }
  files_.clear();
}

}  // namespace platform
