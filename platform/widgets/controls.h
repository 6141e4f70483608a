// The controls of the suite's windows, with one event model for all of them:
//
//   - a change event (Change, or Click for option buttons, list and combo
//     boxes) runs whenever the value changes, by the mouse, by the keyboard or
//     because code sets it; setting the value it already has runs nothing, and
//     an option button's Click runs only when the button becomes selected;
//   - MouseDown and MouseUp run only for the mouse, for any button, with the
//     button, the keyboard modifiers and the position in the control;
//   - a mouse click on a check box runs MouseDown, Change, MouseUp, in that order.
//
// Windows connect their handlers to these signals once; handlers that exclude
// outputs or open dialogs hang on MouseDown/MouseUp, so code that restores
// settings never starts them.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

namespace platform::widgets {

// Whether the control's own Visible flag is set, whatever its window or frame
// shows: a control that was never hidden counts as visible even before its
// window is first shown.
bool Visible(const QWidget& control);

// The mouse data handed to MouseDown and MouseUp.
struct MouseInfo {
  Qt::MouseButton button = Qt::LeftButton;
  Qt::KeyboardModifiers modifiers;
  QPointF position;  // in the control's own coordinates
};

// A push button. Click: the button was pushed (left mouse button, space or
// Enter, or click() from code).
class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  CommandButton(const QString& name, const QString& caption, QWidget* parent = nullptr);
  // Where a mouse click lands on the button, in its own coordinates.
  QPoint ClickPoint() const;

 signals:
  void Click();
  void MouseDown(const platform::widgets::MouseInfo& mouse);
  void MouseUp(const platform::widgets::MouseInfo& mouse);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// A check box with the value 0 (clear) or 1 (ticked). Change runs whenever
// the value changes.
class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  CheckBox(const QString& name, const QString& caption, QWidget* parent = nullptr);
  // 0 clear, 1 ticked, 2 greyed (the third state, set only by code; a greyed
  // box does not count as ticked). Other values tick the box.
  int Value() const;
  void SetValue(int value);
  QPoint ClickPoint() const;

 signals:
  void Change();
  void MouseDown(const platform::widgets::MouseInfo& mouse);
  void MouseUp(const platform::widgets::MouseInfo& mouse);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  // A person's click ticks a clear or greyed box and clears a ticked one.
  void nextCheckState() override;
};

// An option button; the option buttons of one frame form a group of which
// exactly one is selected once any is. Click runs when the button becomes
// selected (never when it is cleared because another one was selected).
class OptionButton : public QRadioButton {
  Q_OBJECT
 public:
  OptionButton(const QString& name, const QString& caption, QWidget* parent = nullptr);
  bool Value() const { return isChecked(); }
  // Selecting one clears the others of its group; clearing the selected one
  // from code does nothing, as a group never loses its selection.
  void SetValue(bool value) { setChecked(value); }
  QPoint ClickPoint() const;

 signals:
  void Click();
  void MouseDown(const platform::widgets::MouseInfo& mouse);
  void MouseUp(const platform::widgets::MouseInfo& mouse);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// A list box with one selected item at most. Click runs whenever the selected
// item changes (mouse, keyboard or SetListIndex); Clear runs nothing. A sorted
// list keeps its items in alphabetical order without regard to letter case.
class ListBox : public QListWidget {
  Q_OBJECT
 public:
  ListBox(const QString& name, bool sorted, QWidget* parent = nullptr);

  void AddItem(const QString& text);
  // The texts in order, as AddItem adds them one by one; into an empty list
  // in linear time (a sorted list: one sort), however long the list.
  void AddItems(const QStringList& texts);
  void Clear();
  int ListCount() const { return count(); }
  QString List(int index) const;  // empty outside 0..ListCount()-1
  int ListIndex() const;          // -1 when nothing is selected
  void SetListIndex(int index);   // -1 clears the selection
  QString Text() const;           // the selected item's text, or empty
  bool Sorted() const { return sorted_; }

 signals:
  void Click();
  void DblClick();

 private:
  void selection_changed();
  bool sorted_;
  int last_index_ = -1;
  bool clearing_ = false;
};

// A one-line text box. Change runs whenever the text changes (each key typed,
// or SetText with a different text); GotFocus and LostFocus follow the focus.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  TextBox(const QString& name, QWidget* parent = nullptr);
  QString Text() const { return text(); }
  void SetText(const QString& t) { setText(t); }

 signals:
  void Change();
  void GotFocus();
  void LostFocus();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QString last_text_;
};

// A drop-down list, editable or not. Click runs whenever the chosen item
// changes (mouse, keyboard or SetListIndex); Change runs when the text of an
// editable box is edited; Clear runs nothing.
class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  ComboBox(const QString& name, bool editable, bool sorted, QWidget* parent = nullptr);

  void AddItem(const QString& text);
  void Clear();
  int ListCount() const { return count(); }
  QString List(int index) const;
  int ListIndex() const { return currentIndex(); }
  void SetListIndex(int index) { setCurrentIndex(index); }
  QString Text() const { return currentText(); }
  void SetText(const QString& t);

 signals:
  void Click();
  void Change();
  void LostFocus();

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  bool sorted_;
  bool clearing_ = false;
};

}  // namespace platform::widgets

Q_DECLARE_METATYPE(platform::widgets::MouseInfo)
