// One run per working folder: the lock that a run of sweep, or of
// sweep-bench, takes on the current directory before it deletes or writes
// anything there (platform/folder_lock.h). contour and ellipse, started by
// the run, work under its lock and take none of their own.
#pragma once

#include <memory>

#include "platform/folder_lock.h"

namespace platform {
class UiService;
}

namespace statistics {

// Takes the current directory's lock into `held`, or leaves `held` as it is
// when it already holds that folder. When another run holds the folder, or
// the system gives no lock on it: the box that says so, and false (nothing
// is written then).
bool ClaimRunFolder(std::unique_ptr<platform::FolderLock>& held, platform::UiService& ui);

}  // namespace statistics
