// Work done by a process in a PID namespace of its own, as `unshare --pid
// --fork` starts one (a run in a container, or on another machine that
// shares the temporary folder): from there no process of the tests'
// namespace is seen, so a number in a name tells nothing of its maker.
#pragma once

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace platform_test {

// What in_another_pid_namespace returns but the work's own exit code.
inline constexpr int kNoNamespace = 254;   // the system permits no new PID namespace here
inline constexpr int kSeesOutside = 253;   // the tests' process is seen from there after all

// Runs `work` in a process of a new PID namespace and returns its exit
// code (0..252), or one of the two above.
inline int in_another_pid_namespace(const std::function<int()>& work) {
  const pid_t outside = getpid();
  const pid_t child = fork();
  if (child == 0) {
    if (unshare(CLONE_NEWPID) != 0) _exit(kNoNamespace);
    const pid_t inner = fork();  // the first process of the new namespace
    if (inner == 0) {
      if (kill(outside, 0) == 0 || errno != ESRCH) _exit(kSeesOutside);
      _exit(work());
    }
    int status = 0;
    if (inner < 0 || waitpid(inner, &status, 0) != inner || !WIFEXITED(status)) _exit(255);
    _exit(WEXITSTATUS(status));
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 255;
  return WEXITSTATUS(status);
}

// The arguments of `unshare` that start a program in a PID namespace of its
// own with a /proc of that namespace, as a container has: a program there
// (and the sanitizers' runtime in it) reads its own processes' entries.
inline std::vector<std::string> unshare_arguments(const std::string& program) {
  return {"--pid", "--fork", "--mount-proc", program};
}

// Whether the system lets this process start a program so: a new PID
// namespace, and a mount namespace for its /proc.
inline bool own_pid_namespace_permitted() {
  return in_another_pid_namespace([] { return 0; }) == 0 &&
         std::system("unshare --pid --fork --mount-proc true > /dev/null 2>&1") == 0;
}

}  // namespace platform_test
