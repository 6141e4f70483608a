// The words of the box of a file that could not be written, without the
// box: for the code under the boxes (the file layer's last word on the
// standard error before a stopped run ends) as for the boxes themselves
// (write_failure.h). The error and the file, e.g.
//   "Error # 61 Disk full" CR "/data/CONTOUR.LOG"
// or, for a file that could not be opened for writing, its name, folder
// and the system's reason, under the title "File Write Error":
//   "Error # 75 Path/File access error" CR
//   "Cannot write SWEEP.VAR in the folder /data: Permission denied"
#pragma once

#include <string>

#include "platform/run_error.h"

namespace platform {

inline constexpr const char* kWriteFailureTitle = "File Write Error";

// The line that says which file: its path, or for a file that could not be
// opened its name, folder and the reason.
std::string write_failure_detail(const WriteError& e);
// The error, that line and the error's note (WriteError::note) under it.
std::string write_failure_text(const WriteError& e);

}  // namespace platform
