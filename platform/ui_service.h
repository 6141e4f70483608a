// One interface for everything that asks or tells the user: message boxes,
// input boxes, open and save file dialogs, the beep, the busy pointer and
// help. QtUiService shows real widgets; ScriptedUi answers from a script for
// tests and for driving a program headless.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// Message-box style numbers: one button set + one icon + one default button.
namespace mb {
constexpr int kOkOnly = 0;
constexpr int kOkCancel = 1;
constexpr int kAbortRetryIgnore = 2;
constexpr int kYesNoCancel = 3;
constexpr int kYesNo = 4;
constexpr int kRetryCancel = 5;
constexpr int kCritical = 16;
constexpr int kQuestion = 32;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kDefaultButton1 = 0;
constexpr int kDefaultButton2 = 256;
constexpr int kDefaultButton3 = 512;
// Answers.
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kAbort = 3;
constexpr int kRetry = 4;
constexpr int kIgnore = 5;
constexpr int kYes = 6;
constexpr int kNo = 7;

// The answers of the box's buttons, in the order they are shown: {kOk},
// {kYes, kNo, kCancel} ... An unknown button set counts as OK only.
std::vector<int> button_answers(int style);
// The 0-based index of the default button; the first button when the style
// names a default beyond the last button.
int default_button_index(int style);
}  // namespace mb

// Flags of the file dialogs, as the callers pass them (4100 = 4 + 4096:
// no read-only box, the file must exist; 6 = 2 + 4: overwrite prompt, no
// read-only box).
namespace fd {
constexpr int kOverwritePrompt = 2;
constexpr int kHideReadOnly = 4;
constexpr int kPathMustExist = 2048;
constexpr int kFileMustExist = 4096;
}  // namespace fd

// Help commands, as the callers pass them to show_help.
namespace help {
constexpr int kContents = 3;
constexpr int kPartialKey = 261;  // keyword search
}  // namespace help

struct FileDialogRequest {
  std::string title;         // empty: "Open" or "Save As"
  std::string filter;        // "Name (*.x)|*.x|All (*.*)|*.*"
  int filter_index = 1;      // 1-based
  std::string file_name;     // default file name
  std::string default_ext;   // without the point
  std::string initial_dir;   // empty: the current directory
  int flags = 0;
  bool change_directory = false;  // the chosen folder becomes the current directory
};

// The folder a file dialog shows first: initial_dir (found without regard to
// letter case, a relative one taken in the current directory), else the
// current directory.
std::string dialog_start_folder(const FileDialogRequest& request);

class UiService {
 public:
  virtual ~UiService() = default;

  // The title shown by boxes that are given none ("SWEEP" ...).
  virtual std::string program_title() const = 0;

  // A message box; `prompt` may hold "\r", "\n" or "\r\n" line breaks. An
  // empty title shows program_title(). Returns one of the mb::k answers.
  virtual int message_box(const std::string& prompt, int style = mb::kOkOnly,
                          const std::string& title = {}) = 0;
  // A box that tells of something lasting, such as a damaged record of a
  // file that has not changed since: shown the first time `key` comes in
  // the program's run, and never again, however often the cause is met
  // (each pass opens the file anew). True when it was shown now.
  bool message_box_once(const std::string& key, const std::string& prompt, int style = mb::kOkOnly,
                        const std::string& title = {});

  // A warning box with OK that only some inputs bring (a drawing that could
  // not hold everything asked of it): a person sees it as any other warning
  // box. A UI script needs no line for it (ScriptUiService): a box line that
  // the notice's text matches answers it where it comes; otherwise it is
  // said on the standard error and the program goes on as after OK.
  virtual void notice_box(const std::string& prompt, const std::string& title = {});

  // An input box. std::nullopt for Cancel, distinct from an empty answer.
  virtual std::optional<std::string> input_box(const std::string& prompt, const std::string& title = {},
                                               const std::string& default_text = {}) = 0;

  // File dialogs: the chosen path, or std::nullopt when cancelled (the callers
  // treat a cancel as a failure). The path is a full one, as the real dialogs
  // give it: a relative answer of a chooser is taken in the folder the dialog
  // showed, and the name of an existing file or folder is found without
  // regard to letter case (a new name stays as given). With change_directory the chosen file's folder becomes the
  // current directory; otherwise the current directory is the same after the
  // dialog as before it.
  std::optional<std::string> open_file_dialog(const FileDialogRequest& request);
  std::optional<std::string> save_file_dialog(const FileDialogRequest& request);

  virtual void beep() = 0;
  // The busy (hourglass) pointer on or off.
  virtual void set_busy(bool busy) = 0;
  virtual bool busy() const = 0;

  // Shows a help file: command 3 contents, 261 keyword search with `keyword`.
  virtual void show_help(const std::string& help_file, int command, const std::string& keyword = {}) = 0;

 protected:
  virtual std::optional<std::string> choose_open_file(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> choose_save_file(const FileDialogRequest& request) = 0;

 private:
  std::set<std::string> shown_once_;  // the keys of message_box_once
};

}  // namespace platform
