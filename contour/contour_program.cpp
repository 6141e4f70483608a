#include "contour/contour_program.h"

#include <QCoreApplication>
#include <QThread>

#include "contour/frm_option.h"
#include "contour/frm_sweep.h"
#include "datafiles/torva_traj_file.h"
#include "drawing_programs/frm_about.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "platform/read_failure.h"
#include "platform/widgets/center_form.h"

namespace contour {

namespace {

// Leaves the event loops that run (main's and any modal one). Before main's
// loop has started there is none: main sees ended() instead.
void leave_event_loops(int exit_code) {
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exit_code);
}

constexpr const char* kAboutText =
    "CONTOUR\n\nOne variable of a statistics file of a TORVA sweep shown over the range/angle "
    "(or X/Y) plane: labelled points, colour classes, splines, range rings and automatic contours.";

}  // namespace

ContourProgram::ContourProgram(platform::UiService& ui_service, platform::FileTable& file_table,
                               platform::SettingsStore& settings_store, std::string program_directory)
    : ui(ui_service), files(file_table), settings(settings_store), program_directory_(std::move(program_directory)) {
  program_directory_ = platform::names::with_separator(program_directory_);
}

ContourProgram::~ContourProgram() {
  delete about_.data();
  delete option_.data();
  delete sweep_.data();
}

frmSweep& ContourProgram::Sweep() {
  if (!sweep_) {
    sweep_ = new frmSweep(*this);
    sweep_->Form_Load();
  }
  return *sweep_;
}

bool ContourProgram::SweepLoaded() const { return !sweep_.isNull(); }

void ContourProgram::ShowAbout() {
  if (!about_) about_ = new drawing_programs::frmAbout(drawing_programs::kContourAboutCaption, kAboutText);
  about_->show();  // shown first, so that its frame counts in its size
  platform::widgets::CenterForm(*about_);
  about_->exec();
}

void ContourProgram::ShowOptions() {
  if (!option_) option_ = new frmOption(*this);
  option_->exec();
}

void ContourProgram::UnloadForms() {
  if (unloading_) return;
  unloading_ = true;
  try {
    if (about_) about_->reject(), about_->deleteLater();
    UnloadGraphDialogs();
    UnloadGraph();
    if (option_) option_->reject(), option_->deleteLater();
    if (sweep_) {
      QPointer<frmSweep> main = sweep_;
      sweep_ = nullptr;
      main->hide();
      main->deleteLater();
    }
  } catch (const platform::RunError& e) {
    ui.message_box(platform::error_box_text("Error # ", e, "UnloadForms"), platform::mb::kCritical);
  }
  unloading_ = false;
  end_when_no_window_left();
}

void ContourProgram::end_when_no_window_left() {
  if (SweepLoaded() || ended_) return;
  ended_ = true;
  leave_event_loops(exit_code_);
}

datafiles::clsInputTorvaTrajFile& ContourProgram::InputTrajFile() {
  if (!input_traj_file_) input_traj_file_ = std::make_unique<datafiles::clsInputTorvaTrajFile>(rt());
  return *input_traj_file_;
}

void ContourProgram::run_handler(const std::function<void()>& handler) {
  std::optional<int> code;
  try {
    code = platform::run_guarded(handler);
  } catch (const platform::RunError& e) {
    // An error no procedure trapped: told, and the program goes on.
    code = platform::run_guarded([&] {
      ui.set_busy(false);
      // A file that could not be written or read: which one, and why.
      ui.message_box("Run-time error '" + std::to_string(e.number()) + "':\r\r" + e.description() +
                         platform::file_line(e),
                     platform::mb::kCritical);
    });
  } catch (const std::exception& e) {
    code = platform::run_guarded([&] {
      ui.set_busy(false);
      ui.message_box(std::string("Run-time error:\r\r") + e.what(), platform::mb::kCritical);
    });
  }
  if (code) end(*code);
}

bool ContourProgram::LeaveAfterAuto(std::function<void()> leave) {
  if (!state.AutoRunning) return false;
  state.AutoCancel = true;  // the walk stops before its next column
  state.AutoDone = false;
  if (!leave_after_auto_) leave_after_auto_ = std::move(leave);
  return true;
}

void ContourProgram::AutoStopped() {
  const std::function<void()> leave = std::move(leave_after_auto_);
  leave_after_auto_ = nullptr;
  if (leave) leave();
}

void ContourProgram::end(int code) {
  if (ended_) return;
  if (LeaveAfterAuto([this, code] { end(code); })) return;
  exit_code_ = code;
  files.close_all();
  input_traj_file_.reset();
  UnloadForms();
  if (!ended_) {
    ended_ = true;
    leave_event_loops(exit_code_);
  }
}

}  // namespace contour
