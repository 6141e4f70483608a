#include "platform/in_place_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/byte_copy.h"
#include "platform/free_name.h"
#include "platform/output_files.h"
#include "platform/stop_signals.h"
#include "platform/write_failure_text.h"

namespace platform::in_place_copy {

namespace {

// How many names of a random suffix a failed copy tries for the whole new
// file where its first name is taken.
constexpr int kUnguessedNames = 16;

bool copy_range(int from, int to, off_t offset, off_t count) {
  return byte_copy::copy(from, offset, to, offset, count) >= 0;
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

// The new content over the old, from its first byte to its last truncate
// and sync: 0, or the error, the file no longer as it was.
int overwrite(int from, int to, off_t new_size, const Seams& seams) {
  if (seams.copy_error != 0) {
    copy_range(from, to, 0, std::max<off_t>(new_size / 2, std::min<off_t>(new_size, 1)));
    return seams.copy_error;
  }
  if (!copy_range(from, to, 0, new_size)) return errno;
  if (seams.before_truncate) seams.before_truncate();
  if (::ftruncate(to, new_size) != 0) return errno;
  if (::fdatasync(to) != 0 && errno != EINVAL) return errno;
  return 0;
}

// "<destination's name>.whole-<pid><suffix>" beside `source`, that name
// cut to fit a folder's longest name.
std::string whole_name(const std::string& source, const std::string& destination, const std::string& suffix) {
  const std::string tail = ".whole-" + std::to_string(::getpid()) + suffix;
  std::string name = std::filesystem::path(destination).filename().string();
  if (name.size() + tail.size() > NAME_MAX) {
    std::size_t kept = NAME_MAX - tail.size();
    while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;  // not inside a character
    name.resize(kept);
  }
  return (std::filesystem::path(source).parent_path() / (name + tail)).string();
}

// Gives the file `source` the name `kept`, never over anything that stands
// there: 0, or the error (EEXIST: the name is taken).
int take_name(const std::string& source, const std::string& kept) {
  // A hard link, then the old name away.
  if (::link(source.c_str(), kept.c_str()) == 0) {
    ::unlink(source.c_str());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  // No hard link here (none on the file system, EMLINK, no room for it).
  return free_name::rename_to(source, kept) ? 0 : errno;
}

// Moves `source`, of mode `mode` and open on `fd`, to a name of its own no
// clean-up of temporaries takes, and sets `result` to say where it is.
// Where no name can be made (a folder without room for one more, a file
// system gone read-only), it stays under its own, marked kept, which no
// clean-up takes either (maker_lock.h); where even the mark cannot be
// set, the result says why, for the box to say that a clean-up takes it.
void keep_whole(const std::string& source, const std::string& destination, int fd, mode_t mode, Result& result) {
  // Its first name as ever, where it is free.
  std::string kept = whole_name(source, destination, "");
  int error = take_name(source, kept);
  // Else "-" and random letters and digits after it, which no one can
  // have made first.
  for (int attempt = 0; error == EEXIST && attempt < kUnguessedNames; ++attempt) {
    const std::optional<std::string> random = free_name::random_text(12, "abcdefghijklmnopqrstuvwxyz0123456789");
    if (!random) break;
    kept = whole_name(source, destination, "-" + *random);
    error = take_name(source, kept);
  }
  if (error == 0) {
    result.whole_copy = kept;
    return;
  }
  result.whole_copy = source;
  if (::fchmod(fd, (mode & 07777) | S_ISVTX) != 0) result.mark_error = errno;
}

}  // namespace

Result write_in_place(const std::string& source, const std::string& destination, const Seams& seams) {
  const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return {errno, {}};
  // Never through a link, nor waiting on a pipe put in the file's place.
  const int to = ::open(destination.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (to < 0) {
    const int error = errno;
    ::close(from);
    return {error, {}};
  }
  Result result;
  // Its size is looked at once the writer before, if any, has left it.
  result.error = writer_lock::take(to, seams.wait, seams.waiting);
  struct stat new_file {}, old_file {};
  // A second stop never ends it half old, half new: from here to the end
  // the program leaves only once the copy is done or given up.
  const stop_signals::EndDeferred whole_copy;
  if (result.error != 0) {
    // Another writer's still: left as it is.
  } else if (::fstat(from, &new_file) != 0 || ::fstat(to, &old_file) != 0) {
    result.error = errno;
  } else if (!S_ISREG(old_file.st_mode)) {
    result.error = EINVAL;  // no plain file there any more
  } else {
    result.error = seams.reserve_error != 0 ? seams.reserve_error
                                            : reserve(from, to, old_file.st_size, new_file.st_size);
  }
  const bool changing = result.error == 0;
  if (changing) {
    result.error = overwrite(from, to, new_file.st_size, seams);
    if (result.error != 0) {
      // What is left there must not look whole: emptied, and gone where
      // the folder lets it, as a file written in place that fails; both
      // under the lock, before another writer may have written it whole.
      // On a failing disk this may fail too: where the file then stays
      // under its name, the box says it is part new, part old.
      if (::ftruncate(to, 0) != 0) result.emptying_error = errno;
      result.deleted = ::unlink(destination.c_str()) == 0;
    }
  }
  // The lock goes with the descriptor.
  if (::close(to) != 0 && changing && result.error == 0) result.error = errno;
  if (changing && result.error != 0) keep_whole(source, destination, from, new_file.st_mode, result);
  ::close(from);
  return result;
}

namespace {

// What became of the file there after a copy that failed after it had
// begun, in the box's words.
std::string left_there(const Result& result) {
  if (result.emptying_error == 0) {
    return result.deleted ? "the file there was emptied and deleted" : "the file there was emptied";
  }
  const std::string not_emptied = std::string("the file could not be emptied (") + std::strerror(result.emptying_error);
  return result.deleted ? not_emptied + ") and was deleted" : not_emptied + "): it is part new, part old";
}

// Where the whole new file is, and where no mark could keep it from the
// next clean-up, that it must be moved before then.
std::string whole_there(const Result& result) {
  const std::string where = "the whole new file is " + result.whole_copy;
  if (result.mark_error == 0) return where;
  return where + ", which could not be marked kept (" + std::strerror(result.mark_error) +
         "): the next run in its folder deletes it, so move it before then";
}

}  // namespace

WriteError refusal(const std::string& path, const std::string& destination, const Result& result) {
  WriteError refused = output_files::refusal(path, destination, result.error);
  if (result.whole_copy.empty()) return refused;
  return WriteError(refused.number(), refused.path(), refused.folder(),
                    refused.reason() + " (the copy over the file failed after it had begun; " + left_there(result) +
                        "; " + whole_there(result) + ")");
}

void tell_before_the_end(const std::string& path, const std::string& destination, const Result& result) {
  const std::string text = std::string(program_invocation_short_name) + ": " + kWriteFailureTitle + ": " +
                           write_failure_detail(refusal(path, destination, result)) + ". The run was stopped.\n";
  std::fputs(text.c_str(), stderr);
}

}  // namespace platform::in_place_copy
