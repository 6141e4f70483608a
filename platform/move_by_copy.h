// A file moved over another name where its folder refuses the rename: a
// sticky folder (mode 1777: a group's drop folder, the system's temporary
// folder) lets only the owner of a file, or of the folder, rename it or
// rename another file over it.
#pragma once

#include <filesystem>

#include "platform/run_error.h"

namespace platform::names {

// Moves the file `source` to `target` (both resolved, in the sticky folder
// of `target`) by a copy, written whole as every output of the file table
// is (file_table.h): a temporary beside `target` renamed over it, or, where
// `target` is another user's file that may be written, its whole content
// written over it in place once there is room for it (in_place_copy.h).
// Then `source` is deleted, unless it is another user's: it stays, a copy.
// Throws WriteError (61 on a full disk, else 75) naming `target`, its folder
// and the system's reason, with why the folder refuses the rename when it
// is another user's file; `target` is then as it was and `source` stays.
// Throws RunError 75 when `source` cannot be read.
void move_by_copy(const std::filesystem::path& source, const std::filesystem::path& target);

// The error of a move over `target` (absolute) that the system refused with
// `error`: WriteError 61 on a full disk, else 75, naming `target`, its
// folder and the system's reason, and, where the folder is sticky and
// `target` another user's, that this is why.
WriteError move_refused(const std::filesystem::path& target, int error);

// Whether the folder `folder` is sticky (mode 1777, S_ISVTX).
bool sticky_folder(const std::filesystem::path& folder);

}  // namespace platform::names
