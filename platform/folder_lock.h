// One run per working folder: an advisory lock (flock) on the file
// ".~sweep.lock" in the folder. The system releases it when the process
// ends, however it ends, so a run that died never keeps the folder.
#pragma once

#include <memory>
#include <string>

namespace platform {

class FolderLock {
 public:
  // Takes the lock of `folder` (resolved without regard to case); nullptr
  // when another process holds it. Taken, it deletes the temporary files
  // that runs which died in the folder left (temporary_name.h). A folder
  // where the lock file cannot be made (one we may not write to) gets a lock
  // that holds nothing: no run can write there to mix files up.
  static std::unique_ptr<FolderLock> take(const std::string& folder);

  // Deletes the lock file and releases the lock.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  const std::string& folder() const { return folder_; }

 private:
  FolderLock(std::string folder, std::string lock_path, int fd);

  std::string folder_;     // as given
  std::string lock_path_;  // empty when the lock holds nothing
  int fd_;                 // -1 when the lock holds nothing
};

}  // namespace platform
