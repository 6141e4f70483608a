#include "platform/in_place_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/stop_signals.h"

namespace platform::output_files {

namespace {

// Copies `count` bytes of `from` at `offset` to the same offset of `to`;
// false with errno when that fails.
bool copy_range(int from, int to, off_t offset, off_t count) {
  char block[64 * 1024];
  while (count > 0) {
    const ssize_t got = ::pread(from, block, static_cast<std::size_t>(std::min<off_t>(count, sizeof block)), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) {
      errno = EIO;  // the file shrank meanwhile: what it was is not there to copy
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::pwrite(to, block + done, static_cast<std::size_t>(got - done), offset + done);
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return false;
      done += put;
    }
    offset += got;
    count -= got;
  }
  return true;
}

// Room on `to`, a file of `old_size` bytes, for the `new_size` bytes of
// `from`, before any of its bytes changes: 0, or the error with the file
// as it was.
int reserve(int from, int to, off_t old_size, off_t new_size) {
  if (new_size == 0 || ::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, new_size) == 0) return 0;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
  // A file system that reserves nothing (some network and user-space ones):
  // the old bytes have their blocks already, the new end is written first,
  // and a disk that finds no room for it says so at the latest at the sync.
  if (new_size <= old_size) return 0;
  if (copy_range(from, to, old_size, new_size - old_size) && (::fdatasync(to) == 0 || errno == EINVAL)) return 0;
  const int error = errno;
  if (::ftruncate(to, old_size) != 0) return errno;  // no longer as it was
  return error;
}

}  // namespace

int write_in_place(const std::string& source, const std::string& destination, int reserve_error) {
  const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return errno;
  // Never through a link, nor waiting on a pipe put in the file's place.
  const int to = ::open(destination.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (to < 0) {
    const int error = errno;
    ::close(from);
    return error;
  }
  struct stat new_file {}, old_file {};
  const stop_signals::EndDeferred whole_copy;  // a second stop never ends it half old, half new
  int error = 0;
  if (::fstat(from, &new_file) != 0 || ::fstat(to, &old_file) != 0) {
    error = errno;
  } else if (!S_ISREG(old_file.st_mode)) {
    error = EINVAL;  // no plain file there any more
  } else {
    error = reserve_error != 0 ? reserve_error : reserve(from, to, old_file.st_size, new_file.st_size);
  }
  const bool changing = error == 0;
  if (changing && (!copy_range(from, to, 0, new_file.st_size) || ::ftruncate(to, new_file.st_size) != 0 ||
                   (::fdatasync(to) != 0 && errno != EINVAL))) {
    error = errno;
  }
  ::close(from);
  if (::close(to) != 0 && changing && error == 0) error = errno;
  // Cut: it goes where the folder lets it, as a file written in place that fails.
  if (changing && error != 0) ::unlink(destination.c_str());
  return error;
}

}  // namespace platform::output_files
