#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file_names.h"

namespace platform {

FolderLock::FolderLock(std::string folder, int fd) : folder_(std::move(folder)), fd_(fd) {}

std::unique_ptr<FolderLock> FolderLock::take(const std::string& folder, std::string* unavailable) {
  const std::string path = names::resolve(folder.empty() ? "." : folder).string();
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno;
    close(fd);
  }
  if (error == 0) return std::unique_ptr<FolderLock>(new FolderLock(folder, fd));
  if (unavailable) *unavailable = error == EWOULDBLOCK ? std::string() : std::string(std::strerror(error));
  return nullptr;
}

FolderLock::~FolderLock() { close(fd_); }

}  // namespace platform
