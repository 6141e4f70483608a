// Starting another program and waiting for it: our seam in place of the
// system's process calls. A command line is the executable's path, one
// blank and the argument, unquoted; the child runs in the given folder with
// our environment, and the call returns only when the child has ended,
// telling how it ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// How a child program ended.
struct ChildEnd {
  enum class How {
    NotStarted,  // nothing could be started (an empty line, a missing executable)
    Exited,      // it ended by itself with a status
    Killed,      // a signal ended it (a crash, or killed from outside)
  };
  How how = How::NotStarted;
  int code = 0;  // Exited: its status; Killed: the signal, where the system tells it

  static ChildEnd exited(int status) { return {How::Exited, status}; }
  static ChildEnd killed(int signal) { return {How::Killed, signal}; }

  bool started() const { return how != How::NotStarted; }
  // Ran and ended by itself with status 0: only then does its output count.
  bool succeeded() const { return how == How::Exited && code == 0; }
  // "ended with status 1", "was killed by signal 11", "did not start".
  std::string description() const;
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Starts `command_line` in `working_dir` (empty: the current directory)
  // and blocks until the child has ended, without a time limit. Reports
  // nothing itself: the caller decides what a failed or missing child means.
  // A stop signal (stop_signals.h) ends the child and then the program
  // (ProgramEnd).
  virtual ChildEnd run(const std::string& command_line, const std::string& working_dir) = 0;
};

// The executable and the argument of an unquoted command line, as the
// system takes them apart: the shortest run of words from the start that
// names an existing file is the executable (so a path with blanks needs no
// quotes), the rest after the next blank is the one argument, passed whole.
// With no such file the first word is the executable.
struct CommandLineParts {
  std::string executable;
  std::string argument;
};
CommandLineParts split_command_line(const std::string& command_line);

// Called in a child between its fork and its exec, with the process id of
// the process that started it: the system ends the child (SIGKILL) when the
// thread that started it ends, however it ends, so that no child of a
// killed run goes on writing in a folder the run no longer holds. The system
// ties the request to that thread, not to its process: a child started by
// another thread would be ended with that thread while the process lives
// on. Started on the process's main thread, which ends only with the
// process (no code of ours ends it alone), the child ends when the process
// ends. A parent that ended before the request was made ends the child at
// once. Makes only calls that are safe after a fork.
void end_with_parent(long parent) noexcept;

// Starts real processes (QProcess) and waits for them. While a child runs
// under a running application, the caller's windows keep painting and their
// timers run, but no user input (mouse, keys, wheel, closing a window)
// reaches them: the wait is modal, as a blocking wait is, without the look of
// a frozen window. Without an application it simply blocks. The child
// ends with us (end_with_parent): run() starts children only on the
// process's main thread (sweep's windows and their handlers, which start
// every child, run there), and throws std::logic_error, starting nothing,
// on any other.
class SystemProcessRunner : public ProcessRunner {
 public:
  ChildEnd run(const std::string& command_line, const std::string& working_dir) override;
};

// Tests: records every call and runs `on_run` in place of the process (the
// callback plays the child: it may write the files the child would leave,
// and set `end` to play a child that crashes or fails).
class RecordingProcessRunner : public ProcessRunner {
 public:
  struct Call {
    std::string command_line;
    std::string working_dir;
  };
  std::vector<Call> calls;
  std::function<void(const Call&)> on_run;
  ChildEnd end = ChildEnd::exited(0);  // what run() returns

  ChildEnd run(const std::string& command_line, const std::string& working_dir) override {
    calls.push_back({command_line, working_dir});
    if (on_run) on_run(calls.back());
    return end;
  }
};

}  // namespace platform
