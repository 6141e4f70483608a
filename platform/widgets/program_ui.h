// What the entry of every program sets up around its windows: the UI service
// (the Qt one, or the scripted one when the program's script variable names a
// UI script) and the driver that plays the script's window lines; at the end,
// the exit status that tells whether the script matched what happened.
//
// Each program has its own variable (SWEEP_UI_SCRIPT, CONTOUR_UI_SCRIPT,
// ELLIPSE_UI_SCRIPT), so a program that sweep starts never plays sweep's script.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "platform/widgets/script.h"

namespace platform {
class ProcessRunner;
class UiService;
}

namespace platform::widgets {

class ScriptDriver;
class ScriptUiService;

class ProgramUi {
 public:
  // `program`: the program's name in capitals ("SWEEP"), the title of its
  // boxes and the first word of its script variable.
  ProgramUi(std::string program, std::ostream& err);
  ~ProgramUi();
  ProgramUi(const ProgramUi&) = delete;
  ProgramUi& operator=(const ProgramUi&) = delete;

  // "SWEEP" -> "SWEEP_UI_SCRIPT".
  static std::string ScriptVariable(const std::string& program);

  // Reads the script the variable names, if any, and makes the UI service.
  // False, with the reason written out, when the script cannot be read.
  // Without a script where no person can act (NoPersonCanAct), the program
  // plays an empty one: its first box or wait for its user ends it. Where a
  // person can act, the person has the windows, boxes and dialogs once the
  // script is used up.
  bool Load();
  UiService& ui();
  // Whether a person has the program now: a person can act here and the
  // script, if any, is used up (the person took over where it ended). Only
  // then may a window wait for someone to close it.
  bool PersonHasIt();

  // Starts playing the script's window lines; `end` ends the program with an exit code.
  void Start(std::function<void(int exit_code)> end);
  // `runner` made to rest the script's driver while a child program runs:
  // the program then waits for its child, not for its user.
  std::unique_ptr<ProcessRunner> ChildRunner(std::unique_ptr<ProcessRunner> runner);
  // The exit status: the program's own, or the script's verdict on it.
  int Finish(int status);

  // The status of a program whose script could not be read.
  static constexpr int kUnreadableScript = 2;

  // Whether the Qt platform is one on which no person can see or act (the
  // offscreen one): a script used up there while the program waits ends it.
  static bool NoPersonCanAct();

 private:
  std::string program_;
  std::ostream& err_;
  std::optional<Script> script_;
  bool script_given_ = false;
  std::unique_ptr<UiService> ui_;
  ScriptUiService* scripted_ui_ = nullptr;
  std::unique_ptr<ScriptDriver> driver_;
};

// The arguments after the program's name joined by blanks: a log path with
// blanks arrives whole.
std::string WholeCommandLine(int argc, char* argv[]);

}  // namespace platform::widgets
