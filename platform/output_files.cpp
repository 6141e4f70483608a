#include "platform/output_files.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/maker_lock.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"

namespace platform::output_files {

namespace {

constexpr int kMostLinks = 40;  // as the system follows them

[[noreturn]] void refuse(const std::filesystem::path& path, const std::filesystem::path& target, int error) {
  throw refusal(path.string(), target.string(), error);
}

// Whether this process may do to any file what its owner may (CAP_FOWNER).
bool owns_any_file() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  return (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}

// Whether the folder of `target` takes a temporary but refuses it the
// file's name: in a sticky folder (a shared drop folder, the system's
// temporary folder) only the owner of a file, the folder's owner or a
// process that owns any file may rename another file over it.
bool replacing_refused(const std::filesystem::path& target, const struct stat& file) {
  struct stat folder {};
  if (::stat(target.parent_path().c_str(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0) return false;
  const uid_t me = ::geteuid();
  return file.st_uid != me && folder.st_uid != me && !owns_any_file();
}

// Appends the bytes of `from` to `to`; false with errno when that fails.
bool copy_bytes(const std::filesystem::path& from, int to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  char block[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(in, block, sizeof block);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(in);
      errno = error;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, block + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) {
        const int error = errno;
        ::close(in);
        errno = error;
        return false;
      }
      done += put;
    }
  }
  ::close(in);
  return true;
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
  std::FILE* handle = stream_of(fd, append);
  if (!handle) return std::nullopt;
  return Opened{handle, {}, target.string(), !append};
}

}  // namespace

WriteError refusal(const std::string& path, const std::string& target, int error) {
  const int number = error == ENOSPC || error == EDQUOT ? err::kDiskFull : err::kPathFileAccess;
  return WriteError(number, path, std::filesystem::path(target).parent_path().string(), std::strerror(error));
}

bool refused_by_permission(int error) { return error == EACCES || error == EPERM; }

std::filesystem::path final_target(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
    if (ec) return at;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return at;
}

Opened open_for_writing(const std::filesystem::path& path, bool append, int temporary_error) {
  const std::filesystem::path target = final_target(path);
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
  // A file that may not be written is not replaced either.
  if (present && ::access(target.c_str(), W_OK) != 0) refuse(path, target, errno);
  if (present && replacing_refused(target, existing)) {
    if (std::optional<Opened> opened = in_place(target, append)) return *opened;
    refuse(path, target, errno);
  }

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

int write_in_place(const std::string& temporary, const std::string& destination) {
  const int fd = ::open(destination.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  if (::ftruncate(fd, 0) != 0 || !copy_bytes(temporary, fd) || (::fdatasync(fd) != 0 && errno != EINVAL)) {
    error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  // Cut: it goes where the folder lets it, as a file written in place that fails.
  if (error != 0) ::unlink(destination.c_str());
  return error;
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
