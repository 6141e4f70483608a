// Names that a file takes only where nothing stands: in a shared folder
// another user may have made a name first, and what stands there is theirs
// or a person's, never to be replaced.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::free_name {

// Renames `from` to `to` where nothing stands under `to`, never over what
// does: true, or false with errno (EEXIST: the name is taken). Where the
// file system has no rename that replaces nothing, over an empty file made
// there for it, exclusively.
bool rename_to(const std::filesystem::path& from, const std::filesystem::path& to);

// `count` characters of `alphabet` from the system's random bytes, for a
// name that no one can make before this process (as they can one of its
// process number); nothing where the system gives no random bytes.
std::optional<std::string> random_text(std::size_t count, std::string_view alphabet);

}  // namespace platform::free_name
