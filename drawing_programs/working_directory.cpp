#include "drawing_programs/working_directory.h"

#include <exception>

#include "datafiles/setup_info.h"
#include "platform/file_names.h"

namespace drawing_programs {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

}  // namespace

void SaveWorkingDirectory(platform::Runtime rt, platform::SettingsStore& store, const std::string& program_key,
                          const std::string& WorkingDirectory) {
  datafiles::clsSetupInfo(rt, store).SetValue(program_key, kWorkingDirectoryValue, WorkingDirectory);
}

void LoadWorkingDirectory(platform::Runtime rt, platform::SettingsStore& store, const std::string& program_key,
                          std::string& WorkingDirectory) {
  std::string value = WorkingDirectory;
  datafiles::clsSetupInfo(rt, store).GetValue(program_key, kWorkingDirectoryValue, value);
  WorkingDirectory = value;
  try {
    // The stored folder ends in its separator: the check drops the last
    // character whatever it is, so a value without one is looked up short.
    if (!WorkingDirectory.empty()) {
      const std::string folder = WorkingDirectory.substr(0, WorkingDirectory.size() - 1);
      if (!folder.empty() && platform::names::exists(folder)) return;
      // "/" alone names the root folder
      if (folder.empty() && is_separator(WorkingDirectory[0])) return;
    }
  } catch (const std::exception&) {
    // a path that cannot even be checked falls back like a missing one
  }
  WorkingDirectory = platform::names::with_separator(platform::names::current_dir());
}

}  // namespace drawing_programs
