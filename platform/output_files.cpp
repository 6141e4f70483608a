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

// What a file other than a plain one is, in a box's words.
std::string kind_of(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

// `target` opened with `flags` never through a link put in its place after
// the checks, and never waiting on a pipe put there: the descriptor, or -1
// with errno; a file that is not a plain one throws the box naming it.
int open_plain(const std::filesystem::path& path, const std::filesystem::path& target, int flags, mode_t mode = 0) {
  const int fd = ::open(target.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw odd_file(path.string(), target.string(), info.st_mode);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Appends the bytes of the plain file `from` to `to`; false with errno when that fails.
bool copy_bytes(const std::filesystem::path& path, const std::filesystem::path& from, int to) {
  const int in = open_plain(path, from, O_RDONLY);
  if (in < 0) return false;
  const std::int64_t copied = byte_copy::copy(in, 0, to, 0, byte_copy::kToTheEnd);
  const int error = errno;
  ::close(in);
  errno = error;
  return copied >= 0 && ::lseek(to, copied, SEEK_SET) >= 0;
}

// Where what holds the temporary's name `temporary` is a whole new file
// kept there (maker_lock.h) by an earlier copy in place of this process
// number that failed, the refusal names it and what to do with it.
void refuse_if_kept(const std::filesystem::path& path, const std::filesystem::path& target,
                    const std::string& temporary) {
  struct stat there {};
  if (::lstat(temporary.c_str(), &there) != 0 || !maker_lock::marked_kept(there)) return;
  throw WriteError(err::kPathFileAccess, path.string(), target.parent_path().string(),
                   std::string(std::strerror(EEXIST)) + " (in the way: " + temporary +
                       ", kept as the whole new file of an earlier copy over the file that failed; move it or "
                       "remove it)");
}

std::FILE* stream_of(int fd, bool append, const char* how = nullptr) {
  std::FILE* handle = ::fdopen(fd, how ? how : append ? "ab" : "wb");
  if (!handle) ::close(fd);
  return handle;
}

// The file itself opened to be written in place, or nothing (errno says why).
std::optional<Opened> in_place(const std::filesystem::path& path, const std::filesystem::path& target, bool append) {
  const int fd = open_plain(path, target, O_WRONLY | (append ? O_APPEND : 0));
  if (fd < 0) return std::nullopt;
  // Held until the close: another run writing the file in place takes turns.
  if (const int error = writer_lock::take(fd); error != 0) {
    ::close(fd);
    errno = error;
    return std::nullopt;
  }
  std::FILE* handle = stream_of(fd, append);
  if (!handle) return std::nullopt;
  return Opened{handle, {}, target.string(), !append, std::nullopt};
}

}  // namespace

WriteError refusal(const std::string& path, const std::string& target, int error) {
  const int number = error == ENOSPC || error == EDQUOT ? err::kDiskFull : err::kPathFileAccess;
  const char* reason = error == EWOULDBLOCK ? writer_lock::kAnotherWriter : std::strerror(error);
  return WriteError(number, path, std::filesystem::path(target).parent_path().string(), reason);
}

WriteError odd_file(const std::string& path, const std::string& target, mode_t mode) {
  if (S_ISDIR(mode)) return refusal(path, target, EISDIR);
  // Where a chain of links ends in a link, the system has given up on it.
  if (S_ISLNK(mode)) return refusal(path, target, ELOOP);
  return WriteError(err::kPathFileAccess, path, std::filesystem::path(target).parent_path().string(),
                    target + " is " + kind_of(mode) + ", not a plain file: nothing is written to it");
}

bool refused_by_permission(int error) { return error == EACCES || error == EPERM; }

Opened open_for_writing(const std::filesystem::path& path, bool append, int temporary_error) {
  const std::filesystem::path target = link_target::followed_target(path);
  // Longer than a folder takes: the temporary, of a shortened name, would be
  // made, and the rename at the close refused.
  if (target.filename().string().size() > NAME_MAX) refuse(path, target, ENAMETOOLONG);
  struct stat existing {};
  const bool present = ::lstat(target.c_str(), &existing) == 0;
  // Only a plain file is written: a pipe would hold the run, a device would
  // take the bytes, and a rename would put a file in its place.
  if (present && !S_ISREG(existing.st_mode)) throw odd_file(path.string(), target.string(), existing.st_mode);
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
    if (refused == EEXIST) refuse_if_kept(path, target, temporary);
    // The folder takes no new file by its permissions, but the file there
    // may be written.
    if (present && refused_by_permission(refused)) {
      if (std::optional<Opened> opened = in_place(path, target, append)) return *opened;
      if (errno == EWOULDBLOCK) refuse(path, target, errno);
    }
    refuse(path, target, refused);
  }
  try {
    if (append && present && !copy_bytes(path, target, fd)) refuse(path, target, errno);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  // The file's own mode, but readable and writable by its owner until it
  // takes the file's place (File::close): a write-only file's temporary
  // is read back meanwhile.
  std::optional<mode_t> final_mode;
  if (present) {
    const mode_t mode = existing.st_mode & 07777;
    ::fchmod(fd, mode | S_IRUSR | S_IWUSR);
    if ((mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR)) final_mode = mode;
  }
  std::FILE* handle = stream_of(fd, append);
  if (!handle) {
    const int error = errno;
    ::unlink(temporary.c_str());
    refuse(path, target, error);
  }
  return {handle, temporary, target.string(), false, final_mode};
}

bool place(const std::string& temporary, const std::string& destination, int fd, std::optional<mode_t> final_mode) {
  const auto set_mode = [&](mode_t mode) { fd >= 0 ? ::fchmod(fd, mode) : ::chmod(temporary.c_str(), mode); };
  if (final_mode) set_mode(*final_mode);
  if (std::rename(temporary.c_str(), destination.c_str()) == 0) return true;
  const int error = errno;
  // Still ours to read: the copy in place reads it.
  if (final_mode) set_mode(*final_mode | S_IRUSR | S_IWUSR);
  errno = error;
  return false;
}

namespace {

// The refusal of what stands at the working file `path` (at `target`, where
// its links lead), of the look `found`, that is not the run's own: another
// user's file, or one put there by another program since the run looked.
WriteError not_the_runs_own(const std::filesystem::path& path, const std::filesystem::path& target,
                            const struct stat& found) {
  if (!S_ISREG(found.st_mode)) return odd_file(path.string(), target.string(), found.st_mode);
  const std::string folder = target.parent_path().string();
  if (found.st_uid != ::geteuid()) {
    return WriteError(err::kPathFileAccess, path.string(), folder,
                      target.string() + " belongs to the user " + link_target::user_called(found.st_uid) +
                          ": a working file is the run's own, so nothing is written to it and it stays as it is");
  }
  return WriteError(err::kPathFileAccess, path.string(), folder,
                    std::string(std::strerror(EEXIST)) + ": another program made " + target.string() +
                        " as the run made its own, so nothing is written to it and it stays as it is");
}

// The working file `target` made new, exclusively; a name taken meanwhile
// is looked at again and refused by what stands there now.
std::FILE* make_new(const std::filesystem::path& path, const std::filesystem::path& target, int create_error) {
  errno = create_error;
  const int fd = create_error != 0 ? -1 : open_plain(path, target, O_RDWR | O_CREAT | O_EXCL, 0666);
  if (fd >= 0) return stream_of(fd, false, "w+b");
  if (errno != EEXIST) return nullptr;
  struct stat now {};
  if (::lstat(target.c_str(), &now) != 0) return nullptr;  // errno: gone again, or why it cannot be looked at
  throw not_the_runs_own(path, target, now);
}

}  // namespace

std::FILE* open_working(const std::filesystem::path& path, const std::function<void()>& looked) {
  const std::filesystem::path target = link_target::followed_target(path);
  // Looked at before any open, as an output is: an open may act on a
  // device, and a pipe may hold the run. Another user's file is not the
  // run's to write in, whatever the folder lets it do.
  struct stat existing {};
  if (::lstat(target.c_str(), &existing) != 0) return make_new(path, target, 0);
  if (!S_ISREG(existing.st_mode) || existing.st_uid != ::geteuid()) throw not_the_runs_own(path, target, existing);
  if (looked) looked();
  const int fd = open_plain(path, target, O_RDWR);
  return fd < 0 ? nullptr : stream_of(fd, false, "r+b");
}

std::FILE* make_working(const std::filesystem::path& path, int create_error, const std::function<void()>& looked) {
  struct stat existing {};
  if (::lstat(path.c_str(), &existing) == 0) {
    // A link is not followed to a file elsewhere, nor removed: it is the
    // person's, as a pipe, a device or another user's file is.
    if (S_ISLNK(existing.st_mode)) {
      throw WriteError(err::kPathFileAccess, path.string(), path.parent_path().string(),
                       path.string() + " is a symbolic link, not a plain file: the run makes its working file "
                                       "there anew, so nothing is written through it and it stays as it is");
    }
    if (!S_ISREG(existing.st_mode) || existing.st_uid != ::geteuid()) throw not_the_runs_own(path, path, existing);
    // A plain file of this user under a working file's name: an earlier
    // run's, which the new one replaces.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return nullptr;
  }
  if (looked) looked();
  return make_new(path, path, create_error);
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
