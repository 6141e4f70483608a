// The UI service of a program driven by a script (see script.h): message
// boxes, input boxes and file dialogs are answered by the script's next line
// instead of a person. A box or dialog that the script does not expect is
// written to `err` with its full text and ends the program
// (platform::ProgramEnd with Script::kMismatchStatus).
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/windowless_ui_service.h"
#include "platform/widgets/script.h"

namespace platform::widgets {

class ScriptUiService : public WindowlessUiService {
 public:
  ScriptUiService(Script& script, std::string program_title, std::ostream& err);

  // Tells whether the window of a "wait" line is shown; such lines that stand
  // before a box's answer are passed when their window is up.
  void set_window_check(std::function<bool(const std::string& window)> shown) { window_shown_ = std::move(shown); }

  int message_box(const std::string& prompt, int style, const std::string& title) override;
  std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                       const std::string& default_text) override;
  // Help shows no window of its own under a script and needs no line.
  void show_help(const std::string& help_file, int command, const std::string& keyword) override;
  const std::string& last_help_file() const { return last_help_file_; }

 protected:
  std::optional<std::string> choose_open_file(const FileDialogRequest& request) override;
  std::optional<std::string> choose_save_file(const FileDialogRequest& request) override;

 private:
  // The next answer line, after the settings and the satisfied wait lines
  // (left at the cursor until the caller has checked it); anything else ends
  // the program as a mismatch describing `what`.
  const ScriptLine& next_answer(const std::string& what);
  std::optional<std::string> choose_file(const FileDialogRequest& request, bool open);
  [[noreturn]] void fail(const std::string& what);

  Script& script_;
  std::ostream& err_;
  std::function<bool(const std::string&)> window_shown_;
  std::string last_help_file_;
};

}  // namespace platform::widgets
