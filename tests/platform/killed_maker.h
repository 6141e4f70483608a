// What a run killed with SIGKILL leaves, made by a real process: `work`
// runs in a child process -- it makes the run's folder, or writes a file
// and leaves it unclosed -- which then starts a program that outlives it (it
// would keep every descriptor the child did not mark close-on-exec, and with
// it a lock) and ends at once, as SIGKILL ends it: no destructor runs. What
// `work` returns (a path) is said(); the program that outlived the child
// ends with the object. killed_writer and killed_run_folder: what a writer,
// and a run in its private folder, killed while they wrote leave.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_table.h"
#include "platform/link_target.h"
#include "platform/private_folder.h"
#include "platform/temporary_name.h"

namespace platform_test {

class KilledMaker {
 public:
  explicit KilledMaker(const std::function<std::string()>& work) {
    int said[2], outlives[2];
    if (pipe2(said, O_CLOEXEC) != 0 || pipe(outlives) != 0) return;
    const pid_t child = fork();
    if (child == 0) {
      close(said[0]);
      close(outlives[1]);
      const std::string text = work();
      start_outliving(outlives[0]);
      if (write(said[1], text.data(), text.size()) < 0) _exit(2);
      _exit(0);
    }
    close(said[1]);
    close(outlives[0]);
    release_ = outlives[1];
    fcntl(release_, F_SETFD, FD_CLOEXEC);  // no later child keeps this program going
    char buffer[4096];
    for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;) said_.append(buffer, static_cast<std::size_t>(n));
    close(said[0]);
    int status = 0;
    waitpid(child, &status, 0);
  }
  ~KilledMaker() {
    if (release_ >= 0) close(release_);  // the outliving program reads its end and ends
  }
  KilledMaker(const KilledMaker&) = delete;
  KilledMaker& operator=(const KilledMaker&) = delete;

  const std::string& said() const { return said_; }

 private:
  // Starts `cat` reading `input`, and comes back once it runs as cat: until
  // its exec it would still hold every descriptor of the child.
  static void start_outliving(int input) {
    int started[2];
    if (pipe2(started, O_CLOEXEC) != 0) _exit(3);
    if (fork() == 0) {
      dup2(input, 0);
      execlp("cat", "cat", static_cast<char*>(nullptr));
      _exit(4);
    }
    close(started[1]);
    char byte;
    while (read(started[0], &byte, 1) > 0) {
    }  // the end comes with the exec, which closes its copy
    close(started[0]);
  }

  std::string said_;
  int release_ = -1;
};

// A writer killed while it wrote `path` (through the file table, as every
// program of the suite writes); said() is the temporary it left.
inline KilledMaker killed_writer(const std::string& path) {
  return KilledMaker([path] {
    auto* files = new platform::FileTable;  // never closed: the process ends first
    files->get(files->open_free(path, platform::OpenMode::Output)).write("cut");
    return platform::temporary_name::of(platform::link_target::final_target(path)).string();
  });
}

}  // namespace platform_test

namespace platform_test {

// A run killed while it ran, in its folder of `prefix` (platform/
// private_folder.h) whose files are `files`: each written whole but the
// last, still being written (its temporary). said() is the folder.
inline KilledMaker killed_run_folder(const std::string& prefix, const std::vector<std::string>& files) {
  return KilledMaker([prefix, files] {
    // Neither goes: the process ends first.
    const auto* folder = new platform::PrivateFolder(prefix, files);
    auto* table = new platform::FileTable;
    for (std::size_t i = 0; i + 1 < files.size(); ++i) std::ofstream(folder->file(files[i])) << "the run's";
    table->get(table->open_free(folder->file(files.back()), platform::OpenMode::Output)).write("");
    return folder->path();
  });
}

}  // namespace platform_test
