// A whole file written over another one in place, where the folder refuses
// the rename over it (a sticky folder, another user's file): the file keeps
// its identity, owner and mode. Room for the whole new content is reserved
// on the file before its first byte changes, so that a disk without that
// room leaves it as it was.
#pragma once

#include <string>

namespace platform::output_files {

// Writes the whole file `source` over `destination` in place: 0, or the
// system's error. A failure before the first byte of `destination` changes
// (no room for the new content, a file that may not be written) leaves it
// as it was, its size and bytes. The room is reserved where the file system
// reserves it (fallocate); where it reserves nothing, the part beyond the
// old end is written first and taken away again where it finds no room.
// A failure after that (a file system whose reservation does not hold, a
// failing disk) leaves it cut, and a cut file goes where the folder lets
// it. A run killed during the copy leaves it cut too. `source` stays: the
// caller removes it. `reserve_error`, for the tests: when not 0, the
// reservation fails with that errno.
int write_in_place(const std::string& source, const std::string& destination, int reserve_error = 0);

}  // namespace platform::output_files
