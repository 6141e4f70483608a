// One run per working folder: an advisory lock (flock) on the folder itself,
// opened for reading. No file in the folder takes part, so nothing left
// there -- a file of any name, owner or mode, a folder, a link -- can keep
// the lock from holding, and releasing it deletes nothing. The system
// releases it when the process ends, however it ends, so a run that died
// never keeps the folder.
#pragma once

#include <memory>
#include <string>

namespace platform {

class FolderLock {
 public:
  // Takes the lock of `folder` (resolved without regard to case). nullptr
  // when it is not had: another process holds it (`unavailable`, when
  // given, is then left empty), or the system gives no lock on this folder
  // (one we may not read, a file system without locks): `unavailable` then
  // receives the system's reason.
  static std::unique_ptr<FolderLock> take(const std::string& folder, std::string* unavailable = nullptr);

  // Releases the lock.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  const std::string& folder() const { return folder_; }

 private:
  FolderLock(std::string folder, int fd);

  std::string folder_;  // as given
  int fd_;              // the folder, open for reading and locked
};

}  // namespace platform
