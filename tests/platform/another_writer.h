// Another writer of a file written in place, for the tests of its lock
// (platform/writer_lock.h): a descriptor of the file that holds the lock
// until the test lets it go (flock LOCK_UN) or closes it.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace platform_test {

// The descriptor, holding the lock of `path`; -1 when it cannot be had.
inline int held_by_another_writer(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace platform_test
