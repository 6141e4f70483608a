// The UI service of a program driven by a script (see script.h): message
// boxes, input boxes and file dialogs are answered by the script's next line
// instead of a person. A box or dialog that the script does not expect (a
// notice is none) is written to `err` with its full text and ends the program
// (platform::ProgramEnd with Script::kMismatchStatus). Where a person can act,
// the person's service takes every box, dialog and help once the script's
// lines are used up.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/windowless_ui_service.h"
#include "platform/widgets/script.h"

namespace platform::widgets {

class ScriptUiService : public WindowlessUiService {
 public:
  ScriptUiService(Script& script, std::string program_title, std::ostream& err);
  ~ScriptUiService() override;

  // The service of the person who takes over when the script is used up (a
  // display's); without one a used-up script is a mismatch. The busy pointer
  // and the beep reach the person from the start.
  void set_person(std::unique_ptr<UiService> person) { person_ = std::move(person); }

  // Tells whether the window of a "wait" line is shown; such lines that stand
  // before a box's answer are passed when their window is up.
  void set_window_check(std::function<bool(const std::string& window)> shown) { window_shown_ = std::move(shown); }

  int message_box(const std::string& prompt, int style, const std::string& title) override;
  // Needs no line: the next box line answers it, as it would a box, when the
  // notice holds that line's text; otherwise the notice passes as after OK.
  // Until a person has taken over, its text goes to `err` as
  // "<program title>: <text>".
  void notice_box(const std::string& prompt, const std::string& title) override;
  std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                       const std::string& default_text) override;
  void beep() override;
  void set_busy(bool busy) override;
  // Help needs no line: under the script it shows no window of its own; once
  // a person has taken over, it is shown to the person.
  void show_help(const std::string& help_file, int command, const std::string& keyword) override;
  const std::string& last_help_file() const { return last_help_file_; }

 protected:
  std::optional<std::string> choose_open_file(const FileDialogRequest& request) override;
  std::optional<std::string> choose_save_file(const FileDialogRequest& request) override;

 private:
  // The next answer line, after the settings and the satisfied wait lines
  // (left at the cursor until the caller has checked it); nullptr when the
  // script is used up and a person takes over; anything else ends the program
  // as a mismatch describing `what`.
  const ScriptLine* next_answer(const std::string& what);
  // The line that answers the next box or dialog: settings taken and waits
  // for a window already shown passed, as for any box; nullptr at the end.
  const ScriptLine* upcoming();
  // Whether the line that next_answer would give is a box line whose text
  // `prompt` holds; no answer is used up.
  bool box_line_matches(const std::string& prompt);
  // The person's service once the script is used up, else nullptr.
  UiService* person_now();
  std::optional<std::string> choose_file(const FileDialogRequest& request, bool open);
  [[noreturn]] void fail(const std::string& what);

  Script& script_;
  std::ostream& err_;
  std::function<bool(const std::string&)> window_shown_;
  std::unique_ptr<UiService> person_;
  std::string last_help_file_;
};

}  // namespace platform::widgets
