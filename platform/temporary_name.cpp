#include "platform/temporary_name.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <system_error>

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

bool still_runs(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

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

int remove_left_over(const std::filesystem::path& folder, const std::vector<std::string>& ours) noexcept {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return 0;
  for (const fs::directory_entry& entry : it) {
    const std::optional<Parts> parts = parts_of(entry.path().filename().string());
    if (!parts || still_runs(parts->maker) || !entry.is_regular_file(ec)) continue;
    const auto is_ours = [&](const std::string& name) { return iequals(final_part(name), parts->final_name); };
    if (std::none_of(ours.begin(), ours.end(), is_ours)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace platform::temporary_name
