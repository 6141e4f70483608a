#include "platform/link_target.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace platform::link_target {

namespace {

constexpr int kMostLinks = 40;  // as the system follows them

// Where the link `at` leads, or nothing when it is no link.
std::optional<std::filesystem::path> next_hop(const std::filesystem::path& at) {
  struct stat info {};
  if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
  if (ec) return std::nullopt;
  return to.is_absolute() ? to : at.parent_path() / to;
}

// Where the chain from `path` ends: where it leads, or, with `guarded`, the
// first link not followed and why.
struct Walk {
  std::filesystem::path at;
  std::optional<std::string> refused;
};

Walk walk(const std::filesystem::path& path, bool guarded) {
  std::filesystem::path at = path;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    if (guarded) {
      if (std::optional<std::string> why = not_followed(at)) return {at, std::move(why)};
    }
    const std::optional<std::filesystem::path> to = next_hop(at);
    if (!to) break;
    at = *to;
  }
  return {at, std::nullopt};
}

}  // namespace

std::filesystem::path final_target(const std::filesystem::path& path) {
  return walk(path, false).at;
}

std::string user_called(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
    return found->pw_name;
  }
  return "number " + std::to_string(uid);
}

std::optional<std::string> not_followed(const std::filesystem::path& link) {
  struct stat info {};
  if (::lstat(link.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) || info.st_uid == ::geteuid()) return std::nullopt;
  const std::filesystem::path folder = link.parent_path();
  struct stat held {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &held) != 0) return std::nullopt;
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  if ((held.st_mode & kShared) != kShared || held.st_uid == info.st_uid) return std::nullopt;
  return "the symbolic link " + link.string() + " belongs to the user " + user_called(info.st_uid) +
         ", neither you nor the owner of its folder, which is sticky and writable by all: it is not followed";
}

std::filesystem::path followed_target(const std::filesystem::path& path) {
  Walk walked = walk(path, true);
  if (walked.refused) {
    throw WriteError(err::kPathFileAccess, path.string(), walked.at.parent_path().string(), *walked.refused);
  }
  return walked.at;
}

std::optional<std::filesystem::path> target_if_followed(const std::filesystem::path& path) {
  Walk walked = walk(path, true);
  if (walked.refused) return std::nullopt;
  return walked.at;
}

}  // namespace platform::link_target
