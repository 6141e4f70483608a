// SIGTERM, SIGINT and SIGHUP end a run as a failed run: its children are
// ended, its unfinished files deleted, and the program leaves with status
// 128 + the signal.
//
// The handler does only what a signal handler may: it notes the signal,
// passes the stop on to the children being waited for (a SIGTERM that says
// so), and wakes the event loop through a pipe. The program stops at its
// next check point: the file table's opens, reads and writes and the end of
// a child's wait throw ProgramEnd (program_end.h), which unwinds the pass as
// any end of the program does (files closed, temporaries deleted), and
// the top of each handler and of main turns the exit code into the signal's
// status. A wait for the user ends as well: the event loop's watch
// (stop_signal_watch.h) leaves every loop that runs, a box's or a dialog's
// included, later ones return at once, and a handler that comes back after
// the signal ends the program there (handler_guard.h). A second signal
// while the first is still being handled ends the process at once (children
// ended, status 128 + the first signal); what it was writing stays under
// temporary names for the next run to remove. It waits only for its
// children to end: at once, or as the copy in place they are writing ends;
// a further request ends it without waiting for one that does not end, and
// the standard error says so, and which program it waits for.
// The stop its parent passes on is no second signal: a signal to the whole
// process group (the terminal's Ctrl+C) reaches a child and its parent
// alike, and the parent passes it on; the two are one request in whichever
// order they come, even handled at once on two threads. Only the requests
// the child hears itself are counted. The parent's own second request (its
// end-now, a SIGTERM with a value of its own) ends the child at once,
// whatever it heard before. An end at once waits while an EndDeferred
// lives: a file being written over in place is never left half old, half
// new.
//
// This unit holds the little state the handler needs; nothing else does.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace platform::stop_signals {

// Installs the handlers (again is harmless). Programs that do not call it
// keep the system's default: the signal ends them where they are.
void install();

// The signal that asked the run to stop, 0 while none has.
int requested();
// 128 + that signal: the exit status of a run a signal stopped.
int exit_status();
// `code`, or the signal's status once a signal asked to stop.
int status_or(int code);
// Throws ProgramEnd with the signal's status once a signal asked to stop.
void check();
// As the program's end is decided: the stop heard so far (0: none) is the
// one the program ends by -- what its clean-up deletes, and its status --
// and requested() keeps telling it. A signal that comes later changes
// neither: the end and the files agree (a second one still ends the process
// at once). Again: the same answer.
int settle();

// The read end of the pipe the handler writes one byte to: an event loop
// that watches it hears of the signal while it waits (stop_signal_watch.h).
// -1 before install().
int wake_fd();

// For as long as it lives, `pid` is a child the handler passes the stop on
// to (SIGTERM), and ends at once on the second signal. A signal that came
// before it was made is passed on to the child at once. `program`, the
// child's name as a person knows it ("contour"), is what the standard error
// says the process waits for as it ends at once.
class ChildGuard {
 public:
  ChildGuard(pid_t pid, std::string_view program);
  ~ChildGuard();
  ChildGuard(const ChildGuard&) = delete;
  ChildGuard& operator=(const ChildGuard&) = delete;

 private:
  int slot_ = -1;
};

// For as long as it lives, an end at once (a second signal, the parent's
// end-now) waits: the one that comes meanwhile ends the process (children
// ended, status 128 + the first signal) as the last EndDeferred ends. Around
// a step that must not be cut in the middle and that takes a fraction of a
// second, seconds on a slow disk (a file written over in place). A first
// signal stops the run at its next check point as ever.
class EndDeferred {
 public:
  EndDeferred();
  ~EndDeferred();
  EndDeferred(const EndDeferred&) = delete;
  EndDeferred& operator=(const EndDeferred&) = delete;
};

// Tests: forgets the signal, as if none had come.
void reset_for_tests();
// Tests: `hook` runs as each EndDeferred begins (nullptr: nothing), where a
// signal may come in the middle of what it guards.
void on_deferral_for_tests(void (*hook)());

}  // namespace platform::stop_signals
