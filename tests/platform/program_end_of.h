// The exit code of the program's end (platform::ProgramEnd) that a call
// throws; nothing when it throws none.
#pragma once

#include <optional>

#include "platform/program_end.h"

namespace platform_test {

template <typename F>
std::optional<int> program_end_of(F&& call) {
  try {
    call();
  } catch (const platform::ProgramEnd& end) {
    return end.exit_code;
  }
  return std::nullopt;
}

}  // namespace platform_test
