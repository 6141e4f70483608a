// The box of a file that could not be written: the error and the file, e.g.
//   "Error # 61 Disk full" CR "/data/CONTOUR.LOG"
// with the critical icon and no title, as the data-file members show theirs.
// A file that could not be opened for writing names its folder and the
// system's reason instead, under the title "File Write Error":
//   "Error # 75 Path/File access error" CR
//   "Cannot write SWEEP.VAR in the folder /data: Permission denied"
#pragma once

#include <string>

#include "platform/run_error.h"

namespace platform {

class UiService;

inline constexpr const char* kWriteFailureTitle = "File Write Error";

// The line that says which file: its path, or for a file that could not be
// opened its name, folder and the reason.
std::string write_failure_detail(const WriteError& e);
// The error, that line and the error's note (WriteError::note) under it.
std::string write_failure_text(const WriteError& e);
void show_write_failure(UiService& ui, const WriteError& e);

}  // namespace platform
