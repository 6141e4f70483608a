// ellipse: the program's entry. The whole command line names the log file
// (sweep passes the path of its ELLIPSE.LOG). With ELLIPSE_UI_SCRIPT naming a
// UI script, the script answers the dialogs and boxes and acts on the window
// (platform/widgets/program_ui.h).
#include <QApplication>
#include <iostream>
#include <string>

#include "drawing_programs/drawing_notice.h"
#include "ellipse/ellipse_program.h"
#include "platform/file_table.h"
#include "platform/settings_store.h"
#include "platform/stop_signal_watch.h"
#include "platform/stop_signals.h"
#include "platform/widgets/program_ui.h"

int main(int argc, char* argv[]) {
  const std::string command_line = platform::widgets::WholeCommandLine(argc, argv);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // the program ends when its window is unloaded

  platform::widgets::ProgramUi shell("ELLIPSE", std::cerr);
  if (!shell.Load()) return platform::widgets::ProgramUi::kUnreadableScript;

  platform::FileTable files;
  platform::SettingsStore settings;
  ellipse::EllipseProgram program(shell.ui(), files, settings, QCoreApplication::applicationDirPath().toStdString(),
                                  nullptr);
  program.ctx.version_major = ELLIPSE_VERSION_MAJOR;
  program.ctx.version_minor = ELLIPSE_VERSION_MINOR;
  // Started by sweep, the drawing is sweep's to name (drawing_notice.h).
  if (!drawing_programs::StartedBySweep()) {
    program.ctx.notice = [](const std::string& text) { std::cerr << text << "\n"; };
  }

  // SIGTERM, SIGINT and SIGHUP end a run as a failed run: a pass stops at its
  // next file operation; a program that waits in its event loop leaves it.
  const platform::StopSignalWatch stop_watch([] { QCoreApplication::exit(platform::stop_signals::exit_status()); });

  shell.Start([&program](int code) { program.end(code); });
  program.run_handler([&] { ellipse::Main(program, command_line); });
  const int status = program.ended() ? program.exit_code() : app.exec();
  return platform::stop_signals::status_or(shell.Finish(status));
}
