// A whole file written over another one in place, where the folder refuses
// the rename over it (a sticky folder, another user's file): the file keeps
// its identity, owner and mode. Room for the whole new content is reserved
// on the file before its first byte changes, so that a disk without that
// room leaves it as it was, and the writer holds the file's lock
// (writer_lock.h) from the reservation to its last sync, so that two runs
// that write one file take turns.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/run_error.h"
#include "platform/writer_lock.h"

namespace platform::in_place_copy {

// For the tests: the failures and the instants of a copy in place.
struct Seams {
  int reserve_error = 0;  // when not 0, the reservation fails with it, the file as it was
  int copy_error = 0;     // when not 0, the copy fails with it once the file's first half is written
  std::function<void()> before_truncate = {};  // the file locked and its new bytes written, before its last truncate
  std::function<void()> waiting = {};          // each look that finds the file another writer's
  std::chrono::milliseconds wait = writer_lock::kWait;  // how long another writer is waited for
};

struct Result {
  int error = 0;  // 0: the file holds the whole new content; else the system's error
  // Set where the copy failed after the file's first byte changed: the
  // whole new content, kept under this name beside `source` (`source`
  // itself where no other could be made).
  std::string whole_copy;
  // Set where `source` stays the whole copy and could not be marked kept
  // either (a file system gone read-only): the system's error. The next
  // clean-up of temporaries in its folder deletes it, and the box says so.
  int mark_error = 0;
  // Set where the file could not be emptied after such a failure (a disk
  // that fails that too): the system's error. Where it stays under its
  // name it is part new, part old, and the box says so.
  int emptying_error = 0;
  // Set where the file was deleted after such a failure.
  bool deleted = false;
};

// Writes the whole file `source` over `destination` in place. A failure
// before the first byte of `destination` changes (no room for the new
// content, a file that may not be written, another writer that holds it
// past the wait: EWOULDBLOCK) leaves it as it was, its size and bytes. The
// room is reserved where the file system reserves it (fallocate); where it
// reserves nothing, the part beyond the old end is written first and taken
// away again where it finds no room. A failure after that (a file system
// whose reservation does not hold, a failing disk) leaves it emptied where
// the disk lets it be emptied (else part new, part old: emptying_error),
// and the file goes where the folder lets it; `source` then stays whole
// under a name of its own, which no clean-up of temporaries takes and no
// one can take first: "<destination's name>.whole-<process id>" where that
// is free, else the same with "-" and random letters and digits after it;
// a hard link, or where the file system gives none, a rename that replaces
// nothing. Where no name can be made at all, `source` stays under its
// temporary name, marked kept (S_ISVTX), which no clean-up takes either
// (maker_lock.h); where it cannot be marked, mark_error says why. A stop
// that comes while another writer is waited for ends the wait at once:
// EINTR, the file as it was. A run killed during the copy leaves the file
// mixed: the new bytes over the earlier ones, at the earlier length where
// that was longer. Otherwise `source` stays where it is: the caller
// removes it.
Result write_in_place(const std::string& source, const std::string& destination, const Seams& seams = {});

// The error of the file `path`, to be written at `destination`, whose copy
// in place gave `result`: output_files::refusal, and where the copy failed
// after it had begun, what became of the file there (emptied, deleted, or
// part new, part old) and where the whole new file is.
WriteError refusal(const std::string& path, const std::string& destination, const Result& result);

// Where the copy of `path` failed after it had begun and a stop came
// meanwhile (the run ends before its box can be seen; two stops end the
// process as the copy ends): the box's text on the standard error.
void tell_before_the_end(const std::string& path, const std::string& destination, const Result& result);

}  // namespace platform::in_place_copy
