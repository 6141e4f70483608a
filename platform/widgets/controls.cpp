#include "platform/widgets/controls.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/run_error.h"

namespace platform::widgets {

namespace {

MouseInfo mouse_info(const QMouseEvent* e) {
  return MouseInfo{e->button(), e->modifiers(), e->position()};
}

// MouseDown first, then the control's own handling of the press. Every button
// is taken, so that a press of another button does not reach the frame.
template <class Control, class Base>
void press(Control* control, QMouseEvent* e, Base base) {
  QPointer<Control> alive(control);
  emit control->MouseDown(mouse_info(e));
  if (alive) base();
  e->accept();
}

// The control's own handling of the release (which runs Click or Change for
// the left button), then MouseUp.
template <class Control, class Base>
void release(Control* control, QMouseEvent* e, Base base) {
  QPointer<Control> alive(control);
  base();
  if (alive) emit control->MouseUp(mouse_info(e));
  e->accept();
}

[[noreturn]] void invalid_property_value() { throw RunError(380, "Invalid property value"); }

}  // namespace

bool Visible(const QWidget& control) {
  if (control.isWindow()) return control.isVisible();
  // A child that was never shown or hidden on its own follows its parent.
  return !control.testAttribute(Qt::WA_WState_ExplicitShowHide) || !control.isHidden();
}

namespace {

bool case_blind_less(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

// The row of a sorted list at which `text` goes, after the items equal to
// it: a binary search over the `count` texts that `text_at` gives.
template <typename TextAt>
int sorted_row(int count, const QString& text, TextAt text_at) {
  int low = 0, high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (case_blind_less(text, text_at(middle)))
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

}  // namespace

// --- CommandButton -----------------------------------------------------

CommandButton::CommandButton(const QString& name, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
  setObjectName(name);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

QPoint CommandButton::ClickPoint() const { return rect().center(); }

void CommandButton::mousePressEvent(QMouseEvent* e) {
  press(this, e, [&] { QPushButton::mousePressEvent(e); });
}

void CommandButton::mouseReleaseEvent(QMouseEvent* e) {
  release(this, e, [&] { QPushButton::mouseReleaseEvent(e); });
}

// --- CheckBox ------------------------------------------------------------

CheckBox::CheckBox(const QString& name, const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  setObjectName(name);
  connect(this, &QCheckBox::stateChanged, this, [this] { emit Change(); });
}

int CheckBox::Value() const {
  switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

void CheckBox::SetValue(int value) {
  if (value == 2) {
    setCheckState(Qt::PartiallyChecked);  // makes the box tristate for as long as it is greyed
    return;
  }
  setCheckState(value != 0 ? Qt::Checked : Qt::Unchecked);
  setTristate(false);
}

void CheckBox::nextCheckState() { SetValue(Value() == 1 ? 0 : 1); }

QPoint CheckBox::ClickPoint() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, this).center();
}

void CheckBox::mousePressEvent(QMouseEvent* e) {
  press(this, e, [&] { QCheckBox::mousePressEvent(e); });
}

void CheckBox::mouseReleaseEvent(QMouseEvent* e) {
  release(this, e, [&] { QCheckBox::mouseReleaseEvent(e); });
}

// --- OptionButton --------------------------------------------------------

OptionButton::OptionButton(const QString& name, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
  setObjectName(name);
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on) emit Click();
  });
}

QPoint OptionButton::ClickPoint() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, this).center();
}

void OptionButton::mousePressEvent(QMouseEvent* e) {
  press(this, e, [&] { QRadioButton::mousePressEvent(e); });
}

void OptionButton::mouseReleaseEvent(QMouseEvent* e) {
  release(this, e, [&] { QRadioButton::mouseReleaseEvent(e); });
}

// --- ListBox -------------------------------------------------------------

ListBox::ListBox(const QString& name, bool sorted, QWidget* parent) : QListWidget(parent), sorted_(sorted) {
  setObjectName(name);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemSelectionChanged, this, &ListBox::selection_changed);
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void ListBox::AddItem(const QString& text) {
  const int row = sorted_ ? sorted_row(count(), text, [this](int r) { return item(r)->text(); }) : count();
  insertItem(row, text);
  last_index_ = ListIndex();  // an item put in before the selected one moves it down
}

void ListBox::AddItems(const QStringList& texts) {
  if (sorted_ && count() > 0) {
    for (const QString& text : texts) AddItem(text);  // each in its place among the items there
    return;
  }
  // Into an empty sorted list: a stable sort puts them where adding them one
  // by one would, and the list takes them in one insertion.
  QStringList in_order = texts;
  if (sorted_) std::stable_sort(in_order.begin(), in_order.end(), case_blind_less);
  addItems(in_order);
  last_index_ = ListIndex();
}

void ListBox::Clear() {
  clearing_ = true;
  clear();
  clearing_ = false;
  last_index_ = -1;
}

QString ListBox::List(int index) const {
  const QListWidgetItem* it = item(index);
  return it ? it->text() : QString();
}

int ListBox::ListIndex() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= count()) invalid_property_value();
  if (index == -1) {
    clearSelection();
  } else {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
  }
}

QString ListBox::Text() const { return List(ListIndex()); }

void ListBox::selection_changed() {
  if (clearing_) return;
  const int now = ListIndex();
  if (now == last_index_) return;
  last_index_ = now;
  emit Click();
}

// --- TextBox -------------------------------------------------------------

TextBox::TextBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
    if (now == last_text_) return;
    last_text_ = now;
    emit Change();
  });
}

void TextBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  emit LostFocus();
}

// --- ComboBox ------------------------------------------------------------

ComboBox::ComboBox(const QString& name, bool editable, bool sorted, QWidget* parent)
    : QComboBox(parent), sorted_(sorted) {
  setObjectName(name);
  setEditable(editable);
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (!clearing_) emit Click();
  });
  if (editable) connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit Change(); });
}

void ComboBox::AddItem(const QString& text) {
  insertItem(sorted_ ? sorted_row(count(), text, [this](int row) { return itemText(row); }) : count(), text);
}

void ComboBox::Clear() {
  clearing_ = true;
  clear();
  clearing_ = false;
}

QString ComboBox::List(int index) const { return index >= 0 && index < count() ? itemText(index) : QString(); }

void ComboBox::SetText(const QString& t) {
  if (!isEditable()) {
    const int index = findText(t, Qt::MatchFixedString);
    if (index < 0) invalid_property_value();
    setCurrentIndex(index);
    return;
  }
  if (currentText() == t) return;
  setEditText(t);
  emit Change();
}

void ComboBox::focusOutEvent(QFocusEvent* e) {
  QComboBox::focusOutEvent(e);
  emit LostFocus();
}

}  // namespace platform::widgets
