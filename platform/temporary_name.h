// Where an output is written until its writer closes it: a name in the same
// folder that no user picks and that a later run recognises as ours,
//   "SWEEP.VAR" -> ".~SWEEP.VAR.<process id>.part"
// (a name too long for that within the 255 bytes a folder takes keeps its
// first bytes and a digest of the whole name:
// ".~<start>~<digest>.<process id>.part"), so that the rename at the close
// replaces the final file in one step and a run that dies leaves the
// previous file whole. Its writer holds its lock (maker_lock.h) until it is
// renamed or removed: the name alone tells a later run nothing of whether
// its writer lives.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::temporary_name {

// The temporary name of `final_path` for this process, in its folder.
std::filesystem::path of(const std::filesystem::path& final_path);

// The process number in `file_name` (a name without folder) when it is one
// of our temporary names, exactly ".~<final name>.<digits>.part";
// std::nullopt for any other name.
std::optional<long> maker(const std::string& file_name);

// The final name (without folder) whose temporary `file_name` is, when it
// is one of our temporary names (of a long name, its start and digest);
// std::nullopt for any other name.
std::optional<std::string> final_name(const std::string& file_name);

// Deletes the temporary files in `folder` of the final names `ours` (in any
// letter case) that runs which died there left: plain files of this user
// whose writer no longer holds their lock (maker_lock.h). One whose writer
// lives stays, in whatever PID namespace it runs; so does a file of any
// other name, whatever it looks like (it may be a user's), a link, and
// another user's file. A name of `ours` that is a symbolic link in `folder`
// written through (output_files.h; not another user's link that a sticky
// folder's guard would not follow) has the temporaries of the file it leads
// to, beside that file, go the same way. Returns how many it deleted.
// Never throws.
int remove_left_over(const std::filesystem::path& folder, const std::vector<std::string>& ours) noexcept;

// The same in the folder open on `folder_fd`, where no link is followed.
int remove_left_over_at(int folder_fd, const std::vector<std::string>& ours) noexcept;

}  // namespace platform::temporary_name
