#include "platform/read_failure.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/ui_service.h"
#include "platform/write_failure_text.h"

namespace platform {

namespace {

// The file `path` names, found as every open finds it; the path as given
// where the name matches several files (that error is the resolver's own).
std::filesystem::path looked_up(const std::string& path) {
  try {
    return std::filesystem::absolute(names::resolve(path));
  } catch (const RunError&) {
    return std::filesystem::absolute(path);
  }
}

}  // namespace

std::optional<std::string> unread_reason(const std::string& path) {
  const std::filesystem::path file = looked_up(path);
  // Without blocking: a pipe with no writer is opened at once.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::string(std::strerror(errno));
  ::close(fd);
  // The file table reads no folder, which the system opens all the same.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return std::string(std::strerror(EISDIR));
  return std::nullopt;
}

std::string unread_file_detail(const std::string& path) {
  const std::string detail =
      "Cannot read " + names::file_part(path) + " in the folder " + looked_up(path).parent_path().string();
  const std::optional<std::string> reason = unread_reason(path);
  return reason ? detail + ": " + *reason : detail;
}

ReadError::ReadError(const RunError& e, const std::string& path)
    : RunError(e.number(), e.description()), detail_(unread_file_detail(path)) {}

int open_for_reading(FileTable& files, const std::string& path, int number) {
  try {
    if (number == 0) return files.open_free(path, OpenMode::Input);
    files.open(number, path, OpenMode::Input);
    return number;
  } catch (const AmbiguousName&) {
    throw;
  } catch (const RunError& e) {
    throw ReadError(e, path);
  }
}

namespace {
std::string under(const std::string& note) { return note.empty() ? "" : "\r" + note; }
}  // namespace

std::string read_failure_text(const ReadError& e) {
  return "Error # " + std::to_string(e.number()) + " " + e.description() + file_line(e);
}

std::string file_line(const RunError& e) {
  if (const auto* unread = dynamic_cast<const ReadError*>(&e)) return "\r" + unread->detail() + under(unread->note());
  if (const auto* unwritten = dynamic_cast<const WriteError*>(&e)) {
    return "\r" + write_failure_detail(*unwritten) + under(unwritten->note());
  }
  return {};
}

void show_read_failure(UiService& ui, const ReadError& e) {
  ui.message_box(read_failure_text(e), mb::kOkOnly | mb::kCritical, kReadFailureTitle);
}

}  // namespace platform
