#include "tests/platform/sync_spy.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform_test {

std::vector<std::string>& synced() {
  static std::vector<std::string> paths;
  return paths;
}

std::vector<std::string>& data_synced() {
  static std::vector<std::string> paths;
  return paths;
}

std::function<void()>& at_each_sync() {
  static std::function<void()> look;
  return look;
}

namespace {

std::string path_of(int fd) {
  char path[4096];
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

}  // namespace platform_test

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) platform_test::synced().push_back(platform_test::path_of(fd));
  if (platform_test::at_each_sync()) platform_test::at_each_sync()();
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  using Fdatasync = int (*)(int);
  static const auto real = reinterpret_cast<Fdatasync>(dlsym(RTLD_NEXT, "fdatasync"));
  platform_test::data_synced().push_back(platform_test::path_of(fd));
  if (platform_test::at_each_sync()) platform_test::at_each_sync()();
  return real(fd);
}
