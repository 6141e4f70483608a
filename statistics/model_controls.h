// Plain models of the controls of a window that is loaded but never shown:
// each control keeps its caption or value, its list items, and its Enabled
// and Visible flags, and runs its change handler the way a real window does
// when code changes it:
//   - a check box's handler runs whenever its Value changes (setting the
//     value it already has runs nothing);
//   - an option button's handler runs only when the button becomes selected;
//     selecting one button of a group clears the others;
//   - a list box's handler runs whenever its ListIndex changes.
// Handlers that a real window runs only for the mouse are not modelled here;
// the window calls them by name.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datafiles/acronym_list.h"
#include "platform/ui_service.h"

namespace statistics {

// Error numbers raised by the control models, as the users know them.
namespace control_err {
constexpr int kCancelSelected = 32755;   // "Cancel was selected."
constexpr int kNoSuchElement = 340;      // "Control array element doesn't exist"
constexpr int kInvalidValue = 380;       // "Invalid property value"
constexpr int kInvalidIndex = 381;       // "Invalid property array index"
}  // namespace control_err

// Enabled and Visible flags: a control's own flags, whatever its window does.
struct Control {
  bool Enabled = true;
  bool Visible = true;
};

struct Label : Control {
  std::string Caption;
};

struct Frame : Control {
  std::string Caption;
};

// A panel that shows or hides what sits on it; its label is a control of its own.
struct Panel : Control {};

struct TextBox : Control {
  std::string Text;
};

// A command button or a menu item: Click() runs the installed handler.
struct Command : Control {
  std::string Caption;
  std::function<void()> on_click;
  void Click() const {
    if (on_click) on_click();
  }
};
using Button = Command;
using MenuItem = Command;

class CheckBox : public Control {
 public:
  std::string Caption;
  std::function<void()> on_click;  // runs when Value changes

  int Value() const { return value_; }
  // 0 unticked, 1 ticked, 2 greyed. The handler runs after the new value is
  // stored, and may itself set the value again.
  void SetValue(int value);

 private:
  int value_ = 0;
};

class OptionGroup;

class OptionButton : public Control {
 public:
  std::string Caption;
  bool Value() const { return value_; }
  // True selects this button, clears the others of its group and runs the
  // group's handler with this button's index when it was not selected;
  // False clears it and runs nothing.
  void SetValue(bool value);

 private:
  friend class OptionGroup;
  OptionGroup* group_ = nullptr;
  int index_ = 0;
  bool value_ = false;
};

// An option-button array: buttons with indexes first..first+n-1, at most one
// of them selected.
class OptionGroup {
 public:
  OptionGroup(int first_index, const std::vector<std::string>& captions);
  OptionGroup(const OptionGroup&) = delete;
  OptionGroup& operator=(const OptionGroup&) = delete;

  std::function<void(int index)> on_click;  // runs when a button becomes selected

  // The button of that index; RunError 340 when the array has none.
  OptionButton& operator()(int index);
  const OptionButton& operator()(int index) const;
  int first_index() const { return first_; }
  int last_index() const { return first_ + static_cast<int>(buttons_.size()) - 1; }
  // Index of the selected button, 0 when none is selected.
  int Selected() const;
  // Runs `f` on every button.
  void for_each(const std::function<void(OptionButton&)>& f);

 private:
  friend class OptionButton;
  void select(OptionButton& chosen);
  int first_;
  std::vector<std::unique_ptr<OptionButton>> buttons_;
};

// A list box, sorted or in the order of adding. It is also where the data-file
// object lists its acronyms.
class ListBox : public Control, public datafiles::AcronymList {
 public:
  explicit ListBox(bool sorted = false) : sorted_(sorted) {}

  std::function<void()> on_click;  // runs when ListIndex changes

  // Empties the list; nothing is selected afterwards. Runs no handler.
  void Clear() override;
  // Adds an item at the end, or in its place without regard to letter case
  // in a sorted list (after equal items).
  void AddItem(const std::string& item) override;
  // The items as AddItem adds them one by one; into an empty list in linear
  // time (a sorted list: one sort).
  void AddItems(const std::vector<std::string>& items) override;
  // RunError 5 outside 0..ListCount-1. Removing the selected item leaves
  // nothing selected; runs no handler.
  void RemoveItem(int index);

  bool Sorted() const { return sorted_; }
  int ListCount() const { return static_cast<int>(items_.size()); }
  // RunError 381 outside 0..ListCount-1.
  const std::string& List(int index) const;
  const std::vector<std::string>& items() const { return items_; }

  // -1 when nothing is selected.
  int ListIndex() const { return list_index_; }
  // -1..ListCount-1, else RunError 380 and nothing changes.
  void SetListIndex(int index);
  // The selected item, empty when nothing is selected.
  std::string Text() const;

 private:
  bool sorted_;
  std::vector<std::string> items_;
  int list_index_ = -1;
};

// What a dialog is set to before it is shown.
struct FileDialogSettings {
  std::string DialogTitle = {};  // empty: the dialog's own title
  std::string Filter = {};       // "Name (*.x)|*.x|All Files (*.*)|*.*"
  std::string DefaultExt = {};
  std::string FileName = {};     // the preset name; the chosen path afterwards
  int Flags = 0;            // platform::fd flags
  bool CancelError = false;
};

// The common-dialog control of a window: its properties stay set between
// uses, and showing it goes through the UI service. The dialog never moves
// the current directory.
struct FileDialogControl : FileDialogSettings {
  // Sets every property at once.
  void Set(const FileDialogSettings& settings) { static_cast<FileDialogSettings&>(*this) = settings; }

  // Shows the open (save) dialog. A choice becomes FileName and gives true.
  // A cancel leaves FileName as it was and gives false, or raises RunError
  // 32755 when CancelError is set.
  bool ShowOpen(platform::UiService& ui);
  bool ShowSave(platform::UiService& ui);

  platform::FileDialogRequest request() const;

 private:
  bool take(const std::optional<std::string>& chosen);
};

// True for the error a dialog with CancelError raises on Cancel.
bool IsDialogCancel(const std::exception& e);

}  // namespace statistics
