// What a run made and left behind is told by a lock its maker holds: an
// advisory lock (flock) on the thing itself -- a run's private folder, the
// temporary of a file being written -- taken by the maker and held for as
// long as the thing is its. The system drops the lock when the last
// descriptor of it closes, which is when the maker ends, however it ends and
// in whichever PID namespace or on whichever machine it ran; a process
// number in a name tells none of that. A later run removes only what it can
// lock itself, and only while the name still leads to what it locked. The
// descriptors are close-on-exec: no program a run starts keeps its lock.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::maker_lock {

// Whether two looks (stat, lstat, fstat) found one file.
bool same_file(const struct stat& a, const struct stat& b) noexcept;

// Whether the look `info` (lstat) found a plain file of this user that its
// maker marked kept (S_ISVTX): the only whole copy of a file whose copy in
// place failed, which could be given no name of its own (in_place_copy.h).
// No clean-up takes it, and no make under its name removes it.
bool marked_kept(const struct stat& info) noexcept;

// Takes the maker's lock on `fd`, waiting while a cleaner holds it (the
// moment it takes to look and remove). False when the system gives no lock
// on that file system: then no cleaner can take one either, and the thing
// is never taken for left over.
bool hold(int fd) noexcept;

// Whether `path` leads, without following a link, to the file open on `fd`.
bool named(const std::string& path, int fd) noexcept;

// Makes the file `path` new and exclusively, close-on-exec, never through a
// link, and holds its lock before giving it: the descriptor open for
// writing, or -1 with errno. Something already under the name is removed
// first when it is a link (never written through) or a file whose maker
// ended (remove_if_left_over); one whose maker still holds it stays, and the
// make fails with EEXIST.
//
// The lock comes right after the exclusive create, so a cleaner may meet
// the file in between, take its lock and remove it. The maker's lock then
// waits until the cleaner is done, and a name that no longer leads to the
// file it locked is made again. (A file made without a name and linked in
// once locked, O_TMPFILE, would close the instant too, but not on every
// file system, and needs /proc to link it: the check works everywhere.)
//
// `between`, for the tests: called after the create, before the lock.
int create_held(const std::string& path, const std::function<void()>& between = {});

// For the tests: called in the instants of a clean-up in which another
// process may act.
struct CleanUpSeams {
  std::function<void()> locked = {};    // once the lock is taken, before the name is looked at again
  std::function<void()> removing = {};  // just before the name is removed, the lock still held
  std::function<void()> removed = {};   // once the name is gone, before the lock goes
};

// Whether `name` in the folder open on `folder_fd` is left over: a thing of
// the type `type` (S_IFREG, S_IFDIR) of this user, never a link or a mount
// point (mount_point.h) nor a file its maker marked kept (S_ISVTX), whose
// maker no longer holds its lock. Then the descriptor of it, locked, with
// the name leading to it after the lock was taken; else -1. The caller
// removes it while it holds the descriptor, then closes it: the lock goes
// only once the name is gone, or a maker could take the name in between
// and lose what it made there.
int take_left_over(int folder_fd, const std::string& name, mode_t type, const CleanUpSeams& seams = {}) noexcept;

// Removes the file `name` of the folder open on `folder_fd` when it is left
// over (take_left_over); true when it went.
bool remove_if_left_over(int folder_fd, const std::string& name, const CleanUpSeams& seams = {}) noexcept;

// The names in the folder open on `folder_fd` ("." and ".." left out);
// empty when it cannot be read.
std::vector<std::string> names_in(int folder_fd);

}  // namespace platform::maker_lock
