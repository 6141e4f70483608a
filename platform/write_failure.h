// The box of a file that could not be written: the error and the file, e.g.
//   "Error # 61 Disk full" CR "/data/CONTOUR.LOG"
// with the critical icon and no title, as the data-file members show theirs.
#pragma once

#include <string>

#include "platform/run_error.h"

namespace platform {

class UiService;

std::string write_failure_text(const WriteError& e);
void show_write_failure(UiService& ui, const WriteError& e);

}  // namespace platform
