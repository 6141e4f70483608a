// What every statistics writer shows while it runs, and its error path.
//
// Start: the hourglass, and the settings window's please-wait panel with
//   "   Please Wait - Generating SWEEP.<ext> Output File   ".
// Counter (writers that show one): window 2's count panel with
//   "Processing Aimpont #: " and the aim point's number.
// Normal end: the hourglass off, the please-wait label " " and its panel
//   hidden, the counter "" and hidden.
// Error path (any run-time error of the pass): the hourglass off, the
//   please-wait label " " and hidden, every file closed, a beep, the box
//   "Error Reading Input File" (OK, the writer's icon) whose text is the
//   impact file's path (and a second line when there is more to say), and
//   the end of the program (platform::ProgramEnd). The counter stays as it
//   was. A statistics file the pass had begun is deleted, so that no part
//   of one is taken for a finished file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/progress_sink.h"
#include "platform/runtime.h"
#include "statistics/trapped_error.h"

namespace statistics {

class WriterFrame {
 public:
  // extension: "MEA" ... "BIV"; error_icon: platform::mb::kInformation or kExclamation.
  WriterFrame(std::string extension, bool shows_counter, int error_icon, std::string impact_file,
              platform::ProgressSink& progress, platform::Runtime rt);

  void begin();
  void count(std::int64_t aim_point);
  // The statistics file is created: the error path deletes it from here on.
  void output_begun(std::string name) { output_ = std::move(name); }
  void end();
  [[noreturn]] void fail(const std::string& detail = {});

  // Runs the pass; a run-time error in it takes the error path. The end of
  // the program (platform::ProgramEnd) passes through.
  template <class Pass>
  void run(Pass&& pass) {
    if (const std::optional<std::string> error = TrapRunError(pass)) fail(*error);
  }

  const std::string& extension() const { return extension_; }

 private:
  std::string extension_;
  bool shows_counter_;
  int error_icon_;
  std::string impact_file_;
  std::string output_;  // the statistics file begun, empty before
  platform::ProgressSink& progress_;
  platform::Runtime rt_;
};

}  // namespace statistics
