#include "drawing_programs/end_marker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/run_error.h"
#include "platform/write_failure.h"

namespace drawing_programs {

std::string EndMarkerPath() {
  const char* path = std::getenv(kEndMarkerVariable);
  return path && *path ? std::string(path) : std::string(kEndMarkerName);
}

void LeaveEndMarker(platform::UiService& ui) {
  try {
    std::filesystem::path marker = platform::names::resolve(EndMarkerPath());
    std::error_code no_current_dir;
    if (const std::filesystem::path whole = std::filesystem::absolute(marker, no_current_dir); !no_current_dir)
      marker = whole;  // the box names the folder
    // Exclusive: never an existing file emptied, never a link followed.
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return;
    }
    const int error = errno;
    // Run by itself, a program finds the SWEEP.END it or another left: no
    // run waits for it, and what is there stays as it is without a word.
    const char* named = std::getenv(kEndMarkerVariable);
    if (error == EEXIST && !(named && *named)) return;
    const int number = error == ENOSPC || error == EDQUOT ? platform::err::kDiskFull : platform::err::kPathFileAccess;
    platform::show_write_failure(
        ui, platform::WriteError(number, marker.string(), marker.parent_path().string(), std::strerror(error)));
  } catch (const platform::AmbiguousName& e) {
    platform::show_ambiguous_name(ui, e);
  }
}

}  // namespace drawing_programs
