#include "platform/private_folder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/run_error.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path temporary_folder() {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : folder;
}

bool still_runs(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// The process id in "<prefix>.<digits>.<anything>"; 0 for any other name.
long maker_of(const std::string& name, const std::string& prefix) {
  if (!name.starts_with(prefix + ".")) return 0;
  long pid = 0;
  std::size_t i = prefix.size() + 1;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    if (pid > 100000000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return i < name.size() && name[i] == '.' ? pid : 0;
}

}  // namespace

int remove_ended_private_folders(const std::string& prefix) noexcept {
  int removed = 0;
  std::error_code ec;
  fs::directory_iterator it(temporary_folder(), ec);
  if (ec) return 0;
  for (const fs::directory_entry& entry : it) {
    const long pid = maker_of(entry.path().filename().string(), prefix);
    if (pid <= 0 || still_runs(pid)) continue;
    // Only a real folder of this user: never a link, never another's.
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
    if (fs::remove_all(entry.path(), ec) != static_cast<std::uintmax_t>(-1) && !ec) ++removed;
  }
  return removed;
}

PrivateFolder::PrivateFolder(const std::string& prefix) {
  remove_ended_private_folders(prefix);
  const fs::path parent = temporary_folder();
  const std::string name = prefix + "." + std::to_string(::getpid()) + ".XXXXXX";
  std::string pattern = (parent / name).string();
  if (!::mkdtemp(pattern.data())) {
    const int error = errno;
    throw RunError(err::kPathFileAccess,
                   "Cannot make the folder " + name + " in " + parent.string() + ": " + std::strerror(error));
  }
  path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace platform
