// The programs a sweep run starts (TABLOR, DUVO, contour, ellipse): finding
// each one's executable, starting a command line and waiting for it, and the
// end marker by which ellipse tells sweep to stop.
//
// Each program's location is kept in the settings value "<Name> Location"
// under sweep's key; by default it is the executable of that name in sweep's
// own folder. On this platform executables carry no ".exe" suffix, so the
// default path and the dialog's filter use kExecutableSuffix.
#pragma once

#include <string>

#include "platform/runtime.h"

namespace platform {
class ProcessRunner;
class SettingsStore;
}  // namespace platform

namespace sweep {

class ChildOutput;

// ".exe" where executables carry it, else empty.
#ifdef _WIN32
inline constexpr const char* kExecutableSuffix = ".exe";
inline constexpr const char* kExecutableFilter = "Executable Files (*.EXE)|*.EXE";
#else
inline constexpr const char* kExecutableSuffix = "";
inline constexpr const char* kExecutableFilter = "Executable Files (*)|*";
#endif

// What locating a program needs besides its names.
struct LocateContext {
  platform::Runtime rt;               // the question box and the "Locate program" dialog
  platform::SettingsStore& settings;  // where the locations are kept
  std::string ProgramFolder;          // sweep's own folder, without a trailing separator
  std::string WorkingDirectory;       // the dialog's first folder
};

class SweepProgram;
// The context of `program`: its UI service, settings, folder and working directory.
LocateContext LocateContextOf(SweepProgram& program);

// The default path of a program: the program folder, a separator, the
// executable name and kExecutableSuffix.
std::string DefaultProgramPath(const std::string& program_folder, const std::string& exe_name);

// The command line of a program: its path, one blank and `arguments`
// (unquoted). The path is the stored "<name> Location", else the default;
// when no file is there the user is asked "Can not locate program <name>.
// Would you like to find this program yourself?" (Yes/No, question icon):
// Yes opens the "Locate program" dialog in the working directory with the
// file name "<exe_name>*<suffix>", No keeps the missing path. The path is
// stored back in every case that gets this far. A cancelled dialog or any
// other failure returns an empty text and stores nothing; no message.
std::string LocateProgram(const LocateContext& context, const std::string& name, const std::string& exe_name,
                          const std::string& arguments);

// Starts the command line in the current directory (the working directory)
// and returns when the child has ended. A start that fails (an empty line,
// a missing executable) reports nothing: the caller's next step finds the
// output missing. A child that a signal ended, or that ended with a status
// other than 0, has failed: a platform::RunError saying how it ended goes to
// the stage's problem message, so that the run goes on with nothing the
// child left. No file is touched: contour and ellipse write through the
// file layer, so a file under its own name is whole -- the one an earlier
// run left, or one the child closed before it failed (a drawing saved, then
// SIGTERM) -- and what it was still writing stays under its temporary name.
void ExecCmd(platform::ProcessRunner& runner, const std::string& command_line);

// ExecCmd for TABLOR and DUVO. Their run ends when their process ends, with
// its status: no end marker counts for them (the tools make none, so one
// that comes while they run is another program's, and stays). They write as
// they please, not through the file layer: one that fails, or that a stop
// signal ends, may leave its `output` (noted before the start) cut where it
// stopped. What it wrote there goes before the failure (or the program's
// end) passes on; a file an earlier run left that it did not touch stays.
void ExecTool(platform::ProcessRunner& runner, const std::string& command_line, const ChildOutput& output);

// After an ellipse run: when the child left the end marker `marker` (its
// path in the run's own folder, noted before the start), deletes it and
// ends the program (platform::ProgramEnd, exit code 0) without a message.
// Otherwise returns. A marker that was there before the start and is as it
// was then is not the child's.
void EndIfEndMarker(platform::FileTable& files, const ChildOutput& marker);

}  // namespace sweep
