#include "platform/move_by_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/file_table.h"
#include "platform/output_files.h"
#include "platform/run_error.h"
#include "platform/stop_signals.h"

namespace platform::names {

namespace fs = std::filesystem;

namespace {

// Why the box's file cannot be written where an ordinary folder would have
// let the rename replace it.
constexpr const char* kStickyAndAnothers = " (the folder is sticky and the file is another user's)";

bool another_users(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 && info.st_uid != ::geteuid();
}

}  // namespace

bool sticky_folder(const fs::path& folder) {
  struct stat info {};
  return ::stat(folder.empty() ? "." : folder.c_str(), &info) == 0 && (info.st_mode & S_ISVTX) != 0;
}

WriteError move_refused(const fs::path& target, int error) {
  WriteError refusal = output_files::refusal(target.string(), target.string(), error);
  if (!sticky_folder(target.parent_path()) || !another_users(target)) return refusal;
  return WriteError(refusal.number(), refusal.path(), refusal.folder(), refusal.reason() + kStickyAndAnothers);
}

void move_by_copy(const fs::path& source, const fs::path& given_target) {
  std::error_code ec;
  const fs::path target = fs::absolute(given_target, ec);  // the box names its folder
  // Another user's file that may not be written: where an ordinary folder
  // would have let the rename replace it, the sticky one keeps it.
  if (another_users(target) && ::access(target.c_str(), W_OK) != 0) throw move_refused(target, errno);
  FileTable files;
  File& from = files.get(files.open_free(source.string(), OpenMode::Input));
  const int out = files.open_free(target.string(), OpenMode::Output);
  File& to = files.get(out);
  char block[64 * 1024];
  for (std::size_t got; (got = from.read_bytes(block, sizeof block)) > 0;) to.write({block, got});
  files.close(out);
  // A stop that came meanwhile left the file where it was.
  stop_signals::check();
  // Another user's file stays: the folder lets no one else delete it.
  ::unlink(source.c_str());
  if (output_files::sync_folder(target.parent_path()) != 0) throw RunError(err::kDeviceIo);
}

}  // namespace platform::names
