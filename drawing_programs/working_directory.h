// The remembered folder of the file dialogs of contour and ellipse, kept in
// each program's own settings key.
#pragma once

#include <string>

#include "platform/runtime.h"

namespace platform {
class SettingsStore;
}

namespace drawing_programs {

// The registry value that holds the folder of the file dialogs.
inline constexpr const char* kWorkingDirectoryValue = "Working Directory";

// Stores `WorkingDirectory` unchanged (trailing separator included) as the
// value "Working Directory" under `program_key`.
void SaveWorkingDirectory(platform::Runtime rt, platform::SettingsStore& store, const std::string& program_key,
                          const std::string& WorkingDirectory);

// `WorkingDirectory` := the stored "Working Directory" under `program_key`,
// with the caller's current `WorkingDirectory` as the default. The folder is
// checked with its last character (the trailing separator) cut off; when that
// names nothing, or the text is empty, or the check fails, the current
// directory with a trailing separator takes its place. Never a message;
// nothing is written back.
void LoadWorkingDirectory(platform::Runtime rt, platform::SettingsStore& store, const std::string& program_key,
                          std::string& WorkingDirectory);

}  // namespace drawing_programs
