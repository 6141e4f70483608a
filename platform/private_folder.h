// A folder of this process's own under the system's temporary folder, for
// files that must not sit among the user's: made new (mkdtemp, mode 0700),
// named "<prefix>.<process id>.<six characters>", and held by this process
// (maker_lock.h) for as long as the object lives. When it goes, the files
// its user puts there go, then the folder if that left it empty.
//
// A folder that a killed process left is removed by the next PrivateFolder
// of the same prefix that this user makes: only a real folder (never a
// link or a mount point) of this user, named exactly so, whose lock no
// process holds, in any PID namespace or on any machine that shares the
// temporary folder, and that holds nothing but the files its user puts
// there and their temporaries: those go, then the folder with rmdir.
// Anything else in it keeps it whole, with what it holds.
//
// The folder is made as "<prefix>-new.<process id>.<six characters>", a
// name no clean-up takes, locked, and only then renamed to its own: no
// clean-up meets it unlocked. A process killed in that instant leaves an
// empty folder of that name, which stays.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/maker_lock.h"

namespace platform {

class PrivateFolder {
 public:
  // Makes the folder, after removing those of `prefix` (letters, digits and
  // "-") that this user's processes left (remove_ended_private_folders).
  // `files`: the names of the files its user puts there. Throws RunError 75
  // when the folder cannot be made: "Cannot make the folder
  // <prefix>.<process id>.XXXXXX in <temporary folder>: <system's reason>".
  // `while_made`, for the tests: called with the folder's path after it is
  // made, before it is locked and given its name.
  PrivateFolder(const std::string& prefix, std::vector<std::string> files,
                const std::function<void(const std::string&)>& while_made = {});
  // Removes the folder's files and their temporaries, then the folder when
  // that left it empty; never throws.
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // The folder's absolute path, without a trailing separator.
  const std::string& path() const { return path_; }
  // `name` in the folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::vector<std::string> files_;  // what its user puts there
  int fd_ = -1;                     // the folder, open and locked while the object lives
};

// Removes the folders "<prefix>.<digits>.<six characters>" of the temporary
// folder that this user's processes left (PrivateFolder) and that hold only
// files of the names `files` and their temporaries: those files, the
// temporaries whose writer ended, then each folder that this left empty. A
// folder whose maker holds it, another user's, a link, a mount point (a
// person's folder mounted at such a name), a folder that holds anything
// else, or a folder or file of any other name stays as it is. Returns how
// many folders it removed. Never throws. `seams`, for the tests: called for
// each folder taken (maker_lock.h).
int remove_ended_private_folders(const std::string& prefix, const std::vector<std::string>& files,
                                 const maker_lock::CleanUpSeams& seams = {}) noexcept;

}  // namespace platform
