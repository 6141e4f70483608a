#include "platform/handler_guard.h"

#include "platform/program_end.h"
#include "platform/stop_signals.h"

namespace platform {

std::optional<int> run_guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const ProgramEnd& end) {
    // A run a signal stopped ends with the signal's status, whatever ended it.
    return stop_signals::status_or(end.exit_code);
  }
  // A handler that comes back after a signal ends the program as well: the
  // signal left the box or dialog it waited in, and it went on as if that
  // had been cancelled.
  if (stop_signals::requested() != 0) return stop_signals::exit_status();
  return std::nullopt;
}

}  // namespace platform
