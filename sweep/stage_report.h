// The current problem message of a run: from its first program start on, a
// run keeps one report, "There is a problem with " and the name of the
// stage in progress. A failure that reaches it resets the pointer, shows the
// report with a warning icon and ends the program, leaving the run's files
// as they are.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime.h"

namespace sweep {

class StageReport {
 public:
  // Puts the report of `stage` ("Tablor", "CONTOUR" ...) in force until the next one.
  void set(const std::string& stage) { message_ = "There is a problem with " + stage; }
  bool in_force() const { return !message_.empty(); }
  const std::string& message() const { return message_; }

  // Shows the report in force and ends the program (exit code 1).
  [[noreturn]] void fail(platform::Runtime rt) const;

 private:
  std::string message_;
};

// A stage's input that is not there is the stage's problem: `stage`'s
// report is put in force and shown, and the program ends (exit code 1)
// before any program is started on nothing.
void RequireStageInput(platform::Runtime rt, StageReport& report, const std::string& file, const std::string& stage);

// The same for a file that a pass of this run must have written since
// `since` (FileTable::changes() before the pass): a file an earlier run left
// under that name, or one the pass did not write, is the stage's problem.
void RequireStageOutput(platform::Runtime rt, StageReport& report, const std::string& file, std::uint64_t since,
                        const std::string& stage);

// Runs `run`. A file that could not be written (platform::WriteError), one
// that could not be opened for reading (platform::ReadError), or a name that
// matches several case variants (platform::AmbiguousName), has its box
// (write_failure.h, read_failure.h, ambiguous_name.h), then the report in
// force follows; with none in force the program ends (exit code 1). Another platform::RunError or
// std::exception that escapes `run` while `report` is in force goes to the
// report (StageReport::fail); with none in force it passes on to the
// handler's own error box. Ending the program (platform::ProgramEnd) always
// passes through.
void run_with_stage_report(platform::Runtime rt, StageReport& report, const std::function<void()>& run);

}  // namespace sweep
