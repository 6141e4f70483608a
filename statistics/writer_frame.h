// What every statistics writer shows while it runs, and its error path.
//
// Start: the hourglass, and the settings window's please-wait panel with
//   "   Please Wait - Generating SWEEP.<ext> Output File   ".
// Counter (writers that show one): window 2's count panel with
//   "Processing Aimpont #: " and the aim point's number.
// Normal end: the hourglass off, the please-wait label " " and its panel
//   hidden, the counter "" and hidden.
// Error path (any run-time error of the pass): the hourglass off, the
//   please-wait label " " and hidden, every file closed, the statistics file
//   being written abandoned, so that the one there before stays whole (no
//   cut file passes for a finished one), a beep, the box "Error Reading Input File" (OK, the writer's icon)
//   whose text is the impact file's path (and a second line when there is
//   more to say), or for what the pass makes (platform::ResultError) the
//   error's own title and text, and the end of the program with exit code 1. A failed
//   write that the data-file object reported in its own box (a full disk)
//   takes the same path without the box; a file that could not be written
//   has the box of write_failure.h in its place. The counter stays as it was.
// Any other way out of the pass before its end (a No to one of its
//   questions ends the program, a stop signal) abandons the statistics file
//   too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/progress_sink.h"
#include "platform/runtime.h"
#include "statistics/trapped_error.h"

namespace statistics {

// The counter's text before the aim point's number.
inline constexpr const char* kCounterCaption = "Processing Aimpont #: ";

class WriterFrame {
 public:
  // extension: "MEA" ... "BIV"; error_icon: platform::mb::kInformation or kExclamation.
  WriterFrame(std::string extension, bool shows_counter, int error_icon, std::string impact_file,
              platform::ProgressSink& progress, platform::Runtime rt);

  void begin();
  void count(std::int64_t aim_point);
  void end();  // the statistics file is finished
  [[noreturn]] void fail(const TrappedError& error);

  // Runs the pass; a run-time error in it takes the error path. The end of
  // the program (platform::ProgramEnd) passes through.
  template <class Pass>
  void run(Pass&& pass) {
    if (const std::optional<TrappedError> error = TrapRunError(pass)) fail(*error);
  }

  const std::string& extension() const { return extension_; }

 private:
  std::string extension_;
  bool shows_counter_;
  int error_icon_;
  std::string impact_file_;
  platform::ProgressSink& progress_;
  platform::Runtime rt_;
};

}  // namespace statistics
