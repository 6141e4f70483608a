// Runs one of the suite's programs as a child process, headless and driven by
// UI scripts, and gives back its exit status and standard error.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_qt {

struct ProgramRun {
  std::string exe;
  std::vector<std::string> arguments;
  std::string working_directory;
  std::string settings_directory;              // SWEEP_SETTINGS_DIR
  std::map<std::string, std::string> scripts;  // script variable (SWEEP_UI_SCRIPT ...) -> script file
  int timeout_ms = 120000;                     // a program that hangs is killed
  // When set: the program is sent `signal` once the file `signal_at` exists
  // (a file the program writes where the test wants the signal to come),
  // and holds `signal_at_holds` where that is given (a file the program
  // writes more than once: what the wanted writing puts in).
  int signal = 0;
  std::string signal_at = {};
  std::string signal_at_holds = {};
  std::map<std::string, std::string> environment = {};  // further variables (SWEEP_END_MARKER ...)
  // When set and the tests run as root: the program runs as user 65534
  // ("nobody"), for what a mode keeps out (no mode keeps root out); status
  // 90 when the user cannot be changed.
  bool as_another_user = false;
};

struct ProgramOutcome {
  int status = -1;  // the exit code; -1 when the program crashed or was killed
  std::string err;  // its standard error, with a last line saying so when it was killed
};

ProgramOutcome run_program(const ProgramRun& run);

// Links (across file systems: copies) the programs and help files found beside
// `exe` into `folder` and gives the path of `exe` there: a test's runs start
// sweep and the programs it starts from a program folder of the test's own.
std::string program_in_own_folder(const std::string& exe, const std::string& folder);

}  // namespace testing_qt
