#include "drawing_programs/drawing_notice.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/file_names.h"

namespace drawing_programs {

namespace {
// `text` as one word of a shell command line.
std::string shell_word(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                             "0123456789_./+-=:,@%") == std::string::npos;
  if (plain) return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
}  // namespace

bool StartedBySweep() {
  const char* value = std::getenv(kStartedBySweepVariable);
  return value && std::strcmp(value, "1") == 0;
}

std::string DrawingWrittenNotice(const std::string& program, const std::string& program_directory,
                                 const std::string& drawing_name) {
  const std::string drawing = std::filesystem::absolute(platform::names::resolve(drawing_name)).string();
  return program + ": drawing written: " + drawing + "\n" + program + ": see it with: " +
         shell_word(program_directory + kDrawingViewer) + " " + shell_word(drawing);
}

}  // namespace drawing_programs
