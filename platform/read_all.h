// The whole content of a small file (a help book, a UI script), read through
// a close-on-exec descriptor as every file of the suite is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The file's bytes; nothing when it cannot be opened or read.
std::optional<std::string> read_all(const std::filesystem::path& path);

}  // namespace platform
