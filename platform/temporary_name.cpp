#include "platform/temporary_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/link_target.h"
#include "platform/maker_lock.h"
#include "platform/numbers.h"

namespace platform::temporary_name {

namespace {

constexpr std::string_view kPrefix = ".~";
constexpr std::string_view kSuffix = ".part";
// The longest name a folder takes (NAME_MAX), and the room the final name
// has in it beside the prefix, the dot, a process id of any length and the
// suffix.
constexpr std::size_t kLongestName = NAME_MAX;
constexpr std::size_t kMostPidDigits = 10;
constexpr std::size_t kLongestPart = kLongestName - kPrefix.size() - 1 - kMostPidDigits - kSuffix.size();
constexpr int kDigestDigits = 8;

// The final name as its temporary name holds it: the name itself, or, for
// a name that leaves too little room, its first bytes (not cut inside a
// character) and "~" with a digest of the whole name in any letter case
// (FNV-1a, hexadecimal), which ties the temporary to that one name.
std::string final_part(const std::string& final_name) {
  if (final_name.size() <= kLongestPart) return final_name;
  std::uint32_t digest = 2166136261u;
  for (const char c : to_upper(final_name)) {
    digest = (digest ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  std::size_t kept = kLongestPart - 1 - kDigestDigits;
  while (kept > 0 && (static_cast<unsigned char>(final_name[kept]) & 0xC0) == 0x80) --kept;
  std::string part = final_name.substr(0, kept) + "~";
  for (int digit = kDigestDigits - 1; digit >= 0; --digit) part += "0123456789ABCDEF"[(digest >> (4 * digit)) & 0xF];
  return part;
}

}  // namespace

std::filesystem::path of(const std::filesystem::path& final_path) {
  const std::string name = std::string(kPrefix) + final_part(final_path.filename().string()) + "." +
                           std::to_string(getpid()) + std::string(kSuffix);
  return final_path.parent_path() / name;
}

namespace {

// The final name and the process of a temporary name.
struct Parts {
  std::string final_name;
  long maker = 0;
};

std::optional<Parts> parts_of(const std::string& file_name) {
  if (file_name.size() <= kPrefix.size() + kSuffix.size() || !file_name.starts_with(kPrefix) ||
      !file_name.ends_with(kSuffix)) {
    return std::nullopt;
  }
  const std::string middle = file_name.substr(0, file_name.size() - kSuffix.size());
  const std::size_t dot = middle.rfind('.');
  if (dot == std::string::npos || dot < kPrefix.size() + 1 || dot + 1 == middle.size()) return std::nullopt;
  long pid = 0;
  for (std::size_t i = dot + 1; i < middle.size(); ++i) {
    const char c = middle[i];
    if (c < '0' || c > '9' || pid > 100000000) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  if (pid <= 0) return std::nullopt;
  return Parts{middle.substr(kPrefix.size(), dot - kPrefix.size()), pid};
}

}  // namespace

std::optional<long> maker(const std::string& file_name) {
  const std::optional<Parts> parts = parts_of(file_name);
  if (!parts) return std::nullopt;
  return parts->maker;
}

std::optional<std::string> final_name(const std::string& file_name) {
  const std::optional<Parts> parts = parts_of(file_name);
  if (!parts) return std::nullopt;
  return parts->final_name;
}

namespace {

bool among(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return iequals(n, name); });
}

// Whether a temporary's final part is that of one of `names`.
bool part_among(const std::vector<std::string>& names, const std::string& part) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return iequals(final_part(n), part); });
}

int remove_in(const std::filesystem::path& folder, const std::vector<std::string>& ours, bool through_links) noexcept;

// The left-overs among `names`, the names in the folder open on `folder_fd`
// (`folder`: its path, for the links there when `through_links`).
int remove_among(int folder_fd, const std::vector<std::string>& names, const std::vector<std::string>& ours,
                 const std::filesystem::path& folder, bool through_links) {
  int removed = 0;
  for (const std::string& name : names) {
    const std::optional<Parts> parts = parts_of(name);
    if (parts && part_among(ours, parts->final_name) && maker_lock::remove_if_left_over(folder_fd, name)) ++removed;
  }
  if (!through_links) return removed;
  // A name of ours that is a link is written through it: its temporary is
  // made beside the file the link leads to, under that file's name.
  for (const std::string& name : names) {
    struct stat info {};
    if (!among(ours, name) || ::fstatat(folder_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(info.st_mode)) {
      continue;
    }
    // A link the run does not write through (link_target.h) has no
    // temporary of ours beside what it leads to.
    const std::optional<std::filesystem::path> target = link_target::target_if_followed(folder / name);
    if (!target) continue;
    removed += remove_in(target->parent_path(), {target->filename().string()}, false);
  }
  return removed;
}

int remove_in(const std::filesystem::path& folder, const std::vector<std::string>& ours, bool through_links) noexcept {
  const int folder_fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return 0;
  int removed = 0;
  try {
    removed = remove_among(folder_fd, maker_lock::names_in(folder_fd), ours, folder, through_links);
  } catch (...) {
    // No memory for the names: what went so far went.
  }
  ::close(folder_fd);
  return removed;
}

}  // namespace

int remove_left_over(const std::filesystem::path& folder, const std::vector<std::string>& ours) noexcept {
  return remove_in(folder, ours, true);
}

int remove_left_over_at(int folder_fd, const std::vector<std::string>& ours) noexcept {
  try {
    return remove_among(folder_fd, maker_lock::names_in(folder_fd), ours, {}, false);
  } catch (...) {
    return 0;
  }
}

}  // namespace platform::temporary_name
