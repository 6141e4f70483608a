#include "statistics/writer_frame.h"

#include <utility>

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/program_end.h"
#include "platform/ui_service.h"
#include "platform/write_failure.h"

namespace statistics {

WriterFrame::WriterFrame(std::string extension, bool shows_counter, int error_icon, std::string impact_file,
                         platform::ProgressSink& progress, platform::Runtime rt)
    : extension_(std::move(extension)),
      shows_counter_(shows_counter),
      error_icon_(error_icon),
      impact_file_(std::move(impact_file)),
      progress_(progress),
      rt_(rt) {}

void WriterFrame::begin() {
  rt_.ui.set_busy(true);
  progress_.SetPleaseWait("   Please Wait - Generating SWEEP." + extension_ + " Output File   ", true);
}

void WriterFrame::count(std::int64_t aim_point) {
  if (shows_counter_) progress_.SetCount(kCounterCaption + std::to_string(aim_point), true);
}

void WriterFrame::end() {
  rt_.ui.set_busy(false);
  progress_.SetPleaseWait(" ", false);
  if (shows_counter_) progress_.SetCount("", false);
}

void WriterFrame::fail(const TrappedError& error) {
  rt_.ui.set_busy(false);
  progress_.SetPleaseWait(" ", false);
  rt_.files.close_all();
  if (error.unwritten) {
    platform::show_write_failure(rt_.ui, *error.unwritten);
  } else if (!error.reported) {
    rt_.ui.beep();
    // The path says which file; the second line says what went wrong with
    // it. What the pass makes says itself what and where.
    std::string text = impact_file_;
    if (!error.title.empty()) {
      text = error.description;
    } else if (!error.description.empty()) {
      text += "\r" + error.description;
    }
    rt_.ui.message_box(text, platform::mb::kOkOnly | error_icon_,
                       error.title.empty() ? "Error Reading Input File" : error.title);
  }
  // A failed pass is a failed run for whoever started sweep.
  platform::end_program(rt_.files, 1);
}

}  // namespace statistics
