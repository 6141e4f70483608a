#include "platform/temporary_name.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/numbers.h"

namespace platform::temporary_name {

namespace {

constexpr std::string_view kPrefix = ".~";
constexpr std::string_view kSuffix = ".part";

bool still_runs(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

std::filesystem::path of(const std::filesystem::path& final_path) {
  const std::string name = std::string(kPrefix) + final_path.filename().string() + "." + std::to_string(getpid()) +
                           std::string(kSuffix);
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
    const auto is_ours = [&](const std::string& name) { return iequals(name, parts->final_name); };
    if (std::none_of(ours.begin(), ours.end(), is_ours)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace platform::temporary_name
