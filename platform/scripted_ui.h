// A UiService that answers from a queue given by the test (or by a script
// file) and records every box and dialog with its exact text, title and style.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/windowless_ui_service.h"

namespace platform {

struct UiEvent {
  enum class Kind { MessageBox, InputBox, OpenDialog, SaveDialog, Beep, Help };
  Kind kind;
  std::string text;   // prompt of a box; the chosen path of a dialog (empty: cancelled); the help file
  std::string title;  // as passed (empty when none was given)
  int style = 0;      // message-box style; a dialog's flags; the help command
  std::string default_text;  // input box default; the help keyword
  FileDialogRequest dialog;  // dialogs only
};

// Thrown when something happens that the script did not expect. Not derived
// from std::exception, so that no procedure's own trap swallows it.
struct UnexpectedUi {
  std::string what;
};

class ScriptedUi : public WindowlessUiService {
 public:
  explicit ScriptedUi(std::string program_title = "SWEEP");

  // Answers, used in order per kind. A message box with only an OK button
  // needs no answer unless strict_ok_boxes() is set; every other box and
  // dialog needs one, else it is unexpected (recorded, then UnexpectedUi).
  ScriptedUi& answer_box(int answer);
  ScriptedUi& answer_input(std::optional<std::string> text);
  ScriptedUi& answer_open(std::optional<std::string> path);
  ScriptedUi& answer_save(std::optional<std::string> path);
  void set_strict_ok_boxes(bool strict) { strict_ok_boxes_ = strict; }

  const std::vector<UiEvent>& events() const { return events_; }
  // Only the message boxes, in order.
  std::vector<UiEvent> boxes() const;
  const std::vector<std::string>& unexpected() const { return unexpected_; }
  // True when every scripted answer was used.
  bool script_used_up() const;
  void clear();

  int message_box(const std::string& prompt, int style, const std::string& title) override;
  std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                       const std::string& default_text) override;
  void beep() override;
  void show_help(const std::string& help_file, int command, const std::string& keyword) override;

 protected:
  std::optional<std::string> choose_open_file(const FileDialogRequest& request) override;
  std::optional<std::string> choose_save_file(const FileDialogRequest& request) override;

 private:
  [[noreturn]] void fail(const std::string& what);
  std::deque<int> box_answers_;
  std::deque<std::optional<std::string>> input_answers_;
  std::deque<std::optional<std::string>> open_answers_;
  std::deque<std::optional<std::string>> save_answers_;
  std::vector<UiEvent> events_;
  std::vector<std::string> unexpected_;
  bool strict_ok_boxes_ = false;
};

}  // namespace platform
