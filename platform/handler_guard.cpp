#include "platform/handler_guard.h"

#include "platform/program_end.h"
#include "platform/stop_signals.h"

namespace platform {

namespace {

// How many handlers run inside one another on this thread: an inner one
// runs within an outer one's window load or modal wait.
thread_local int t_handlers_running = 0;

class Running {
 public:
  Running() { ++t_handlers_running; }
  ~Running() { --t_handlers_running; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

}  // namespace

std::optional<int> run_guarded(const std::function<void()>& handler) {
  const Running running;
  try {
    handler();
  } catch (const ProgramEnd& end) {
    // A run a signal stopped ends with the signal's status, whatever ended it.
    return stop_signals::status_or(end.exit_code);
  }
  // A handler that comes back after a signal ends the program as well: the
  // signal left the box or dialog it waited in, and it went on as if that
  // had been cancelled. Only the outermost one: the code around an inner one
  // still holds on to the windows the end would unload, and comes back in
  // its turn.
  if (t_handlers_running == 1 && stop_signals::requested() != 0) return stop_signals::exit_status();
  return std::nullopt;
}

}  // namespace platform
