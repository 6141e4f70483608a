#include "platform/widgets/script_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/widgets/controls.h"
#include "platform/widgets/data_area.h"

namespace platform::widgets {

namespace {

enum class Outcome { Done, NotYet, Wrong };

// What a line does to the windows, run apart from the driver's timer so that
// the timer goes on ticking inside the modal loops the action may open.
using Action = std::function<void()>;

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

// The windows a person could reach now: the modal one alone while one is up.
QList<QWidget*> reachable_windows() {
  if (QWidget* modal = QApplication::activeModalWidget()) return {modal};
  QList<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = w->windowType();
    if (w->isVisible() && type != Qt::Popup && type != Qt::ToolTip) windows << w;
  }
  return windows;
}

// One mouse event of the left button at `point` of the widget; false when
// the widget is gone afterwards.
bool send_mouse(QWidget* widget, QEvent::Type type, QPointF point) {
  QPointer<QWidget> alive(widget);
  const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, point, widget->mapToGlobal(point), button, down ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
  return !alive.isNull();
}

void send_click(QWidget* widget, QPointF point) {
  if (send_mouse(widget, QEvent::MouseButtonPress, point)) send_mouse(widget, QEvent::MouseButtonRelease, point);
}

// The events of a person's click (or double-click) at `pixel` of a drawing
// area: the mouse moved there, then pressed and released on whatever lies at
// that point, the area itself or a control drawn on it.
void click_area(QWidget* area, QPointF pixel, bool twice) {
  QWidget* under = area->childAt(pixel.toPoint());
  QWidget* target = under ? under : area;
  const QPointF at = under ? QPointF(under->mapFrom(area, pixel)) : pixel;
  if (target->hasMouseTracking() && !send_mouse(target, QEvent::MouseMove, at)) return;
  const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                   QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
  for (std::size_t i = 0; i < (twice ? 4u : 2u); ++i) {
    if (!send_mouse(target, sequence[i], at)) return;
  }
}

// The drawing area of a click-at line's target: the control itself, or the
// one shown drawing area of the named window.
QWidget* drawing_area(QObject* target, std::string& why) {
  auto* widget = qobject_cast<QWidget*>(target);
  if (widget && dynamic_cast<DataArea*>(widget)) return widget;
  std::vector<QWidget*> areas;
  if (widget && widget->isWindow()) {
    for (QWidget* child : widget->findChildren<QWidget*>()) {
      if (dynamic_cast<DataArea*>(child) && child->isVisible()) areas.push_back(child);
    }
  }
  if (areas.size() == 1) return areas.front();
  why = s(target->objectName()) + (areas.empty() ? " has no drawing area in data coordinates shown"
                                                 : " has several drawing areas; name the one meant as window.area");
  return nullptr;
}

QPointF click_point(QAbstractButton* button) {
  if (auto* b = qobject_cast<CommandButton*>(button)) return b->ClickPoint();
  if (auto* b = qobject_cast<CheckBox*>(button)) return b->ClickPoint();
  if (auto* b = qobject_cast<OptionButton*>(button)) return b->ClickPoint();
  return button->rect().center();
}

void send_key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// Focus in, the old text selected and typed over key by key, focus out.
void type_into(QWidget* control, QLineEdit* edit, const QString& text) {
  QPointer<QWidget> alive(control);
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(control, &in);
  if (!alive) return;
  edit->selectAll();
  if (text.isEmpty()) send_key(edit, Qt::Key_Delete, Qt::NoModifier, {});
  for (QChar c : text) {
    if (!alive) return;
    const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : int(Qt::Key_unknown);
    send_key(edit, key, Qt::NoModifier, QString(c));
  }
  if (!alive) return;
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(control, &out);
}

// The row of the item with exactly that text, or -1.
int item_row(QWidget* control, const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(control))
    return combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  auto* list = qobject_cast<QListWidget*>(control);
  for (int row = 0; list && row < list->count(); ++row) {
    if (list->item(row)->text() == text) return row;
  }
  return -1;
}

// Chooses the item as a person would: a click on it in a list, a choice from
// the drop-down of a combo box.
void select_row(QWidget* control, int row) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentIndex(row);
    return;
  }
  auto* list = qobject_cast<QListWidget*>(control);
  QListWidgetItem* item = list->item(row);
  list->doItemsLayout();
  list->scrollToItem(item);
  send_click(list->viewport(), list->visualItemRect(item).center());
}

