// Temporary files and folders of the benchmarks, named after the process
// and a counter, so that benchmarks run at the same time (several build
// trees, several users) never write to each other's files.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace bench {

inline std::filesystem::path temp_path(const std::string& name) {
  static std::atomic<int> counter{0};
  return std::filesystem::temp_directory_path() /
         ("sweep_bench_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + name);
}

// A folder of its own, removed with everything in it at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name) : path_(temp_path(name)) { std::filesystem::create_directories(path_); }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
