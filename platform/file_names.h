// One resolver for file names: matched without regard to letter case, with
// "\" accepted as a folder separator. Every open, exists, delete and rename
// of the suite goes through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::names {

// The path of an existing file or folder whose name matches `name` without
// regard to letter case, folder by folder; a relative name is taken in the
// current directory. In each folder an entry spelled exactly as given wins;
// else the one case variant there is taken; several case variants and none
// exact throw AmbiguousName (ambiguous_name.h), which names them: no
// variant is ever picked for another. When nothing matches, the name as
// given (separators normalised) is returned, so that creating a file with it
// works. Creating a file therefore reuses the one existing case variant of
// its name. Every function below that takes a name resolves it so, and
// passes AmbiguousName on, but for remove_file.
std::filesystem::path resolve(const std::string& name);

bool exists(const std::string& name);          // a file or a folder
bool file_exists(const std::string& name);     // a regular file only
bool folder_exists(const std::string& name);
// Deletes the file; false when there was none, or when its name matches
// several case variants and none exactly (none is deleted). Never throws.
bool remove_file(const std::string& name);
// The same for a working file of the run's (INDEX41.DAT and the like): only
// a plain file of this user is deleted. A link, a pipe, a device, a socket
// or another user's file under such a name is not one the run made: it
// stays, as it was refused.
bool remove_own_file(const std::string& name);
// Renames; throws RunError: 53 when `from` is missing, 58 when `to` exists,
// 76 when the folder of `to` does not exist, 75 when the rename fails, 64
// for an empty name. A case variant of `from`'s own name only changes the
// spelling.
void rename_file(const std::string& from, const std::string& to);
// Renames `from` over `to` (an existing case variant of it included) in one
// step, so that the name is never without a file, and syncs the folder. A
// link at `to` is replaced, not written through. Throws as rename_file
// does, but for 58; a rename the folder's permissions refuse throws
// WriteError 75 naming `to`, its folder and the system's reason, `to` as it
// was. Where a sticky folder refuses it, move_over (move_by_copy.h) moves
// the file by a copy.
void replace_file(const std::string& from, const std::string& to);
// Last-modified time as a number comparable between calls; 0 when missing.
std::int64_t modified_time(const std::string& name);

// What tells one state of a file from another: which file it is, its size
// and the times (nanoseconds since 1970) of the last change of its bytes and
// of the last change the system made to anything of it (its status). Tools
// put back an old modification time (an archive unpacked, a copy that keeps
// times); the status time no user tool can set.
//
// Two questions are asked of two states of a file, and each has its check:
//   same_bytes  whether the file was written meanwhile: the same file, size
//               and modification time. A change of status alone (permissions,
//               a hard link made or removed, extended attributes) writes
//               nothing: an earlier file that a backup tool linked or a user
//               made read-only is never taken for a new one.
//   ==          whether anything of it changed, its status included: a run
//               deletes a file it wrote only while it is so, and remembers
//               what it read of a file only while it is so.
struct FileState {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, modified_ns = 0, status_changed_ns = 0;
  bool operator==(const FileState&) const = default;
  bool same_bytes(const FileState& other) const {
    return device == other.device && inode == other.inode && size == other.size && modified_ns == other.modified_ns;
  }
};
// The state of the regular file `name` resolves to; nothing when there is none.
std::optional<FileState> file_state(const std::string& name);
// The state of the file open on the descriptor `fd`; nothing when the system
// cannot tell it.
std::optional<FileState> file_state_of(int fd);
// Whether a file was written between two looks at `before` and `after` (a
// look finds nothing where no regular file is): it is there now, and it was
// not, or its bytes are not those of before (same_bytes).
bool written_between(const std::optional<FileState>& before, const std::optional<FileState>& after);
// True when both names lead to one existing file: case variants, a relative
// and an absolute path, a symbolic or a hard link.
bool same_file(const std::string& a, const std::string& b);

// The current directory without a trailing separator, and changing it
// (RunError 76 when the folder does not exist, 75 when it cannot be entered).
std::string current_dir();
void set_current_dir(const std::string& folder);

// The current directory, a separator unless it already ends with one, and the name.
std::string cur_dir_path(const std::string& name);

// `folder` ending in one separator: "/data" -> "/data/", "/" stays "/".
std::string with_separator(const std::string& folder);
// `folder` without the separator it ends in, if any: "/data/" -> "/data".
std::string without_separator(std::string folder);

// Folder and file part of a path as given ("a/b/c.txt" -> "a/b", "c.txt");
// "\" counts as a separator.
std::string folder_of(const std::string& path);
std::string file_part(const std::string& path);

}  // namespace platform::names
