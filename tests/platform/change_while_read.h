// A file cut short or rewritten while a pass reads it, at a chosen point of
// the pass rather than in a race, through the file table's read watch. The
// change is made once, right before the first read that begins at
// `from_offset` or beyond while the file is open for the `opening`-th time
// from now on (0: as it is open now; an opening is told by its read of the
// first byte, the header's). Safe with the threads of the open-time pass.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/file_table.h"
#include "platform/numbers.h"

namespace platform_test {

using FileChange = std::function<void(const std::string& path)>;

inline void change_while_read(platform::FileTable& files, const std::string& name, int opening,
                              std::int64_t from_offset, FileChange change) {
  struct State {
    std::mutex mutex;
    int openings = 0;
    bool done = false;
    FileChange change;
  };
  auto state = std::make_shared<State>();
  state->change = std::move(change);
  files.watch_reads([state, name, opening, from_offset](const std::string& path, std::int64_t offset) {
    if (!platform::iequals(std::filesystem::path(path).filename().string(), name)) return;
    const std::lock_guard<std::mutex> lock(state->mutex);
    if (offset == 0) ++state->openings;
    if (state->done || state->openings != opening || offset < from_offset) return;
    state->done = true;
    state->change(path);
  });
}

// The file cut to its first `size` bytes.
inline FileChange cut_to(std::int64_t size) {
  return [size](const std::string& path) { std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size)); };
}

// The file's first bytes replaced in place by `bytes`. Its modification
// time moves on, so that a file system whose clock ticks coarsely tells the
// change too.
inline FileChange rewrite_with(std::string bytes) {
  return [bytes = std::move(bytes)](const std::string& path) {
    {
      std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
  };
}

// The file replaced by another of the same bytes, renamed over its name:
// what is read stays whole, but the name leads elsewhere.
inline FileChange renamed_over() {
  return [](const std::string& path) {
    const std::string other = path + ".new";
    std::filesystem::copy_file(path, other);
    std::filesystem::rename(other, path);
  };
}

// The time of the last change of the file's status, in nanoseconds.
inline std::int64_t status_time(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
}

// A change of the file's status only (`change` may be made again): its
// bytes and modification time stay. Made again until the system's status
// time has moved, so that a clock that ticks coarsely shows it too.
inline FileChange status_only(std::function<void(const std::string& path)> change) {
  return [change = std::move(change)](const std::string& path) {
    const std::int64_t before = status_time(path);
    change(path);
    for (int tries = 0; status_time(path) == before && tries < 2000; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      change(path);
    }
  };
}

}  // namespace platform_test
