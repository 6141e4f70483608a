// ContourProgram: what the contour program's windows and procedures share:
// the program-wide state, the UI service, the file table, the settings
// store, the windows (each loaded on its first reference), the reader of the
// statistics file and the way to the graph window and the plotting program.
//
// Every event handler runs through run_handler: "ends the program" inside it
// (platform::ProgramEnd) closes every window and leaves the event loop with
// the exit code; a run-time error that no procedure trapped shows its box and
// the program goes on (contour's handlers leave untrapped errors to the
// caller, which must not take the user's graph with it).
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "contour/contour_state.h"
#include "contour/working_files.h"
#include "outside/plotting_program.h"
#include "platform/runtime.h"

namespace platform {
class UiService;
class FileTable;
class SettingsStore;
class PrinterSetup;
}  // namespace platform

namespace datafiles {
class clsInputTorvaTrajFile;
}

namespace drawing_programs {
class frmAbout;
}

namespace contour {

class frmSweep;
class frmOption;
class GraphSurface;

// The registry key of contour's per-user settings.
inline constexpr const char* kContourKey = "Software\\Trelvane\\Contour";
// The help file, in the program's folder.
inline constexpr const char* kContourHelpFile = "contour.md";
// Fixed file number of the log file.
inline constexpr int kLogFileNumber = 1;

class ContourProgram {
 public:
  // `program_directory`: the folder of the executable (where the help file is).
  ContourProgram(platform::UiService& ui, platform::FileTable& files, platform::SettingsStore& settings,
                 std::string program_directory);
  ~ContourProgram();
  ContourProgram(const ContourProgram&) = delete;
  ContourProgram& operator=(const ContourProgram&) = delete;

  // Large (the ray and element tables), so kept on the heap.
  std::unique_ptr<ContourState> state_ptr = std::make_unique<ContourState>();
  ContourState& state = *state_ptr;
  platform::UiService& ui;
  platform::FileTable& files;
  platform::SettingsStore& settings;
  platform::Runtime rt() const { return {ui, files}; }
  // Trace.Dat and Text.tmp as the run makes them, for what a stop leaves.
  WorkingFiles working_files;

  const std::string& program_directory() const { return program_directory_; }  // ends in "/"
  std::string help_file() const { return program_directory_ + kContourHelpFile; }
  int version_major = 1;
  int version_minor = 0;
  // The whole command line after the program's name (a log path), unchanged.
  std::string command_line;

  // --- windows -------------------------------------------------------------
  frmSweep& Sweep();
  bool SweepLoaded() const;
  // The about box, centred and shown modally (its designed caption).
  void ShowAbout();
  // The options window, shown modally.
  void ShowOptions();
  // Closing the main window by its frame: unloads every window.
  void UnloadForms();

  // The graph window. Set by whoever links it (main, tests); without one,
  // Continue says that the graph window is missing.
  std::function<GraphSurface&()> Graph;
  // Unloads the graph window when it is loaded.
  std::function<void()> UnloadGraph = [] {};
  // Unloads the graph's own small windows (colour key, picker).
  std::function<void()> UnloadGraphDialogs = [] {};

  // The plotting program of the drawing-file hand-over.
  outside::PlottingProgramFactory plotting_program;
  // Where the program says what it did outside its windows (a drawing
  // written); main prints it on the standard error.
  std::function<void(const std::string&)> notice = [](const std::string&) {};
  // The current printer (Print Screen, printer set-up).
  platform::PrinterSetup* printer = nullptr;

  // The program-wide reader of the statistics file, made on first use.
  datafiles::clsInputTorvaTrajFile& InputTrajFile();

  // --- handlers and the end of the program -----------------------------------
  void run_handler(const std::function<void()>& handler);
  // Closes all files and every window and leaves the event loop with
  // `exit_code`; while the automatic contouring runs, once it has stopped.
  void end(int exit_code);

  // Leaving (Exit, closing the main window, the end of the program) while the
  // automatic contouring walks the grid would pull the windows from under
  // it: it lets their events through once per column. So the walk is asked
  // to stop, and `leave` runs once it has (AutoStopped). True when the leave
  // was put off so; the caller then does nothing more. The first leave asked
  // for is the one kept.
  bool LeaveAfterAuto(std::function<void()> leave);
  // Called by the walk's handler as its last step: runs the leave put off.
  void AutoStopped();
  bool ended() const { return ended_; }
  int exit_code() const { return exit_code_; }

 private:
  void end_when_no_window_left();

  std::string program_directory_;
  std::unique_ptr<datafiles::clsInputTorvaTrajFile> input_traj_file_;
  QPointer<frmSweep> sweep_;
  QPointer<drawing_programs::frmAbout> about_;
  QPointer<frmOption> option_;
  std::function<void()> leave_after_auto_;
  bool unloading_ = false;
  bool ended_ = false;
  int exit_code_ = 0;
};

}  // namespace contour
