// A file moved over another name: a rename, and where a sticky folder (mode
// 1777: a group's drop folder, the system's temporary folder) refuses it, a
// copy. Such a folder lets only the owner of a file, or of the folder,
// rename it or rename another file over it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/run_error.h"

namespace platform::names {

// Moves `from` over `to` (each resolved as file_names.h says): renamed in
// one step (replace_file), so that the name is never without a file; where
// a sticky folder refuses the rename (either file another user's), moved
// by a copy (move_by_copy). Only a plain file is moved over; another user's
// link at `to` that the folder's guard would not follow (link_target.h) and
// a pipe, device or socket there are refused at once: WriteError 75 naming
// `to`, its folder and why, `to` and what it leads to as they were. Throws
// as replace_file does, and as move_by_copy does.
void move_over(const std::string& from, const std::string& to);

// Where a test steps in during move_by_copy.
struct MoveSteps {
  std::function<void()> checked;  // after the checks of the target, before anything is written
  std::function<void()> copied;   // after the last byte is copied, before the copy's close
};

// Moves the file `source` to `target` (both resolved, in the sticky folder
// of `target`) by a copy, written whole as every output of the file table
// is (file_table.h): a temporary beside `target` renamed over it, or, where
// `target` is another user's file that may be written, its whole content
// written over it in place once there is room for it (in_place_copy.h).
// Then `source` is deleted, unless it is another user's: it stays, a copy.
// A link at `target` is refused (a rename would have replaced it), and
// another user's put there after the checks is not followed. Throws WriteError (61 on a full disk, else 75)
// naming `target`, its folder and the system's reason, with why the folder
// refuses the rename when it is another user's file; `target` is then as it
// was and `source` stays. Throws RunError 75 when `source` cannot be read.
// A stop that comes during the copy leaves both as they were.
void move_by_copy(const std::filesystem::path& source, const std::filesystem::path& target,
                  const MoveSteps& steps = {});

// The error of a move over `target` (absolute) that the system refused with
// `error`: WriteError 61 on a full disk, else 75, naming `target`, its
// folder and the system's reason, and, where the folder is sticky and
// `target` another user's, that this is why.
WriteError move_refused(const std::filesystem::path& target, int error);

// Whether the folder `folder` is sticky (mode 1777, S_ISVTX).
bool sticky_folder(const std::filesystem::path& folder);

}  // namespace platform::names
