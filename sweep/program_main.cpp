// sweep's program: with SWEEP_UI_SCRIPT naming a UI script, the script
// answers the dialogs and boxes and acts on the windows
// (platform/widgets/program_ui.h); the exit status then tells whether the
// script matched what happened.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "drawing_programs/drawing_notice.h"
#include "outside/plotting_window.h"
#include "platform/file_table.h"
#include "platform/settings_store.h"
#include "platform/stop_signal_watch.h"
#include "platform/stop_signals.h"
#include "platform/widgets/program_ui.h"
#include "sweep/program_main.h"
#include "sweep/sweep_main.h"
#include "sweep/sweep_program.h"

namespace sweep {

int ProgramMain(int argc, char* argv[], const std::function<void(platform::FileTable&)>& hook) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // the program ends when its windows are unloaded

  platform::widgets::ProgramUi shell("SWEEP", std::cerr);
  if (!shell.Load()) return platform::widgets::ProgramUi::kUnreadableScript;

  platform::FileTable files;
  if (hook) hook(files);
  platform::SettingsStore settings;
  sweep::SweepProgram program(shell.ui(), files, settings, QCoreApplication::applicationDirPath().toStdString());
  program.version_major = SWEEP_VERSION_MAJOR;
  program.version_minor = SWEEP_VERSION_MINOR;
  // The plotting program opens its window for a person: with a display,
  // without a script or once the script is used up. Otherwise (no display, or
  // a script still playing) it records its calls and paints the drawing into
  // a picture file instead.
  std::vector<std::string> plotting_calls;
  program.plotting_program =
      outside::person_or_picture_plotting_program([&shell] { return shell.PersonHasIt(); }, plotting_calls);

  program.process_runner = shell.ChildRunner(std::move(program.process_runner));
  // The programs a run starts inherit the variable that tells them so; the
  // run itself names the drawing that stays.
  qputenv(drawing_programs::kStartedBySweepVariable, "1");
  program.notice = [](const std::string& text) { std::cerr << text << "\n"; };

  // SIGTERM, SIGINT and SIGHUP end a run as a failed run: a pass stops at its
  // next file operation, a child's wait as the child ends; a program that
  // waits in its event loop leaves it.
  const platform::StopSignalWatch stop_watch([] { QCoreApplication::exit(platform::stop_signals::exit_status()); });

  shell.Start([&program](int code) { program.end(code); });
  program.run_handler([&] { sweep::Main(program); });
  const int status = program.ended() ? program.exit_code() : app.exec();
  // The stop that came so far decides the end: the files and the status agree.
  sweep::AtProgramEnd(program.ending_run);
  for (const auto& call : plotting_calls) std::cerr << "plotting program: " << call << "\n";
  return platform::stop_signals::status_or(shell.Finish(status));
}

}  // namespace sweep
