#include "platform/kept_aside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file_names.h"
#include "platform/maker_lock.h"
#include "platform/temporary_name.h"

namespace platform {

namespace {

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Renames `from` to `to` when nothing stands there. With `left_over_is_free`,
// a temporary of ours there whose maker ended (a process of this number in
// another PID namespace) is taken for nothing and removed.
bool rename_to_free_name(const std::filesystem::path& from, const std::filesystem::path& to,
                         bool left_over_is_free) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL) {  // a file system without RENAME_NOREPLACE
      struct stat there {};
      if (::lstat(to.c_str(), &there) != 0 && errno == ENOENT) return ::rename(from.c_str(), to.c_str()) == 0;
      errno = EEXIST;
    }
    if (errno != EEXIST || !left_over_is_free) return false;
    const std::filesystem::path folder = to.parent_path();
    const int folder_fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) return false;
    const bool cleared = maker_lock::remove_if_left_over(folder_fd, to.filename().string());
    ::close(folder_fd);
    if (!cleared) return false;
  }
  return false;
}

}  // namespace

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
  if (::fstat(fd, &open) != 0 || !same_file(open, named)) {
    ::close(fd);
    return false;
  }
  maker_lock::hold(fd);  // a file system without locks: no clean-up takes it either
  const std::filesystem::path aside = temporary_name::of(path);
  if (before_move) before_move();
  if (!rename_to_free_name(path, aside, true)) {
    ::close(fd);
    return false;
  }
  // Another file put under the name in the instant before the move is not
  // the one looked at: it goes back.
  if (!maker_lock::named(aside, fd)) {
    rename_to_free_name(aside, path, false);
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
  if (!rename_to_free_name(aside_, name_, false)) return false;
  release();
  return true;
}

void KeptAside::let_go() noexcept {
  if (!holds()) return;
  if (maker_lock::named(aside_, fd_)) ::unlink(aside_.c_str());
  release();
}

void KeptAside::release() noexcept {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace platform
