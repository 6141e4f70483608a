// The id of a process that has ended, for the names of temporaries that a
// run which died left (platform/temporary_name.h).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

namespace platform_test {

inline long ended_process() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return pid;
}

}  // namespace platform_test
