// The temporaries of unfinished files (platform/temporary_name.h) in a
// folder: what a run that ended, however it ended, must not leave behind.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "platform/temporary_name.h"

namespace platform_test {

inline std::set<std::string> temporaries_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (platform::temporary_name::maker(name)) names.insert(name);
  }
  return names;
}

}  // namespace platform_test
