#include "platform/move_by_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/link_target.h"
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

// Refuses a target the move may not take the place of, before anything is
// renamed: another user's link the folder's guard would not follow, or a
// file that is not a plain one where its links lead.
void check_target(const fs::path& target) {
  const fs::path file = link_target::followed_target(target);
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    throw output_files::odd_file(target.string(), file.string(), info.st_mode);
  }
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

void move_over(const std::string& from, const std::string& to) {
  if (!from.empty() && !to.empty()) {
    std::error_code ec;
    check_target(fs::absolute(resolve(to), ec));
  }
  try {
    replace_file(from, to);
  } catch (const WriteError&) {
    // The folder's permissions refused the rename: a sticky folder's, of
    // another user's file or over one, lets the file go by a copy.
    const fs::path source = resolve(from);
    std::error_code ec;
    const fs::path target = fs::absolute(resolve(to), ec);
    if (!sticky_folder(target.parent_path()) && !sticky_folder(source.parent_path())) throw;
    move_by_copy(source, target);
  }
}

void move_by_copy(const fs::path& source, const fs::path& given_target, const MoveSteps& steps) {
  std::error_code ec;
  const fs::path target = fs::absolute(given_target, ec);  // the box names its folder
  check_target(target);
  // A link there is the rename's to replace, never the copy's to write
  // through: the rename's refusal stands.
  if (fs::is_symlink(target, ec)) throw move_refused(target, EPERM);
  // Another user's file that may not be written: where an ordinary folder
  // would have let the rename replace it, the sticky one keeps it.
  if (another_users(target) && ::access(target.c_str(), W_OK) != 0) throw move_refused(target, errno);
  if (steps.checked) steps.checked();
  FileTable files;
  File& from = files.get(files.open_free(source.string(), OpenMode::Input));
  // Its links checked again as it opens: another user's put in after the
  // checks above is not followed (link_target.h).
  const int out = files.open_free(target.string(), OpenMode::Output);
  File& to = files.get(out);
  char block[64 * 1024];
  for (std::size_t got; (got = from.read_bytes(block, sizeof block)) > 0;) to.write({block, got});
  if (steps.copied) steps.copied();
  files.close(out);
  // A stop that came meanwhile left the file where it was.
  stop_signals::check();
  // Another user's file stays: the folder lets no one else delete it.
  ::unlink(source.c_str());
  if (output_files::sync_folder(target.parent_path()) != 0) throw RunError(err::kDeviceIo);
}

}  // namespace platform::names
