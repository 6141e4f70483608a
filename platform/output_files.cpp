#include "platform/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/byte_copy.h"
#include "platform/link_target.h"
#include "platform/maker_lock.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"
#include "platform/writer_lock.h"

namespace platform::output_files {

namespace {

[[noreturn]] void refuse(const std::filesystem::path& path, const std::filesystem::path& target, int error) {
  throw refusal(path.string(), target.string(), error);
}

// Appends the bytes of `from` to `to`; false with errno when that fails.
bool copy_bytes(const std::filesystem::path& from, int to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const std::int64_t copied = byte_copy::copy(in, 0, to, 0, byte_copy::kToTheEnd);
  const int error = errno;
  ::close(in);
  errno = error;
  return copied >= 0 && ::lseek(to, copied, SEEK_SET) >= 0;
}

std::FILE* stream_of(int fd, bool append) {
  std::FILE* handle = ::fdopen(fd, append ? "ab" : "wb");
  if (!handle) ::close(fd);
  return handle;
}

// The file itself opened to be written in place, or nothing (errno says why).
std::optional<Opened> in_place(const std::filesystem::path& target, bool append) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | (append ? O_APPEND : 0));
  if (fd < 0) return std::nullopt;
  // Held until the close: another run writing the file in place takes turns.
  if (const int error = writer_lock::take(fd); error != 0) {
    ::close(fd);
    errno = error;
    return std::nullopt;
  }
  std::FILE* handle = stream_of(fd, append);
  if (!handle) return std::nullopt;
  return Opened{handle, {}, target.string(), !append};
}

}  // namespace

WriteError refusal(const std::string& path, const std::string& target, int error) {
  const int number = error == ENOSPC || error == EDQUOT ? err::kDiskFull : err::kPathFileAccess;
  const char* reason = error == EWOULDBLOCK ? writer_lock::kAnotherWriter : std::strerror(error);
  return WriteError(number, path, std::filesystem::path(target).parent_path().string(), reason);
}

bool refused_by_permission(int error) { return error == EACCES || error == EPERM; }

Opened open_for_writing(const std::filesystem::path& path, bool append, int temporary_error) {
  const std::filesystem::path target = link_target::final_target(path);
  // Longer than a folder takes: the temporary, of a shortened name, would be
  // made, and the rename at the close refused.
  if (target.filename().string().size() > NAME_MAX) refuse(path, target, ENAMETOOLONG);
  struct stat existing {};
  const bool present = ::stat(target.c_str(), &existing) == 0;
  if (present && !S_ISREG(existing.st_mode)) {
    // A device or a pipe: a rename would replace it rather than write to it
    // (a folder refuses the open).
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC));
    if (fd < 0) refuse(path, target, errno);
    std::FILE* handle = stream_of(fd, append);
    if (!handle) refuse(path, target, errno);
    return {handle, {}, path.string(), false};
  }
  // A file that may not be written is not replaced either. One that a
  // sticky folder refuses the rename over (another user's) is written under
  // its temporary all the same: the close writes it over the file in place.
  if (present && ::access(target.c_str(), W_OK) != 0) refuse(path, target, errno);

  const std::string temporary = temporary_name::of(target).string();
  errno = temporary_error;
  // Held by this process until it is renamed or removed (maker_lock.h).
  // Something already under that name is never written through: a link
  // someone put there, or what an ended process of this number left, is
  // removed and the file made anew; a live writer's (its number the same in
  // another PID namespace) fails it, EEXIST.
  const int fd = temporary_error != 0 ? -1 : maker_lock::create_held(temporary);
  if (fd < 0) {
    const int refused = errno;
    // The folder takes no new file by its permissions, but the file there
    // may be written.
    if (present && refused_by_permission(refused)) {
      if (std::optional<Opened> opened = in_place(target, append)) return *opened;
      if (errno == EWOULDBLOCK) refuse(path, target, errno);
    }
    refuse(path, target, refused);
  }
  if (append && present && !copy_bytes(target, fd)) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    refuse(path, target, error);
  }
  if (present) ::fchmod(fd, existing.st_mode & 07777);
  std::FILE* handle = stream_of(fd, append);
  if (!handle) {
    const int error = errno;
    ::unlink(temporary.c_str());
    refuse(path, target, error);
  }
  return {handle, temporary, target.string(), false};
}

bool leads_to(const std::string& path, int fd) {
  struct stat named {}, open {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

void remove_temporary(const std::string& temporary, int fd) noexcept {
  if (::unlink(temporary.c_str()) == 0 || errno != ENOENT || fd < 0) return;
  // The system keeps the path of what a descriptor is open on up to date.
  char where[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), where, sizeof where - 1);
  if (n <= 0) return;
  const std::string now(where, static_cast<std::size_t>(n));
  // Gone with its folder, or renamed to another name than ours: not ours to remove.
  if (std::filesystem::path(now).filename() != std::filesystem::path(temporary).filename()) return;
  if (leads_to(now, fd)) ::unlink(now.c_str());
}

int sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  ::close(fd);
  return error;
}

}  // namespace platform::output_files
