// What a user does to a file while a run works: edits it, touches it, makes
// it read-only, or a backup tool links it. Each comes an instant after the last change, so that even
// a coarse clock of the file system tells the new state apart.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace sweep_test {

inline void later() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

inline void write_later(const std::string& path, const std::string& bytes) {
  later();
  std::ofstream(path, std::ios::binary) << bytes;
}

inline void edit(const std::string& path) {
  later();
  std::ofstream(path, std::ios::binary | std::ios::app) << "edited\r\n";
}

inline void touch(const std::string& path) {
  later();
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now());
}

inline void make_read_only(const std::string& path) {
  later();
  std::filesystem::permissions(path, std::filesystem::perms(0444));
}

// A backup tool's hard link beside it, made anew.
inline void hard_link(const std::string& path) {
  later();
  std::filesystem::remove(path + ".backup");
  std::filesystem::create_hard_link(path, path + ".backup");
}

}  // namespace sweep_test