// A line acting on a control, once the control is shown and enabled.
Outcome act_on(const ScriptLine& line, QObject* target, Script& script, std::string& why, Action& act) {
  const std::string name = s(target->objectName());
  if (auto* action = qobject_cast<QAction*>(target)) {
    if (line.command != ScriptCommand::Click) {
      why = name + " is a menu item: it can only be clicked";
      return Outcome::Wrong;
    }
    if (!action->isEnabled() || !action->isVisible()) {
      why = "menu item " + name + " is disabled or hidden";
      return Outcome::NotYet;
    }
    script.advance();
    act = [item = QPointer<QAction>(action)] {
      if (item) item->trigger();
    };
    return Outcome::Done;
  }

  auto* widget = qobject_cast<QWidget*>(target);
  if (!widget) {
    why = name + " is not a control";
    return Outcome::Wrong;
  }
  if (!widget->isVisible() || !widget->isEnabled()) {
    why = name + (widget->isVisible() ? " is disabled" : " is not shown");
    return Outcome::NotYet;
  }

  auto* button = qobject_cast<QAbstractButton*>(widget);
  // A locked text box that a click switches (ellipse's slot toggles "Mean"
  // and "Aimpoint", "Y" and "N"): a person's click at its middle.
  auto* locked = qobject_cast<QLineEdit*>(widget);
  if (line.command == ScriptCommand::Click && !button && locked && locked->isReadOnly()) {
    script.advance();
    act = [control = QPointer<QWidget>(widget)] {
      if (control) send_click(control, QPointF(control->rect().center()));
    };
    return Outcome::Done;
  }
  switch (line.command) {
    case ScriptCommand::Click:
    case ScriptCommand::Check:
    case ScriptCommand::Uncheck:
    case ScriptCommand::Option: {
      const bool wants_check = line.command == ScriptCommand::Check || line.command == ScriptCommand::Uncheck;
      if (!button || (wants_check && !qobject_cast<QCheckBox*>(widget)) ||
          (line.command == ScriptCommand::Option && !qobject_cast<QRadioButton*>(widget))) {
        why = name + " is not a control that line can click";
        return Outcome::Wrong;
      }
      script.advance();
      auto* box = qobject_cast<QCheckBox*>(widget);
      const bool already = box && ((line.command == ScriptCommand::Check && box->checkState() == Qt::Checked) ||
                                   (line.command == ScriptCommand::Uncheck && box->checkState() == Qt::Unchecked));
      if (!already) {
        act = [control = QPointer<QAbstractButton>(button)] {
          if (control) send_click(control, click_point(control));
        };
      }
      return Outcome::Done;
    }
    case ScriptCommand::Select: {
      if (!qobject_cast<QListWidget*>(widget) && !qobject_cast<QComboBox*>(widget)) {
        why = name + " is not a list or combo box";
        return Outcome::Wrong;
      }
      const int row = item_row(widget, q(line.text));
      if (row < 0) {
        why = name + " has no item \"" + line.text + "\"";
        return Outcome::NotYet;
      }
      script.advance();
      act = [control = QPointer<QWidget>(widget), row] {
        if (control) select_row(control, row);
      };
      return Outcome::Done;
    }
    case ScriptCommand::Type: {
      QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
      if (auto* combo = qobject_cast<QComboBox*>(widget)) edit = combo->lineEdit();
      if (!edit || edit->isReadOnly()) {
        why = name + " is not a text box";
        return Outcome::Wrong;
      }
      script.advance();
      act = [control = QPointer<QWidget>(widget), field = QPointer<QLineEdit>(edit), text = q(line.text)] {
        if (control && field) type_into(control, field, text);
      };
      return Outcome::Done;
    }
    default:
      why = "line cannot act on " + name;
      return Outcome::Wrong;
  }
}

// A click-at or double-click-at line, once its drawing area is shown and
// enabled; a point outside the area is wrong at once.
Outcome act_at(const ScriptLine& line, QObject* target, Script& script, std::string& why, Action& act) {
  QWidget* area = drawing_area(target, why);
  if (!area) return Outcome::NotYet;
  if (!area->isVisible() || !area->isEnabled()) {
    why = "the drawing area of " + line.target + (area->isVisible() ? " is disabled" : " is not shown");
    return Outcome::NotYet;
  }
  const QPointF pixel = dynamic_cast<DataArea*>(area)->DataToPixel(line.x, line.y);
  const bool inside = pixel.x() >= 0 && pixel.y() >= 0 && pixel.x() <= area->width() && pixel.y() <= area->height();
  if (!inside || !area->visibleRegion().boundingRect().adjusted(0, 0, 1, 1).contains(pixel.toPoint())) {
    why = "the point lies outside the shown drawing area of " + line.target;
    return Outcome::Wrong;
  }
  script.advance();
  act = [control = QPointer<QWidget>(area), pixel, twice = line.command == ScriptCommand::DoubleClickAt] {
    if (control) click_area(control, pixel, twice);
  };
  return Outcome::Done;
}

void close_shown_windows() {
  QList<QPointer<QWidget>> windows;
  if (QWidget* modal = QApplication::activeModalWidget()) windows << modal;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) windows << w;
  }
  for (const QPointer<QWidget>& w : windows) {
    if (w && w->isVisible()) w->close();
  }
}

