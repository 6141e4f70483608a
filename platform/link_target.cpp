#include "platform/link_target.h"

#include <sys/stat.h>

#include <system_error>

namespace platform::link_target {

namespace {
constexpr int kMostLinks = 40;  // as the system follows them
}  // namespace

std::filesystem::path final_target(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
    if (ec) return at;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return at;
}

}  // namespace platform::link_target
