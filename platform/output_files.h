// How the file table opens a file to be written whole (file_table.h): the
// bytes go to a temporary beside the file, made new and exclusively (never
// through a link that stands under its name), and the writer's close renames
// it over the file and syncs the folder, so that the name holds the previous
// file or the whole new one, also after a crash of the system.
//
// A file that is a symbolic link is written through it: the temporary is
// made beside the file the link leads to and renamed over that one, so the
// link stays (a link that leads nowhere gets its file made). Another user's
// link in a folder that is sticky and writable by all is not followed
// unless the folder is that user's (link_target.h): the file is refused.
// Only a plain file is written: a named pipe, a device, a socket or a
// folder at the name (or where its links lead) is refused at once, never
// opened. Every descriptor on the file itself is opened without following a
// link put in its place after these checks. A sticky folder
// (mode 1777: a shared drop folder, the system's temporary folder) takes the
// temporary but refuses the rename over another user's file: the close then
// writes the whole temporary over that file in place, once there is room for
// it (in_place_copy.h), so that a run that gives up before leaves the file as
// it was. A folder whose permissions refuse a new file (EACCES, EPERM) while
// the file in it may be written has the file written in place, as a last
// resort: there is no room beside it for the new file, and a run that fails
// or is killed can leave it cut. A full disk (ENOSPC, EDQUOT) refuses the
// file, the previous one kept whole: written in place, it would be emptied
// and then find no room.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/run_error.h"

namespace platform::output_files {

struct Opened {
  std::FILE* handle = nullptr;
  // Where the bytes go until the close, renamed over `destination` then;
  // empty: written in place.
  std::string temporary;
  // The file itself, or the file its chain of links leads to.
  std::string destination;
  // A plain file written in place: emptied only once it is written to, so
  // that opening it and giving up leaves it as it was.
  bool empty_when_written = false;
  // The mode the temporary takes just before its rename, where the file's
  // own leaves its owner unable to read or write it back meanwhile.
  std::optional<mode_t> final_mode;
};

// Opens `path` (absolute) for writing, appending to a copy of the file for
// `append`. WriteError 75 naming the folder and why for another user's link
// not followed (link_target.h) and for a file that is not a plain one
// (odd_file). Every descriptor is close-on-exec. A WriteError naming the
// folder and the system's reason when the file can be written neither
// whole nor in place: 61 on a full disk, else 75 (a read-only file or file
// system, a folder that takes no file where there is none yet, a folder in
// the file's place). `temporary_error`, for the tests: when not 0, the
// temporary's create fails with that errno, no file made.
Opened open_for_writing(const std::filesystem::path& path, bool append, int temporary_error = 0);

// The error of the file `path`, to be written at `target` (the file its
// links lead to), that can be written neither whole nor in place: 61 on a
// full disk, else 75, naming the folder and the system's reason `error`.
WriteError refusal(const std::string& path, const std::string& target, int error);

// Renames the temporary `temporary` (open on `fd`, -1: none) over
// `destination`, giving it `final_mode` first; false with errno when the
// rename fails, the temporary then still readable by its owner.
bool place(const std::string& temporary, const std::string& destination, int fd, std::optional<mode_t> final_mode);

// The working file `path` (absolute; made where none is) opened for
// reading and writing in place, as a Binary or Random file is: its links
// followed as open_for_writing follows them (WriteError 75 for one not
// followed), a file that is not a plain one refused by what it is before
// anything is opened (odd_file), and so is another user's file: a working
// file is the run's own. Where nothing stands, the file is made
// exclusively, and what another program put there meanwhile is refused
// (WriteError 75), never opened. Null with errno when the system refuses
// the open. `looked`, for the tests: called between the look at what
// stands there and its open.
std::FILE* open_working(const std::filesystem::path& path, const std::function<void()>& looked = {});

// The working file `path` (absolute) made anew, for a run that starts it
// empty: a plain file of this user under its name (an earlier run's) is
// deleted first; anything else there -- a symbolic link, a named pipe, a
// device, a socket, a folder, another user's file -- is refused by what it
// is (WriteError 75 naming it), and stays as it is. The new file is made
// exclusively: what another program puts there meanwhile is refused too.
// Null with errno when the system refuses the create (a full disk, a
// folder without room for one more file). For the tests: `create_error`,
// when not 0, fails the create with that errno; `looked` is called between
// the look at what stands there and the create.
std::FILE* make_working(const std::filesystem::path& path, int create_error = 0,
                        const std::function<void()>& looked = {});

// The error of `path`, to be written at `target`, a file of `mode` that is
// not a plain one: WriteError 75 naming the folder and what the file is
// ("a named pipe (FIFO)", "a device", "a socket"); a folder's reason is the
// system's "Is a directory", and a link where a chain of links ends (a
// loop) the system's "Too many levels of symbolic links".
WriteError odd_file(const std::string& path, const std::string& target, mode_t mode);

// A folder that refuses a new file or a rename by its permissions alone
// (EACCES, EPERM): the file in it may still be written where it is. A full
// disk (no block or no inode left, a quota spent) is no such folder: the
// file written in place would be emptied first and then find no room. A
// read-only file system takes no write at all.
bool refused_by_permission(int error);

// Whether `path` leads to the file open on the descriptor `fd`.
bool leads_to(const std::string& path, int fd);

// Deletes the temporary file `temporary`, open on the descriptor `fd` (-1:
// none): by its name, or, where its folder was renamed meanwhile, wherever
// the descriptor finds it now. Never throws.
void remove_temporary(const std::string& temporary, int fd) noexcept;

// The system's reason of a file whose folder was renamed or removed while
// the file was written.
inline constexpr const char* kFolderGone = "the folder was renamed or removed while the file was written";

// Hands the folder's entries to the disk (a rename is one); 0, or the
// system's error. A file system that cannot sync a folder counts as synced.
int sync_folder(const std::filesystem::path& folder);

}  // namespace platform::output_files
