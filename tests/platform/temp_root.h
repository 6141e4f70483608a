// The folder in which the tests make their own. Some run work or a program
// as another user (as_another_user.h: user 65534, when the tests run as
// root), who must reach the folders the test made. Where the tests run as
// root with a temporary folder (TMPDIR) that user cannot enter, they make
// their folders in the first of the system's shared temporary folders that
// the user can enter instead, rather than fail as if the build were broken.
// A program run as that user gets a temporary folder of its own where it
// cannot make its files in the tests' (program_run.h).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace platform_test {

// Whether user 65534 (group 65534) may pass through every folder on the
// way to `folder`, and `folder` itself.
inline bool another_user_enters(const std::filesystem::path& folder) {
  std::filesystem::path at;
  for (const std::filesystem::path& part : std::filesystem::absolute(folder)) {
    at /= part;
    struct stat info {};
    if (::stat(at.c_str(), &info) != 0) return false;
    const mode_t search = info.st_uid == 65534 ? S_IXUSR : info.st_gid == 65534 ? S_IXGRP : S_IXOTH;
    if ((info.st_mode & search) == 0) return false;
  }
  return true;
}

// Whether that user may also make its own files and folders in `folder`.
inline bool another_user_makes_in(const std::filesystem::path& folder) {
  struct stat info {};
  if (!another_user_enters(folder) || ::stat(folder.c_str(), &info) != 0) return false;
  const mode_t make = info.st_uid == 65534   ? S_IWUSR | S_IXUSR
                      : info.st_gid == 65534 ? S_IWGRP | S_IXGRP
                                             : S_IWOTH | S_IXOTH;
  return (info.st_mode & make) == make;
}

inline std::filesystem::path temp_root() {
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  if (::geteuid() != 0 || another_user_enters(temporary)) return temporary;
  for (const char* shared : {"/tmp", "/var/tmp", "/dev/shm"}) {
    if (another_user_enters(shared)) return shared;
  }
  return temporary;
}

}  // namespace platform_test
