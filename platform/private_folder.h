// A folder of this process's own under the system's temporary folder, for
// files that must not sit among the user's: made new (mkdtemp, mode 0700)
// as "<prefix>.<process id>.XXXXXX" and removed with everything in it when
// the object goes. A folder that a killed process left is removed by the
// next PrivateFolder of the same prefix that this user makes.
#pragma once

#include <string>

namespace platform {

class PrivateFolder {
 public:
  // Makes the folder, after removing those of `prefix` (letters, digits and
  // "-") that this user's processes left and that no longer run. Throws
  // RunError 75 when the folder cannot be made: "Cannot make the folder
  // <prefix>.<process id>.XXXXXX in <temporary folder>: <system's reason>".
  explicit PrivateFolder(const std::string& prefix);
  // Removes the folder and what is in it; never throws.
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // The folder's absolute path, without a trailing separator.
  const std::string& path() const { return path_; }
  // `name` in the folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Removes the folders "<prefix>.<process id>.*" of the temporary folder that
// belong to this user and whose process no longer runs, with everything in
// them; a folder of a process that runs, or of another user, stays. Returns
// how many it removed. Never throws.
int remove_ended_private_folders(const std::string& prefix) noexcept;

}  // namespace platform
