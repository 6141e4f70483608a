#include "platform/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/maker_lock.h"
#include "platform/numbers.h"
#include "platform/run_error.h"
#include "platform/temporary_name.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kTailChars = 6;    // what mkdtemp puts in place of "XXXXXX"
constexpr std::size_t kMostDigits = 10;  // of a process id
constexpr int kMostNames = 100;          // folders of the name meant already there, in a row

fs::path temporary_folder() {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : folder;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// mkdtemp's characters: ASCII letters and digits.
bool is_tail_char(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether `name` is exactly "<prefix>.<digits>.<six characters>".
bool is_folder_name(const std::string& name, const std::string& prefix) {
  const std::size_t digits = prefix.size() + 1;
  if (name.size() < digits + 2 + kTailChars || name.compare(0, digits, prefix + ".") != 0) return false;
  const std::size_t dot = name.size() - kTailChars - 1;
  if (name[dot] != '.' || dot - digits > kMostDigits) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(digits), name.begin() + static_cast<std::ptrdiff_t>(dot),
                     is_digit) &&
         std::all_of(name.end() - static_cast<std::ptrdiff_t>(kTailChars), name.end(), is_tail_char);
}

// Whether the folder open on `fd` holds nothing but files of the names
// `files` and temporaries of them.
bool holds_only(int fd, const std::vector<std::string>& files) {
  const auto of_files = [&files](const std::string& name) {
    const std::optional<std::string> final_name = temporary_name::final_name(name);
    return std::any_of(files.begin(), files.end(), [&](const std::string& file) {
      return file == name || (final_name && iequals(file, *final_name));
    });
  };
  const std::vector<std::string> names = maker_lock::names_in(fd);
  return std::all_of(names.begin(), names.end(), of_files);
}

// Removes from the folder open on `fd` the plain files `files` and their
// temporaries whose writer ended.
void remove_files(int fd, const std::vector<std::string>& files) noexcept {
  for (const std::string& file : files) {
    struct stat info {};
    if (::fstatat(fd, file.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
      ::unlinkat(fd, file.c_str(), 0);
    }
  }
  temporary_name::remove_left_over_at(fd, files);
}

}  // namespace

int remove_ended_private_folders(const std::string& prefix, const std::vector<std::string>& files,
                                 const maker_lock::CleanUpSeams& seams) noexcept {
  const int parent = ::open(temporary_folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) return 0;
  int removed = 0;
  try {
    for (const std::string& name : maker_lock::names_in(parent)) {
      if (!is_folder_name(name, prefix)) continue;
      const int fd = maker_lock::take_left_over(parent, name, S_IFDIR, seams);
      if (fd < 0) continue;
      // Never a tree, and nothing of a folder that holds what no run puts there.
      if (holds_only(fd, files)) {
        remove_files(fd, files);
        if (seams.removing) seams.removing();
        if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0) ++removed;
      }
      ::close(fd);  // the lock goes only once the name is gone
    }
  } catch (...) {
    // No memory for the names: the rest stays for the next run.
  }
  ::close(parent);
  return removed;
}

PrivateFolder::PrivateFolder(const std::string& prefix, std::vector<std::string> files,
                             const std::function<void(const std::string&)>& while_made)
    : files_(std::move(files)) {
  remove_ended_private_folders(prefix, files_);
  const fs::path parent = temporary_folder();
  const std::string pid = std::to_string(::getpid());
  const std::string meant = prefix + "." + pid + ".XXXXXX";
  const auto fail = [&](int error) {
    throw RunError(err::kPathFileAccess,
                   "Cannot make the folder " + meant + " in " + parent.string() + ": " + std::strerror(error));
  };
  for (int tries = 1;; ++tries) {
    std::string making = (parent / (prefix + "-new." + pid + ".XXXXXX")).string();
    if (!::mkdtemp(making.data())) fail(errno);
    if (while_made) while_made(making);
    fd_ = ::open(making.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
      const int error = errno;
      ::rmdir(making.c_str());
      fail(error);
    }
    maker_lock::hold(fd_);  // a file system without locks: no clean-up takes it either
    const std::string own = (parent / (prefix + "." + pid + making.substr(making.size() - kTailChars - 1))).string();
    // Never over a folder there: RENAME_NOREPLACE, where the file system
    // has it; elsewhere the six characters make such a folder all but
    // impossible.
    if (::renameat2(AT_FDCWD, making.c_str(), AT_FDCWD, own.c_str(), RENAME_NOREPLACE) == 0 ||
        (errno == EINVAL && ::rename(making.c_str(), own.c_str()) == 0)) {
      path_ = own;
      return;
    }
    const int error = errno;
    ::close(std::exchange(fd_, -1));
    ::rmdir(making.c_str());
    if (error != EEXIST || tries == kMostNames) fail(error);
  }
}

PrivateFolder::~PrivateFolder() {
  remove_files(fd_, files_);
  ::rmdir(path_.c_str());
  ::close(fd_);
}

}  // namespace platform
