// The file a name leads to through its symbolic links: a link written
// through is the file it leads to that is replaced (output_files.h), and
// the temporaries of that file are beside it (temporary_name.h).
#pragma once

#include <filesystem>

namespace platform::link_target {

// The file a chain of symbolic links starting at `path` leads to; `path`
// itself when it is no link. A link that leads nowhere gives the name it
// leads to, where that file is to be made.
std::filesystem::path final_target(const std::filesystem::path& path);

}  // namespace platform::link_target
