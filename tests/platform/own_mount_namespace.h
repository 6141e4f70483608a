// A person's folder or file bind-mounted at a name a run looks at, as `mount
// --bind` puts one there -- done in a mount namespace of its own whose
// mounts are all private (`unshare --mount`): no other process sees the
// mount, and it goes with the namespace's last process, however that ends.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform_test {

// What with_bind_mount returns when the system permits no mount namespace
// or no bind mount here.
inline constexpr int kNoMount = 254;

// Runs `work` in a child process of a mount namespace of its own, and
// returns its exit code (0..253), or kNoMount.
inline int in_own_mount_namespace(const std::function<int()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    // Private first: nothing mounted here may reach the tests' namespace.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(kNoMount);
    _exit(work());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 255;
  return WEXITSTATUS(status);
}

// In such a namespace: mounts `source` at `target` (a folder on a folder, a
// file on a file), as `mount --bind` does.
inline bool bind_mount(const std::string& source, const std::string& target) {
  return mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

// `work` in a mount namespace of its own where `source` is mounted at
// `target`: its exit code, or kNoMount.
inline int with_bind_mount(const std::string& source, const std::string& target, const std::function<int()>& work) {
  return in_own_mount_namespace([&] { return bind_mount(source, target) ? work() : kNoMount; });
}

// The arguments of `unshare` that start `program` in a mount namespace of
// its own (private mounts, unshare's default) where `source` is
// bind-mounted at `target`.
inline std::vector<std::string> unshare_bind_arguments(const std::string& source, const std::string& target,
                                                       const std::string& program) {
  return {"--mount", "--propagation", "private", "sh", "-c", "mount --bind \"$1\" \"$2\" && exec \"$3\"",
          "sh",      source,          target,    program};
}

// Whether the system lets this process bind-mount so, in its own code and
// through `unshare` and `mount`.
inline bool bind_mount_permitted() {
  namespace fs = std::filesystem;
  std::string made = (fs::temp_directory_path() / "sweep-mount-XXXXXX").string();
  if (!mkdtemp(made.data())) return false;
  const fs::path source = fs::path(made) / "source", target = fs::path(made) / "target";
  std::error_code ec;
  fs::create_directory(source, ec);
  fs::create_directory(target, ec);
  const bool permitted =
      with_bind_mount(source, target, [] { return 0; }) == 0 &&
      std::system(("unshare --mount --propagation private sh -c 'mount --bind \"$1\" \"$2\"' sh '" + source.string() +
                   "' '" + target.string() + "' > /dev/null 2>&1")
                      .c_str()) == 0;
  fs::remove_all(made, ec);
  return permitted;
}

}  // namespace platform_test
