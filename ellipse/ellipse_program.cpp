#include "ellipse/ellipse_program.h"

#include <QCoreApplication>
#include <QThread>

#include "ellipse/frm_elip.h"
#include "ellipse/run_flow.h"
#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"

namespace ellipse {

namespace {

// Leaves the running event loops; before main's loop has started main sees
// ended() instead.
void leave_event_loops(int exit_code) {
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exit_code);
}

}  // namespace

EllipseProgram::EllipseProgram(platform::UiService& ui, platform::FileTable& files,
                               platform::SettingsStore& settings, std::string program_directory,
                               std::unique_ptr<WindowPrinter> printer)
    : ctx(ui, files, settings, std::move(program_directory)), printer_(std::move(printer)) {
  if (!printer_) printer_ = std::make_unique<QtWindowPrinter>(ctx.ui);
}

EllipseProgram::~EllipseProgram() { delete elip_.data(); }

frmElip& EllipseProgram::Elip() {
  if (!elip_) {
    elip_ = new frmElip(*this);
    elip_->Form_Load();
  }
  return *elip_;
}

void EllipseProgram::UnloadElip() {
  if (!elip_ || unloading_) return;
  unloading_ = true;
  QPointer<frmElip> window = elip_;
  window->Form_Unload();
  if (window) {
    window->hide();
    window->deleteLater();
  }
  elip_ = nullptr;
  unloading_ = false;
  if (!ended_) {
    ended_ = true;
    leave_event_loops(exit_code_);
  }
}

void EllipseProgram::run_handler(const std::function<void()>& handler) {
  std::optional<int> code;
  try {
    code = platform::run_guarded(handler);
  } catch (const platform::RunError& e) {
    code = platform::run_guarded([&] {
      ctx.ui.message_box("Run-time error '" + std::to_string(e.number()) + "':\r\r" + e.description(),
                         platform::mb::kCritical);
    }).value_or(1);
    if (*code == 0) code = 1;
  } catch (const std::exception& e) {
    code = platform::run_guarded([&] {
      ctx.ui.message_box(std::string("Run-time error:\r\r") + e.what(), platform::mb::kCritical);
    }).value_or(1);
    if (*code == 0) code = 1;
  }
  if (code) end(*code);
}

void EllipseProgram::end(int code) {
  if (ended_) return;
  exit_code_ = code;
  ctx.files.close_all();
  UnloadElip();
  if (!ended_) {
    ended_ = true;
    leave_event_loops(exit_code_);
  }
}

void Main(EllipseProgram& program, const std::string& command_line) {
  EllipseContext& ctx = program.ctx;
  ctx.state.VersionCaption = MakeVersionCaption(ctx.version_major, ctx.version_minor);
  frmElip& window = program.Elip();
  window.show();
  window.setWindowTitle(QString::fromStdString(ctx.state.VersionCaption));
  StartUp(ctx, command_line);
  window.Refresh();
}

}  // namespace ellipse
