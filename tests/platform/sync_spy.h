// What the file layer hands to the disk, seen where the system is asked:
// sync_spy.cpp, linked into a test program, takes over fsync and fdatasync
// (the real ones are called) so that no seam stands between the file layer
// and the calls it must make. Each call is noted by the path of what it was
// called on at the time of the call.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform_test {

// The folders synced (fsync of a folder).
std::vector<std::string>& synced();
// The files whose bytes were synced (fdatasync).
std::vector<std::string>& data_synced();
// Called at each sync, before the real one, when set: a test's look at the
// moment the file layer syncs.
std::function<void()>& at_each_sync();

}  // namespace platform_test
