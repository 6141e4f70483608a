// The box of a file that could not be written, in the words of
// write_failure_text.h: the error and the file, with the critical icon and
// no title, as the data-file members show theirs; a file that could not be
// opened for writing under the title "File Write Error".
#pragma once

#include "platform/run_error.h"
#include "platform/write_failure_text.h"

namespace platform {

class UiService;

void show_write_failure(UiService& ui, const WriteError& e);

}  // namespace platform
