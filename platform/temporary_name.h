// Where an output is written until its writer closes it: a name in the same
// folder that no user picks and that a later run recognises as ours,
//   "SWEEP.VAR" -> ".~SWEEP.VAR.<process id>.part"
// (a name too long for that within the 255 bytes a folder takes keeps its
// first bytes and a digest of the whole name:
// ".~<start>~<digest>.<process id>.part"), so that the rename at the close
// replaces the final file in one step and a run that dies leaves the
// previous file whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::temporary_name {

// The temporary name of `final_path` for this process, in its folder.
std::filesystem::path of(const std::filesystem::path& final_path);

// The process that made `file_name` (a name without folder) when it is one
// of our temporary names; std::nullopt for any other name.
std::optional<long> maker(const std::string& file_name);

// The final name (without folder) whose temporary `file_name` is, when it
// is one of our temporary names (of a long name, its start and digest);
// std::nullopt for any other name.
std::optional<std::string> final_name(const std::string& file_name);

// Deletes the temporary files in `folder` of the final names `ours` (in any
// letter case) whose process no longer runs: what runs that died there
// left. A file of any other name stays, whatever it looks like: it may be a
// user's. Returns how many it deleted. Never throws. Call it only while
// holding the folder's lock (folder_lock.h), so that a run working there
// cannot lose a file it is writing.
int remove_left_over(const std::filesystem::path& folder, const std::vector<std::string>& ours) noexcept;

}  // namespace platform::temporary_name
