#include "platform/maker_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/mount_point.h"

namespace platform::maker_lock {

namespace {

// How often in a row a file may be taken by a cleaner between its create
// and its lock before the make gives up (EAGAIN): once is already rare.
constexpr int kMakes = 8;

// Frees the name of a file to be made: a link there goes, and so does a
// file whose maker ended; false when something else stands there.
bool clear_name(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (S_ISLNK(info.st_mode)) return ::unlink(path.c_str()) == 0 || errno == ENOENT;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const int folder_fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return false;
  const bool gone = remove_if_left_over(folder_fd, std::filesystem::path(path).filename().string());
  ::close(folder_fd);
  return gone;
}

}  // namespace

bool same_file(const struct stat& a, const struct stat& b) noexcept {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool marked_kept(const struct stat& info) noexcept {
  return S_ISREG(info.st_mode) && (info.st_mode & S_ISVTX) != 0 && info.st_uid == ::geteuid();
}

bool named(const std::string& path, int fd) noexcept {
  struct stat by_name {}, open {};
  return ::lstat(path.c_str(), &by_name) == 0 && ::fstat(fd, &open) == 0 && same_file(by_name, open);
}

bool hold(int fd) noexcept {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

int create_held(const std::string& path, const std::function<void()>& between) {
  for (int make = 0; make < kMakes; ++make) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno != EEXIST) return -1;
      if (!clear_name(path)) {
        errno = EEXIST;
        return -1;
      }
      continue;
    }
    if (between) between();
    if (!hold(fd)) return fd;  // no locks here: no cleaner takes it either
    if (named(path, fd)) return fd;
    ::close(fd);  // a cleaner took it in the instant before the lock
  }
  errno = EAGAIN;
  return -1;
}

int take_left_over(int folder_fd, const std::string& name, mode_t type, const CleanUpSeams& seams) noexcept {
  // Looked at before it is opened: a link is never followed, and nothing
  // but a file or a folder is opened (a device may act on an open).
  struct stat named {};
  if (::fstatat(folder_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || (named.st_mode & S_IFMT) != type) {
    return -1;
  }
  if (named.st_uid != ::geteuid()) return -1;  // another user's is never ours to remove
  if (marked_kept(named)) return -1;
  const int directory = type == S_IFDIR ? O_DIRECTORY : 0;
  const int fd = ::openat(folder_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | directory);
  if (fd < 0) return -1;
  struct stat held {};
  // A mount point at the name is what was mounted there, never ours.
  const bool left_over = ::fstat(fd, &held) == 0 && same_file(held, named) && !is_mount_point(folder_fd, fd) &&
                         ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (left_over && seams.locked) seams.locked();
  // Locked: the name must still lead to what was locked, or another thing
  // that took the name meanwhile would go in its place.
  if (left_over && ::fstatat(folder_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(named, held)) {
    return fd;
  }
  ::close(fd);
  return -1;
}

bool remove_if_left_over(int folder_fd, const std::string& name, const CleanUpSeams& seams) noexcept {
  const int fd = take_left_over(folder_fd, name, S_IFREG, seams);
  if (fd < 0) return false;
  if (seams.removing) seams.removing();
  const bool gone = ::unlinkat(folder_fd, name.c_str(), 0) == 0;
  if (seams.removed) seams.removed();
  ::close(fd);  // the lock goes only once the name is gone
  return gone;
}

std::vector<std::string> names_in(int folder_fd) {
  std::vector<std::string> names;
  // A descriptor of its own: reading moves no offset of the caller's.
  const int own = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (own < 0) return names;
  DIR* folder = ::fdopendir(own);
  if (!folder) {
    ::close(own);
    return names;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(folder);
  return names;
}

}  // namespace platform::maker_lock
