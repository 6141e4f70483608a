#include "platform/mount_point.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>

namespace platform {

namespace {

// The id of the mount that what is open on `fd` lies on; none where the
// kernel does not tell it (statx's STATX_MNT_ID came with Linux 5.8).
std::optional<std::uint64_t> mount_of(int fd) {
#ifdef STATX_MNT_ID
  struct statx info {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &info) == 0 && (info.stx_mask & STATX_MNT_ID) != 0) {
    return info.stx_mnt_id;
  }
#endif
  return std::nullopt;
}

}  // namespace

bool is_mount_point(int folder_fd, int fd) noexcept {
  struct stat folder {}, held {};
  if (::fstat(folder_fd, &folder) != 0 || ::fstat(fd, &held) != 0) return true;
  const std::optional<std::uint64_t> folder_mount = mount_of(folder_fd), held_mount = mount_of(fd);
  const bool mounts_told = folder_mount && held_mount;
  if (mounts_told && *folder_mount != *held_mount) return true;
  // A folder lies on its parent's device. A plain file of an overlay may
  // show the device of its layer, not the folder's: its device tells only
  // where the mount is not told. (".." of a mount's root leads to the
  // folder the mount is in, so it tells nothing.)
  return (S_ISDIR(held.st_mode) || !mounts_told) && held.st_dev != folder.st_dev;
}

}  // namespace platform
