// A UI script: the lines that drive a program without a hand on the mouse.
// It answers the program's dialogs and boxes in the order they come, and acts
// on the controls of the shown windows by their names. The language is
// line-based; "#" starts a comment line, blank lines are skipped:
//
//   open <path>            answer the next open-file dialog with <path>
//   save <path>            answer the next save-file dialog with <path>
//   cancel                 cancel the next file dialog
//   box <answer> [<text>]  answer the next message box with OK, Cancel, Yes,
//                          No, Abort, Retry or Ignore; with <text>, the box's
//                          message must contain it ("\n" stands for a line break);
//                          a notice (UiService::notice_box) needs no line, but
//                          takes a box line whose text it holds
//   expect-box <text>      the same as "box OK <text>"
//   input <text>           answer the next input box with <text> (may be empty)
//   input-cancel           cancel the next input box
//   wait <window>          wait until the window is shown
//   click <control>        click a button, check box, option button or menu item
//   click-at <window> <x> <y>  click the window's drawing area at the point
//                          (x, y) of its data coordinates
//   double-click-at <window> <x> <y>  double-click it there
//   check <control>        click a check box that is clear (nothing when ticked)
//   uncheck <control>      click a check box that is ticked (nothing when clear)
//   option <control>       click an option button
//   select <list> <item>   click the item with that text in a list or combo box
//   type <control> <text>  give a text box the focus, type <text> over its
//                          contents and leave it
//   expect <control> <text>  the control's text must be <text> (a window: its
//                          caption; a check box or option button: 1 or 0; a
//                          list: its selected item)
//   timeout <seconds>      how long a window line waits for its control (20)
//   exit                   close the shown windows by their frames (nothing
//                          when the program has ended by itself)
//
// A <control> is an object name, or "window.control" to name the window.
// Paths of open and save are taken in the folder the dialog shows.
#pragma once

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::widgets {

enum class ScriptCommand {
  Open, Save, Cancel, Box, Input, InputCancel,                       // answers
  Wait, Click, Check, Uncheck, Option, Select, Type, Expect, Exit,  // window lines
  ClickAt, DoubleClickAt,
  Timeout,
};

struct ScriptLine {
  int number = 0;  // line number in the file, from 1
  ScriptCommand command = ScriptCommand::Exit;
  std::string target;  // window or control name
  std::string text;    // path, answer text, item text or expected text
  int answer = 0;      // message-box answer (platform::mb::k...)
  double seconds = 0;  // timeout
  double x = 0, y = 0;  // click-at, double-click-at: the point in the drawing's data coordinates
  std::string source;  // the line as written

  bool answers_ui() const { return command <= ScriptCommand::InputCancel; }
};

// A line that cannot be understood; the message names the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The parsed lines and the position of the next one to be used.
class Script {
 public:
  // Throws ScriptError naming the first bad line.
  static Script parse(const std::string& content);
  // Throws ScriptError when the file cannot be read or a line is bad.
  static Script load(const std::string& path);
  // The empty script of a program whose script variable named none, played
  // where no one can act: its mismatches say that none was given.
  static Script absent(const std::string& variable);

  const std::vector<ScriptLine>& lines() const { return lines_; }
  // The next line to be used, or nullptr at the end.
  const ScriptLine* next() const { return next_ < lines_.size() ? &lines_[next_] : nullptr; }
  std::size_t position() const { return next_; }
  void advance() { ++next_; }
  bool used_up() const { return next_ >= lines_.size(); }

  // Takes the timeout lines at the cursor, each setting the wait limit.
  void take_settings();
  double timeout_seconds() const { return timeout_seconds_; }

  // A mismatch between the script and what the program did: written to `err`
  // with the next line of the script; the run then counts as failed.
  void report_mismatch(std::ostream& err, const std::string& what);
  bool failed() const { return failed_; }

  // Lines left when the program ends are a mismatch too, apart from "exit"
  // lines, which have nothing left to close. Returns the exit status the
  // program should end with: `exit_code`, or kMismatchStatus when the script
  // failed.
  int finish(std::ostream& err, int exit_code);

  // The exit status of a program whose script did not match.
  static constexpr int kMismatchStatus = 3;

 private:
  std::vector<ScriptLine> lines_;
  std::size_t next_ = 0;
  double timeout_seconds_ = 20;
  bool failed_ = false;
  std::string absent_variable_;  // set by absent()
};

// The answer word of a box line ("OK", "yes" ...) as an mb::k answer; 0 when unknown.
int box_answer_from_word(const std::string& word);
std::string box_answer_word(int answer);

// `prompt` with CR LF, CR and LF all made "\n": how a box line's text is matched.
std::string normalized_breaks(const std::string& prompt);

}  // namespace platform::widgets
