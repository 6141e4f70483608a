// contour: the program's entry. The whole command line after the program's
// name is the path of a log file. With CONTOUR_UI_SCRIPT naming a UI script,
// the script answers the dialogs and boxes and acts on the windows
// (platform/widgets/program_ui.h).
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "contour/contour_program.h"
#include "contour/contour_run.h"
#include "contour/graph_link.h"
#include "drawing_programs/drawing_notice.h"
#include "outside/plotting_program.h"
#include "outside/plotting_window.h"
#include "platform/file_table.h"
#include "platform/qt_printer_setup.h"
#include "platform/settings_store.h"
#include "platform/stop_signal_watch.h"
#include "platform/stop_signals.h"
#include "platform/widgets/program_ui.h"

int main(int argc, char* argv[]) {
  const std::string command_line = platform::widgets::WholeCommandLine(argc, argv);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // the program ends when its windows are unloaded

  platform::widgets::ProgramUi shell("CONTOUR", std::cerr);
  if (!shell.Load()) return platform::widgets::ProgramUi::kUnreadableScript;

  platform::FileTable files;
  platform::SettingsStore settings;
  contour::ContourProgram program(shell.ui(), files, settings, QCoreApplication::applicationDirPath().toStdString());
  program.version_major = CONTOUR_VERSION_MAJOR;
  program.version_minor = CONTOUR_VERSION_MINOR;
  program.command_line = command_line;
  platform::QtPrinterSetup printer(&shell.ui());
  program.printer = &printer;
  // The plotting program opens its window for a person: with a display,
  // without a script or once the script is used up. Otherwise (no display, or
  // a script still playing) it records its calls and paints the drawing into
  // a picture file instead.
  std::vector<std::string> plotting_log;
  program.plotting_program =
      outside::person_or_picture_plotting_program([&shell] { return shell.PersonHasIt(); }, plotting_log);
  contour::LinkGraphWindow(program);
  // Started by sweep, the drawing is sweep's to name (drawing_notice.h).
  if (!drawing_programs::StartedBySweep()) {
    program.notice = [](const std::string& text) { std::cerr << text << "\n"; };
  }

  // SIGTERM, SIGINT and SIGHUP end a run as a failed run: a pass stops at its
  // next file operation; a program that waits in its event loop leaves it.
  const platform::StopSignalWatch stop_watch([] { QCoreApplication::exit(platform::stop_signals::exit_status()); });

  program.working_files.AtStart();
  shell.Start([&program](int code) { program.end(code); });
  program.run_handler([&] { contour::Main(program); });
  const int status = program.ended() ? program.exit_code() : app.exec();
  // Every file closed, a stopped run's working files go (working_files.h).
  files.close_all();
  // The stop that came so far decides the end: the files and the status agree.
  const std::string still_kept = program.working_files.AtEnd(platform::stop_signals::settle() != 0);
  if (!still_kept.empty()) std::cerr << "CONTOUR: " << still_kept << "\n";
  for (const auto& call : plotting_log) std::cerr << "plotting program: " << call << "\n";
  return platform::stop_signals::status_or(shell.Finish(status));
}
