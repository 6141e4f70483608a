#include "platform/byte_copy.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform::byte_copy {

namespace {

constexpr std::int64_t kBlock = 64 * 1024;

// All of `bytes` to `to` at `offset`; false with errno.
bool put_all(int to, const char* bytes, std::int64_t size, std::int64_t offset) {
  for (std::int64_t done = 0; done < size;) {
    const ssize_t put = ::pwrite(to, bytes + done, static_cast<std::size_t>(size - done), static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    done += put;
  }
  return true;
}

}  // namespace

std::int64_t copy(int from, std::int64_t from_offset, int to, std::int64_t to_offset, std::int64_t count) {
  char block[kBlock];
  std::int64_t copied = 0;
  while (count == kToTheEnd || copied < count) {
    const std::int64_t want = count == kToTheEnd ? kBlock : std::min(kBlock, count - copied);
    const ssize_t got = ::pread(from, block, static_cast<std::size_t>(want), static_cast<off_t>(from_offset + copied));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) {
      if (count == kToTheEnd) break;
      errno = EIO;
      return -1;
    }
    if (!put_all(to, block, got, to_offset + copied)) return -1;
    copied += got;
  }
  return copied;
}

}  // namespace platform::byte_copy
