// Whether a thing found by its name in a folder is a mount point there: a
// folder or file of elsewhere (a person's, bind-mounted at the name), which
// lies on another mount than the folder. Nothing a process makes in a
// folder is one.
#pragma once

namespace platform {

// Whether what is open on `fd`, opened by a name in the folder open on
// `folder_fd`, lies on another mount than that folder: by the mount id
// where the kernel tells it (a bind mount within one file system keeps the
// device), else by the device. Also true when neither can be looked at.
bool is_mount_point(int folder_fd, int fd) noexcept;

}  // namespace platform
