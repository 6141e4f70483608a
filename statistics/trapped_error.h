// The trap of a procedure that reports its run-time errors itself: runs the
// body and gives the error it raised, or nothing when it ran to its end. The
// end of the program (platform::ProgramEnd) and the scripted UI's failures
// are no run-time errors and pass through.
#pragma once

#include <exception>
#include <new>
#include <optional>
#include <string>

#include "platform/run_error.h"
#include "platform/write_failure.h"

namespace statistics {

struct TrappedError {
  std::string description;
  bool reported = false;  // its box was shown already (platform::ReportedError)
  std::optional<platform::WriteError> unwritten;  // a file that could not be written
  std::string title = {};  // of a platform::ResultError's box; else the reading's
};

template <class Body>
std::optional<TrappedError> TrapRunError(Body&& body) {
  try {
    body();
    return std::nullopt;
  } catch (const platform::ReportedError& e) {
    return TrappedError{e.description(), true, std::nullopt};
  } catch (const platform::WriteError& e) {
    return TrappedError{platform::write_failure_text(e), false, e};
  } catch (const platform::ResultError& e) {
    return TrappedError{e.description(), false, std::nullopt, e.title()};
  } catch (const platform::RunError& e) {
    return TrappedError{e.description(), false, std::nullopt};
  } catch (const std::bad_alloc&) {
    return TrappedError{"Out of memory", false, std::nullopt};
  } catch (const std::exception& e) {
    return TrappedError{e.what(), false, std::nullopt};
  }
}

}  // namespace statistics