// A window line: Done when taken (with `act` set to what it does), NotYet while its window or control is
// not ready, Wrong when the line cannot apply to the control it names.
Outcome try_line(const ScriptLine& line, Script& script, std::string& why, Action& act) {
  switch (line.command) {
    case ScriptCommand::Wait:
      if (ScriptDriver::window_shown(line.target)) {
        script.advance();
        return Outcome::Done;
      }
      why = "window " + line.target + " is not shown";
      return Outcome::NotYet;
    case ScriptCommand::Exit:
      script.advance();
      act = close_shown_windows;
      return Outcome::Done;
    case ScriptCommand::Expect: {
      QObject* control = find_control(line.target, why);
      if (!control) return Outcome::NotYet;
      const QString now = control_text(control);
      if (now == q(line.text)) {
        script.advance();
        return Outcome::Done;
      }
      why = "the text of " + line.target + " is \"" + s(now) + "\", not \"" + line.text + "\"";
      return Outcome::NotYet;
    }
    case ScriptCommand::ClickAt:
    case ScriptCommand::DoubleClickAt: {
      QObject* control = find_control(line.target, why);
      if (!control) return Outcome::NotYet;
      return act_at(line, control, script, why, act);
    }
    default: {
      QObject* control = find_control(line.target, why);
      if (!control) return Outcome::NotYet;
      return act_on(line, control, script, why, act);
    }
  }
}

}  // namespace

QObject* find_control(const std::string& target, std::string& why) {
  const auto dot = target.find('.');
  const QString window_name = dot == std::string::npos ? QString() : q(target.substr(0, dot));
  const QString name = q(dot == std::string::npos ? target : target.substr(dot + 1));

  std::vector<QObject*> found;
  const QList<QWidget*> windows = reachable_windows();
  for (QWidget* window : windows) {
    if (!window_name.isEmpty() && window->objectName() != window_name) continue;
    if (window_name.isEmpty() && window->objectName() == name) {
      found.push_back(window);
      continue;
    }
    for (QObject* child : window->findChildren<QObject*>(name)) found.push_back(child);
  }
  if (found.size() == 1) return found.front();
  if (found.empty()) {
    why = "no window that can be reached has a control named " + target;
    if (QWidget* modal = QApplication::activeModalWidget())
      why += " (" + s(modal->objectName()) + " is shown modally)";
  } else {
    why = "several windows have a control named " + target + "; name it as window.control";
  }
  return nullptr;
}

QString control_text(QObject* control) {
  if (auto* w = qobject_cast<QWidget*>(control); w && w->isWindow()) return w->windowTitle();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    return QString::number(box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0);
  }
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    return button->isCheckable() ? QString(button->isChecked() ? "1" : "0") : button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* list = qobject_cast<QListWidget*>(control)) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
  }
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  if (auto* action = qobject_cast<QAction*>(control)) return action->text();
  if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->title();
  return {};
}

ScriptDriver::ScriptDriver(Script& script, std::function<void(int)> end_program, std::ostream& err)
    : script_(script), end_program_(std::move(end_program)), err_(err) {
  timer_.setInterval(10);
  connect(&timer_, &QTimer::timeout, this, &ScriptDriver::step);
}

void ScriptDriver::start() {
  since_tick_.invalidate();
  timer_.start();
}

void ScriptDriver::stop() { timer_.stop(); }

bool ScriptDriver::window_shown(const std::string& name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == q(name)) return true;
  }
  return false;
}

void ScriptDriver::fail(const std::string& what) {
  ended_ = true;
  timer_.stop();
  script_.report_mismatch(err_, what);
  end_program_(Script::kMismatchStatus);
}

void ScriptDriver::set_resting(bool resting) {
  resting_ = resting;
  since_tick_.invalidate();  // the time spent resting is not waiting time
  since_line_.restart();
}

void ScriptDriver::step() {
  if (ended_ || action_pending_ || resting_) return;
  // Time spent busy outside the event loop is not waiting time.
  if (since_tick_.isValid() && since_tick_.elapsed() > 1000) since_line_.restart();
  since_tick_.restart();

  script_.take_settings();
  const ScriptLine* line = script_.next();
  if (!line && !ends_when_used_up_) return;  // a person takes over
  if (script_.position() != waiting_position_) {
    waiting_position_ = script_.position();
    since_line_.restart();
  }

  std::string why;
  if (!line) {
    why = used_up_why_;
  } else if (line->answers_ui()) {
    why = "the program showed no dialog or box for this line";
  } else {
    Action act;
    const Outcome outcome = try_line(*line, script_, why, act);
    if (outcome == Outcome::Done) {
      if (act) {
        action_pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this, act] {
              action_pending_ = false;
              act();
            },
            Qt::QueuedConnection);
      }
      return;
    }
    if (outcome == Outcome::Wrong) {
      fail(why);
      return;
    }
  }
  if (static_cast<double>(since_line_.elapsed()) > script_.timeout_seconds() * 1000) {
    std::ostringstream waited;
    waited << " (waited " << script_.timeout_seconds() << " s)";
    fail(why + waited.str());
  }
}

}  // namespace platform::widgets
