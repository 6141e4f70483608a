// How the file table opens a file to be written whole (file_table.h): the
// bytes go to a temporary beside the file, made new and exclusively (never
// through a link that stands under its name), and the writer's close renames
// it over the file and syncs the folder, so that the name holds the previous
// file or the whole new one, also after a crash of the system.
//
// A file that is a symbolic link is written through it: the temporary is
// made beside the file the link leads to and renamed over that one, so the
// link stays (a link that leads nowhere gets its file made). A folder that
// takes no new file (no write permission, no inode left) while the file in
// it may be written has the file written in place, as a last resort: there
// a run that is killed can leave it cut. A device or a pipe is written
// where it is.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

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
};

// Opens `path` (absolute) for writing, appending to a copy of the file for
// `append`. Every descriptor is close-on-exec. WriteError 75 naming the
// folder and the system's reason when the file can be written neither
// whole nor in place (a read-only file, a folder that takes no file where
// there is none yet, a folder in the file's place).
Opened open_for_writing(const std::filesystem::path& path, bool append);

// The file a chain of symbolic links starting at `path` leads to; `path`
// itself when it is no link. A link that leads nowhere gives the name it
// leads to, where that file is to be made.
std::filesystem::path final_target(const std::filesystem::path& path);

// Hands the folder's entries to the disk (a rename is one); 0, or the
// system's error. A file system that cannot sync a folder counts as synced.
int sync_folder(const std::filesystem::path& folder);

}  // namespace platform::output_files
