// The error box of the data-file and settings members: a member runs its body
// through trap_errors, which turns a failure inside it into the member's box
//   prefix + number + " " + description + "\r" + "In module " + member
// (critical icon, OK button, no title of its own) and returns normally; a
// file that could not be written adds a line that names it, and a failure
// that knows more (ExplainedError) a line that says it.
// platform::ProgramEnd and the scripted UI's failures are not exceptions of
// the standard kind and pass through untouched.
#pragma once

#include <exception>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "platform/write_failure.h"

namespace datafiles {

inline constexpr const char* kErrorPrefix = "Error # ";
inline constexpr const char* kSpacedErrorPrefix = " Error # ";

// A failure whose box says more than its number and description: `line`
// after the member's, e.g. the count a header claims against the limit.
class ExplainedError : public platform::RunError {
 public:
  ExplainedError(int number, std::string line) : RunError(number), line_(std::move(line)) {}
  const std::string& line() const { return line_; }

 private:
  std::string line_;
};

inline void show_error_box(platform::UiService& ui, const char* prefix, const platform::RunError& e,
                           const char* member) {
  ui.message_box(platform::error_box_text(prefix, e, member), platform::mb::kCritical);
}

// Runs `body`; the error it raised, or nothing when it ran to its end.
template <class Body>
std::optional<platform::RunError> run_trapped(Body&& body) {
  try {
    body();
    return std::nullopt;
  } catch (const platform::RunError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return platform::RunError(7, "Out of memory");
  } catch (const std::exception& e) {
    return platform::RunError(51, std::string("Internal error: ") + e.what());
  }
}

// Runs `body`; nothing when it ran to its end, else the error it failed
// with, after its box was shown. A file that could not be written is named
// on the box's last line (write_failure.h): "... In module WriteRecord" CR
// its path; an ExplainedError's line comes there too.
template <class Body>
std::optional<platform::RunError> trap_run_error(platform::UiService& ui, const char* prefix, const char* member,
                                                 Body&& body) {
  std::string last_line;
  std::optional<platform::RunError> failure = run_trapped([&] {
    try {
      body();
    } catch (const platform::WriteError& e) {
      last_line = platform::write_failure_detail(e);
      throw;
    } catch (const ExplainedError& e) {
      last_line = e.line();
      throw;
    }
  });
  if (failure && last_line.empty()) show_error_box(ui, prefix, *failure, member);
  if (failure && !last_line.empty()) {
    ui.message_box(platform::error_box_text(prefix, *failure, member) + "\r" + last_line, platform::mb::kCritical);
  }
  return failure;
}

// The same; true when it ran to its end, false when it failed and the box
// was shown.
template <class Body>
bool trap_errors(platform::UiService& ui, const char* prefix, const char* member, Body&& body) {
  return !trap_run_error(ui, prefix, member, std::forward<Body>(body)).has_value();
}

}  // namespace datafiles
