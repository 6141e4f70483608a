// The file a name leads to through its symbolic links: a link written
// through is the file it leads to that is replaced (output_files.h), and
// the temporaries of that file are beside it (temporary_name.h).
//
// A link in a folder that is sticky and writable by all (a shared drop
// folder, the system's temporary folder) is followed for writing only where
// the system's own guard of such folders would follow it: the link is the
// runner's own (effective user) or the folder owner's. Anyone may put a link
// there, and one that leads to the runner's private file must not have that
// file written over.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/run_error.h"

namespace platform::link_target {

// The name of the user `uid`, or "number <uid>" where it has none.
std::string user_called(uid_t uid);

// The file a chain of symbolic links starting at `path` leads to; `path`
// itself when it is no link. A link that leads nowhere gives the name it
// leads to, where that file is to be made. Follows every link.
std::filesystem::path final_target(const std::filesystem::path& path);

// Why the symbolic link `link` is not to be followed for writing, by the
// rule above; nothing when it is, or when `link` is no link.
std::optional<std::string> not_followed(const std::filesystem::path& link);

// As final_target, with the rule above at each link of the chain, each
// against the folder it stands in. Throws WriteError 75 naming `path`, the
// folder of the link not followed, and why (the link, its owner).
std::filesystem::path followed_target(const std::filesystem::path& path);

// The same, without the throw: nothing where a link is not followed.
std::optional<std::filesystem::path> target_if_followed(const std::filesystem::path& path);

}  // namespace platform::link_target
