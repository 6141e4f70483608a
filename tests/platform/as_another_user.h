// Work that a user other than root must do, for the tests of what a mode
// keeps out (no mode keeps root out): run in a child process as user
// 65534 ("nobody") when the tests run as root, else as the tests' own user.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace platform_test {

struct ChildOutcome {
  int status = -1;  // as waitpid gives it
  std::string err;  // what the child wrote on its standard error
};

// Runs `work` in the child, then ends it with status 0 (status 90: the
// user could not be changed).
inline ChildOutcome as_another_user(const std::function<void()>& work) {
  int err[2];
  if (pipe(err) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(err[1], 2);
    close(err[0]);
    close(err[1]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    work();
    _exit(0);
  }
  close(err[1]);
  ChildOutcome outcome;
  char buffer[512];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) outcome.err.append(buffer, static_cast<std::size_t>(n));
  close(err[0]);
  waitpid(child, &outcome.status, 0);
  return outcome;
}

// A folder "shared" in `parent` as a team's shared drop folder is: sticky
// and open to all (mode 1777), in a parent that every user may enter.
inline std::filesystem::path make_shared_sticky_folder(const std::filesystem::path& parent) {
  std::filesystem::permissions(parent, std::filesystem::perms(0755));
  const std::filesystem::path shared = parent / "shared";
  std::filesystem::create_directory(shared);
  std::filesystem::permissions(shared, std::filesystem::perms(01777));
  return shared;
}

// An expected box with the folder it names put for its placeholder FOLDER.
inline std::string naming_folder(std::string box, const std::string& folder) {
  if (const std::size_t at = box.find("FOLDER"); at != std::string::npos) box.replace(at, 6, folder);
  return box;
}

}  // namespace platform_test
