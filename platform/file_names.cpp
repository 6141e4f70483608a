#include "platform/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/ambiguous_name.h"
#include "platform/numbers.h"
#include "platform/output_files.h"
#include "platform/run_error.h"

namespace platform::names {

namespace fs = std::filesystem;

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

std::string with_forward_slashes(const std::string& name) {
  std::string out = name;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// The entry of `folder` whose name equals `component` without regard to
// case; the exact spelling wins. Among several case variants and none exact
// no choice is safe (a person's ELLIPSE.LOG beside a run's Ellipse.LOG, read
// for it): AmbiguousName, naming them all.
std::optional<std::string> match_in_folder(const fs::path& folder, const std::string& component) {
  if (present(folder / component)) return component;
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> matches;
  for (const fs::directory_entry& entry : it) {
    std::string candidate = entry.path().filename().string();
    if (iequals(candidate, component)) matches.push_back(std::move(candidate));
  }
  if (matches.empty()) return std::nullopt;
  if (matches.size() > 1) {
    std::sort(matches.begin(), matches.end());  // the same text whatever the directory's order
    throw AmbiguousName(component, folder.string(), std::move(matches));
  }
  return matches.front();
}

}  // namespace

fs::path resolve(const std::string& name) {
  const std::string given = with_forward_slashes(name);
  if (given.empty()) return {};

  // Walk the components; once one has no match, the rest is taken as given.
  fs::path result = given.front() == '/' ? fs::path("/") : fs::path();
  std::size_t pos = given.front() == '/' ? 1 : 0;
  bool matching = true;
  while (pos <= given.size()) {
    std::size_t next = given.find('/', pos);
    if (next == std::string::npos) next = given.size();
    const std::string component = given.substr(pos, next - pos);
    pos = next + 1;
    if (component.empty()) continue;  // doubled or trailing separator
    if (component == "." || component == "..") {
      result /= component;
      continue;
    }
    std::optional<std::string> found;
    if (matching) found = match_in_folder(result, component);
    if (!found) matching = false;
    result /= found ? *found : component;
  }
  return result;
}

namespace {
// What the name resolves to: a file, a folder, or nothing.
fs::file_status status_of(const std::string& name) {
  if (name.empty()) return fs::file_status(fs::file_type::not_found);
  std::error_code ec;
  return fs::status(resolve(name), ec);
}
}  // namespace

bool exists(const std::string& name) { return fs::exists(status_of(name)); }
bool file_exists(const std::string& name) { return fs::is_regular_file(status_of(name)); }
bool folder_exists(const std::string& name) { return fs::is_directory(status_of(name)); }

namespace {

// The file a name to be deleted resolves to; nothing for an empty name or
// one that matches several case variants and none exactly (none of them
// is deleted).
std::optional<fs::path> to_delete(const std::string& name) {
  if (name.empty()) return std::nullopt;
  try {
    return resolve(name);
  } catch (const AmbiguousName&) {
    return std::nullopt;
  }
}

}  // namespace

bool remove_file(const std::string& name) {
  const std::optional<fs::path> p = to_delete(name);
  std::error_code ec;
  if (!p || fs::is_directory(*p, ec)) return false;
  return fs::remove(*p, ec);
}

bool remove_own_file(const std::string& name) {
  const std::optional<fs::path> p = to_delete(name);
  struct stat found {};
  if (!p || ::lstat(p->c_str(), &found) != 0 || !S_ISREG(found.st_mode) || found.st_uid != ::geteuid()) return false;
  return ::unlink(p->c_str()) == 0;
}

void rename_file(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) throw RunError(err::kBadFileName);
  const fs::path source = resolve(from);
  std::error_code ec;
  if (!fs::exists(source, ec)) throw RunError(err::kFileNotFound);
  fs::path target = resolve(to);
  if (fs::exists(target, ec)) {
    // A case variant of the file itself: the rename changes the spelling.
    if (!fs::equivalent(source, target, ec)) throw RunError(err::kFileAlreadyExists);
    target = target.parent_path() / fs::path(with_forward_slashes(to)).filename();
  }
  const fs::path target_folder = target.parent_path();
  if (!target_folder.empty() && !fs::is_directory(target_folder, ec)) throw RunError(err::kPathNotFound);
  fs::rename(source, target, ec);
  if (ec) throw RunError(err::kPathFileAccess);
}

void replace_file(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) throw RunError(err::kBadFileName);
  const fs::path source = resolve(from);
  std::error_code ec;
  if (!fs::exists(source, ec)) throw RunError(err::kFileNotFound);
  const fs::path target = resolve(to);
  const fs::path target_folder = target.parent_path();
  if (!target_folder.empty() && !fs::is_directory(target_folder, ec)) throw RunError(err::kPathNotFound);
  if (::rename(source.c_str(), target.c_str()) != 0) {
    const int error = errno;
    if (!output_files::refused_by_permission(error)) throw RunError(err::kPathFileAccess);
    const fs::path named = fs::absolute(target, ec);
    throw output_files::refusal(named.string(), named.string(), error);
  }
  if (output_files::sync_folder(target_folder) != 0) throw RunError(err::kDeviceIo);
}

std::int64_t modified_time(const std::string& name) {
  if (name.empty()) return 0;
  struct stat info {};
  if (::stat(resolve(name).c_str(), &info) != 0) return 0;
  return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

namespace {
FileState state_of(const struct stat& info) {
  const auto ns = [](const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return FileState{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::int64_t>(info.st_size), ns(info.st_mtim), ns(info.st_ctim)};
}
}  // namespace

std::optional<FileState> file_state(const std::string& name) {
  if (name.empty()) return std::nullopt;
  struct stat info {};
  if (::stat(resolve(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return state_of(info);
}

std::optional<FileState> file_state_of(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return state_of(info);
}

bool written_between(const std::optional<FileState>& before, const std::optional<FileState>& after) {
  return after && !(before && after->same_bytes(*before));
}

bool same_file(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  return fs::equivalent(resolve(a), resolve(b), ec) && !ec;
}

std::string current_dir() {
  std::error_code ec;
  std::string dir = fs::current_path(ec).string();
  while (dir.size() > 1 && is_separator(dir.back())) dir.pop_back();
  return dir;
}

void set_current_dir(const std::string& folder) {
  if (folder.empty()) throw RunError(err::kPathNotFound);
  const fs::path p = resolve(folder);
  std::error_code ec;
  if (!fs::is_directory(p, ec)) throw RunError(err::kPathNotFound);
  fs::current_path(p, ec);
  if (ec) throw RunError(err::kPathFileAccess);
}

std::string cur_dir_path(const std::string& name) { return with_separator(current_dir()) + name; }

std::string with_separator(const std::string& folder) {
  if (!folder.empty() && is_separator(folder.back())) return folder;
  return folder + "/";
}

std::string without_separator(std::string folder) {
  if (!folder.empty() && is_separator(folder.back())) folder.pop_back();
  return folder;
}

std::string folder_of(const std::string& path) {
  const std::size_t last = path.find_last_of("/\\");
  if (last == std::string::npos) return {};
  if (last == 0) return path.substr(0, 1);
  return path.substr(0, last);
}

std::string file_part(const std::string& path) {
  const std::size_t last = path.find_last_of("/\\");
  return last == std::string::npos ? path : path.substr(last + 1);
}

}  // namespace platform::names
