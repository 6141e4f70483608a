#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file_names.h"
#include "platform/temporary_name.h"

namespace platform {

namespace {

constexpr const char* kLockName = ".~sweep.lock";

// The lock file open and locked by us, -1 when another process holds it,
// -2 when it cannot be made.
int lock_file(const std::string& path) {
  // The holder deletes the file as it leaves: a lock taken on a file that
  // is no longer the one under the name guards nothing, so take the new one.
  for (;;) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -2;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      close(fd);
      return error == EWOULDBLOCK ? -1 : -2;
    }
    struct stat held {}, named {};
    if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      return fd;
    }
    close(fd);
  }
}

}  // namespace

FolderLock::FolderLock(std::string folder, std::string lock_path, int fd)
    : folder_(std::move(folder)), lock_path_(std::move(lock_path)), fd_(fd) {}

std::unique_ptr<FolderLock> FolderLock::take(const std::string& folder) {
  const std::filesystem::path where = names::resolve(folder.empty() ? "." : folder);
  const std::string path = names::resolve((where / kLockName).string()).string();
  const int fd = lock_file(path);
  if (fd == -1) return nullptr;
  if (fd < 0) return std::unique_ptr<FolderLock>(new FolderLock(folder, {}, -1));
  temporary_name::remove_left_over(where);
  return std::unique_ptr<FolderLock>(new FolderLock(folder, path, fd));
}

FolderLock::~FolderLock() {
  if (fd_ < 0) return;
  unlink(lock_path_.c_str());
  close(fd_);
}

}  // namespace platform
