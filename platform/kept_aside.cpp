#include "platform/kept_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/file_names.h"
#include "platform/maker_lock.h"

namespace platform {

namespace {

constexpr std::string_view kPrefix = ".~";
constexpr std::string_view kSuffix = ".kept";

// Renames `from` to `to` when nothing stands there.
bool rename_to_free_name(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL) return false;
  // A file system without RENAME_NOREPLACE.
  struct stat there {};
  if (::lstat(to.c_str(), &there) != 0 && errno == ENOENT) return ::rename(from.c_str(), to.c_str()) == 0;
  errno = EEXIST;
  return false;
}

// Whether `entry` is a kept name of the file named `name`, of any process.
bool is_kept_name_of(const std::string& entry, const std::string& name) {
  const std::string start = std::string(kPrefix) + name + ".";
  if (entry.size() <= start.size() + kSuffix.size() || !entry.starts_with(start) || !entry.ends_with(kSuffix)) {
    return false;
  }
  const auto digits_begin = entry.begin() + static_cast<std::ptrdiff_t>(start.size());
  const auto digits_end = entry.end() - static_cast<std::ptrdiff_t>(kSuffix.size());
  return std::all_of(digits_begin, digits_end, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::filesystem::path KeptAside::kept_name(const std::filesystem::path& path) {
  return path.parent_path() /
         (std::string(kPrefix) + path.filename().string() + "." + std::to_string(::getpid()) + std::string(kSuffix));
}

KeptAside::~KeptAside() { release(); }

bool KeptAside::keep(const std::string& name, const std::function<void()>& before_move) {
  if (holds()) return false;
  std::filesystem::path path;
  try {
    path = std::filesystem::absolute(names::resolve(name));  // the current directory may change meanwhile
  } catch (...) {
    return false;  // several case variants: none is taken
  }
  // Looked at before it is opened: a link is never followed, and nothing
  // but a plain file is opened (a device may act on an open).
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat open {};
  if (::fstat(fd, &open) != 0 || !maker_lock::same_file(open, named)) {
    ::close(fd);
    return false;
  }
  maker_lock::hold(fd);  // a file system without locks: no later run takes it either
  const std::filesystem::path aside = kept_name(path);
  if (before_move) before_move();
  // A file kept under that name already (by a killed run of this number in
  // another PID namespace) is a person's too: it stays, and nothing is kept.
  if (!rename_to_free_name(path, aside)) {
    ::close(fd);
    return false;
  }
  // Another file put under the name in the instant before the move is not
  // the one looked at: it goes back.
  if (!maker_lock::named(aside, fd)) {
    rename_to_free_name(aside, path);
    ::close(fd);
    return false;
  }
  name_ = path;
  aside_ = aside;
  fd_ = fd;
  return true;
}

bool KeptAside::put_back() noexcept {
  if (!holds()) return false;
  if (!rename_to_free_name(aside_, name_)) return false;
  release();
  return true;
}

void KeptAside::let_go() noexcept {
  if (!holds()) return;
  if (maker_lock::named(aside_, fd_)) ::unlink(aside_.c_str());
  // The lock only once the name is gone: a later run's put_back_left
  // would take the file for a killed run's and put it back.
  release();
}

void KeptAside::release() noexcept {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

bool KeptAside::put_back_left(const std::string& name) noexcept {
  try {
    const std::filesystem::path path = std::filesystem::absolute(names::resolve(name));
    const std::filesystem::path folder = path.parent_path();
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) return false;
    bool back = false;
    for (const std::string& entry : maker_lock::names_in(folder_fd)) {
      if (!is_kept_name_of(entry, path.filename().string())) continue;
      // Locked while it moves: no other run puts it back at the same time.
      const int fd = maker_lock::take_left_over(folder_fd, entry, S_IFREG);
      if (fd < 0) continue;
      back = rename_to_free_name(folder / entry, path);
      ::close(fd);
      if (back) break;
    }
    ::close(folder_fd);
    return back;
  } catch (...) {
    return false;  // several case variants, or no memory for the names: it stays kept
  }
}

}  // namespace platform
