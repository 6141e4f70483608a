// SweepProgram: what the sweep program's windows and procedures share: the
// program-wide state, the UI service, the file table, the settings store, and
// the windows themselves, each loaded on its first reference (as a window is
// loaded when code first touches it) and unloaded by UnloadForms.
//
// Every event handler runs through run_handler: "ends the program" inside it
// (platform::ProgramEnd) closes every window and leaves the event loop with
// the exit code; a run-time error that no procedure trapped shows its box and
// ends the program with status 1.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outside/plotting_program.h"
#include "platform/folder_lock.h"
#include "platform/process_runner.h"
#include "platform/runtime.h"
#include "sweep/run_files.h"
#include "sweep/sweep_state.h"
#include "sweep/window2_handoff.h"

namespace platform {
class UiService;
class FileTable;
class SettingsStore;
}  // namespace platform

namespace statistics {
class frmVESKMain;
}

namespace datafiles {
class clsInputTorvaTrajFile;
}

namespace sweep {

class frmSweep1;
class frmSweep2B;
class frmImpactOpen;
class frmAbout;

// The registry key of sweep's per-user settings.
inline constexpr const char* kRegistryKey = "Software\\Trelvane\\Sweep";
// The help file, in the program's folder.
inline constexpr const char* kHelpFileName = "sweep.md";

class SweepProgram {
 public:
  // `program_directory`: the folder of the executable (where the help file is).
  SweepProgram(platform::UiService& ui, platform::FileTable& files, platform::SettingsStore& settings,
               std::string program_directory);
  ~SweepProgram();
  SweepProgram(const SweepProgram&) = delete;
  SweepProgram& operator=(const SweepProgram&) = delete;

  SweepState state;
  platform::UiService& ui;
  platform::FileTable& files;
  platform::SettingsStore& settings;
  platform::Runtime rt() const { return {ui, files}; }

  // The program's folder as given, ending in "/".
  const std::string& program_directory() const { return program_directory_; }
  std::string help_file() const { return program_directory_ + kHelpFileName; }
  int version_major = 1;
  int version_minor = 0;

  // --- windows: loaded on first reference --------------------------------
  frmSweep1& Sweep1();
  frmSweep2B& Sweep2B();  // window 2, loaded (not shown) on first reference
  statistics::frmVESKMain& VESKMain();
  frmImpactOpen& ImpactOpen();
  frmAbout& About();
  bool Sweep1Loaded() const;
  bool Sweep2BLoaded() const;
  bool VESKMainLoaded() const;
  bool ImpactOpenLoaded() const;
  bool AboutLoaded() const;

  // Unloads one window: its own unload handler runs (which may unload the
  // others through UnloadForms); a window already being unloaded is passed over.
  void UnloadSweep1();
  void UnloadSweep2B();
  void UnloadVESKMain();
  void UnloadImpactOpen();
  void UnloadAbout();

  // Closes every window: the about box, frmImpactOpen, the settings window,
  // window 1 and window 2, in that order. With no window left the program ends.
  void UnloadForms();

  // The program-wide reader of the input file, made on first use.
  datafiles::clsInputTorvaTrajFile& InputTrajFile();
  // Releases the reader and the writer (closing their files).
  void ReleaseTrajFiles();

  // The clean-up of the run that ended the program before any stop came,
  // for a stop that still comes as the program leaves (AtProgramEnd).
  std::optional<RunCleanUp> ending_run;

  // --- handing over to later windows -------------------------------------
  // Window 2 for a Monte-Carlo file, shown modally over the hidden window 1.
  std::function<void(const Window2Handoff&)> show_window2;
  // Clears window 2's data-file boxes of a tag ("Imp", "TT", "RM", "EE", "BC").
  std::function<void(const std::string& tag)> clear_window2_data_boxes;
  // Window 1's display options from SweepF1.Log (deterministic file).
  std::function<void()> restore_window1_settings;
  // The deterministic run of window 1's second Continue.
  std::function<void()> deterministic_run;
  // Window 1's display options into SweepF1.Log (first step of that run).
  std::function<void()> save_window1_settings;

  // --- the outside programs a run starts -----------------------------------
  // Starts TABLOR, DUVO, contour and ellipse and waits for them (real
  // processes unless a test puts a recording runner here).
  std::unique_ptr<platform::ProcessRunner> process_runner = std::make_unique<platform::SystemProcessRunner>();
  // Makes the plotting program for one hand-over; main sets our window,
  // tests a recording one. Without one the hand-over fails (RunError 429).
  outside::PlottingProgramFactory plotting_program;
  // Where a run names the drawing it leaves (kept_drawing.h); main writes it
  // to the standard error.
  std::function<void(const std::string&)> notice = [](const std::string&) {};

  // --- one run per working folder -------------------------------------------
  // The first step of a run: the lock of the working folder, held until the
  // program ends or ReleaseWorkingFolder. When another run holds the folder,
  // or the system gives no lock on it: its box, and the end of the program
  // with status 1, before anything is deleted or written.
  void HoldWorkingFolder();
  // A run that goes back to its window gives the folder back: a program
  // waiting for its user keeps no other run out.
  void ReleaseWorkingFolder();

  // --- handlers and the end of the program ---------------------------------
  void run_handler(const std::function<void()>& handler);
  // Closes all files and every window and leaves the event loop with `exit_code`.
  void end(int exit_code);
  bool ended() const { return ended_; }
  int exit_code() const { return exit_code_; }

 private:
  void install_stand_ins();
  void end_when_no_window_left();

  std::string program_directory_;
  QPointer<frmSweep1> sweep1_;
  QPointer<frmSweep2B> sweep2b_;
  QPointer<frmImpactOpen> impact_open_;
  QPointer<frmAbout> about_;
  std::unique_ptr<statistics::frmVESKMain> vesk_;
  // Unloaded settings windows are kept until the program ends: one may still
  // be running the handler that unloaded it.
  std::vector<std::unique_ptr<statistics::frmVESKMain>> unloaded_vesk_;
  bool unloading_sweep2b_ = false;
  bool unloading_sweep1_ = false, unloading_vesk_ = false, unloading_impact_open_ = false,
       unloading_about_ = false;
  bool ended_ = false;
  int exit_code_ = 0;
  std::unique_ptr<platform::FolderLock> working_folder_lock_;
};

}  // namespace sweep
