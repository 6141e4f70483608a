// The top of an event handler or of main: runs the handler and turns the
// "ends the program" mechanism into a result the caller acts on.
#pragma once

#include <functional>
#include <optional>

namespace platform {

// Runs `handler`. Returns the exit code when the handler ended the program
// (ProgramEnd) -- 128 + the signal once a stop signal came (stop_signals.h)
// --, 128 + the signal when it returned after a stop signal and runs inside
// no other handler, std::nullopt when it returned normally.
std::optional<int> run_guarded(const std::function<void()>& handler);

}  // namespace platform
