#include "tests/windows/layout_check.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include "platform/widgets/labels.h"
#include "platform/widgets/window_fit.h"

namespace layout_test {

namespace {

std::string name_of(const QWidget* w) {
  const QString name = w->objectName();
  return (name.isEmpty() ? QString("<%1>").arg(w->metaObject()->className()) : name).toStdString();
}

std::string path_of(const QWidget* w, const QWidget* window) {
  std::string path = name_of(w);
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
    if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")) path = name_of(p) + "." + path;
  }
  return path;
}

std::string rect_text(const QRect& r) {
  return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

// Controls whose children are the control's own parts, not controls of the window.
bool is_leaf(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QMenuBar*>(w) ||
         (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

QList<QWidget*> shown_children(const QWidget* parent) {
  QList<QWidget*> shown;
  for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || child->isHidden() || child->objectName().startsWith("qt_")) continue;
    if (child->width() <= 0 || child->height() <= 0) continue;
    shown << child;
  }
  return shown;
}

QString plain(QString text) { return text.remove(QRegularExpression("&(?!&)")); }

class Checker {
 public:
  Checker(QWidget& window, bool first_size) : window_(window), first_size_(first_size) {}

  std::vector<std::string> run() {
    check_window();
    walk(&window_);
    return problems_;
  }

 private:
  void problem(const std::string& what) { problems_.push_back(what); }

  void check_window() {
    const QSize room = platform::widgets::ScreenRoom(window_);
    if (window_.width() > room.width() || window_.height() > room.height()) {
      problem(name_of(&window_) + " is " + rect_text(window_.rect()) + ", larger than the screen's room " +
              rect_text(QRect(QPoint(), room)));
    }
  }

  void walk(QWidget* parent) {
    const QList<QWidget*> children = shown_children(parent);
    for (QWidget* child : children) {
      if (!parent->rect().contains(child->geometry())) {
        problem(path_of(child, &window_) + " " + rect_text(child->geometry()) + " lies outside " +
                name_of(parent) + " " + rect_text(parent->rect()));
      }
      check_text(child);
      check_size(child);
    }
    for (int i = 0; i < children.size(); ++i) {
      for (int j = i + 1; j < children.size(); ++j) check_overlap(children[i], children[j]);
    }
    for (QWidget* child : children) {
      if (auto* scroll = qobject_cast<QScrollArea*>(child)) {
        check_scrolling(scroll);
        if (scroll->widget() && !scroll->widget()->isHidden()) walk_page(scroll->widget());
      } else if (!is_leaf(child)) {
        walk(child);
      }
    }
  }

  // A page cut at the first size while the screen had room for more.
  void check_scrolling(QScrollArea* scroll) {
    if (!first_size_ || !scroll->widget()) return;
    const QSize need = scroll->widget()->minimumSizeHint();
    const QSize shown = scroll->viewport()->size();
    const QSize room = platform::widgets::ScreenRoom(window_);
    const bool cut_wide = need.width() > shown.width() && window_.width() < room.width();
    const bool cut_high = need.height() > shown.height() && window_.height() < room.height();
    if (cut_wide || cut_high) {
      problem(path_of(scroll, &window_) + " shows " + rect_text(QRect(QPoint(), shown)) + " of a page that needs " +
              rect_text(QRect(QPoint(), need)) + " while the screen has room for more");
    }
  }

  // The page of a scroll area: as large as it needs, so only its own insides are checked.
  void walk_page(QWidget* page) {
    check_size(page);
    walk(page);
  }

  void check_overlap(QWidget* a, QWidget* b) {
    const QRect ra = a->geometry(), rb = b->geometry();
    if (!ra.intersects(rb)) return;
    // A frame drawn round controls that are not its children holds them whole.
    if (qobject_cast<QGroupBox*>(a) && ra.contains(rb)) return;
    if (qobject_cast<QGroupBox*>(b) && rb.contains(ra)) return;
    problem(path_of(a, &window_) + " " + rect_text(ra) + " overlaps " + path_of(b, &window_) + " " + rect_text(rb));
  }

  // Squashed controls. A button's least width is its caption's (checked with
  // its text); text boxes and lists need their frame and a character.
  void check_size(QWidget* w) {
    const bool button = qobject_cast<QAbstractButton*>(w) != nullptr;
    if (!button && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) return;
    const QSize need = w->minimumSizeHint();
    if (need.isValid() && ((!button && w->width() < need.width()) || w->height() < need.height())) {
      problem(path_of(w, &window_) + " is " + rect_text(w->rect()) + ", smaller than it needs (" +
              std::to_string(need.width()) + "x" + std::to_string(need.height()) + ")");
    }
  }

  // Text drawn without wrapping: its first line's width, the height of all its lines.
  void text_fits(QWidget* w, const QString& text, const QRect& room) {
    if (text.trimmed().isEmpty()) return;
    const QFontMetrics fm = w->fontMetrics();
    const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), 0, text);
    const int width = fm.horizontalAdvance(text.split('\n').first());
    if (width > room.width() || need.height() > room.height()) {
      problem(path_of(w, &window_) + " \"" + text.toStdString() + "\" needs " + std::to_string(width) + "x" +
              std::to_string(need.height()) + " but has " + std::to_string(room.width()) + "x" +
              std::to_string(room.height()));
    }
  }

  // A wrapped label needs the height it reports for its width.
  void wrapped_text_fits(QLabel* label) {
    if (label->text().trimmed().isEmpty()) return;
    const int need = label->heightForWidth(label->width());
    if (need > label->height()) {
      problem(path_of(label, &window_) + " \"" + label->text().toStdString() + "\" needs " + std::to_string(need) +
              " pixels of height for its lines but has " + std::to_string(label->height()));
    }
  }

  void check_text(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
      wrapped_text_fits(label);
      return;
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {  // one not wrapped
      const int m = label->margin();
      const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
      const auto* field = qobject_cast<platform::widgets::FieldLabel*>(w);
      text_fits(w, field ? field->DisplayedText() : label->text(), room);
      return;
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      text_fits(w, plain(button->text()), room);
      return;
    }
    if (auto* box = qobject_cast<QAbstractButton*>(w); box && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
      QStyleOptionButton option;
      option.initFrom(box);
      option.text = box->text();
      const auto element = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
      const QRect room = box->style()->subElementRect(element, &option, box);
      text_fits(w, plain(box->text()), room);
      return;
    }
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      QStyleOptionGroupBox option;
      option.initFrom(frame);
      option.text = frame->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      if (frame->isFlat()) option.features |= QStyleOptionFrame::Flat;
      const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
      const int need = frame->fontMetrics().horizontalAdvance(plain(frame->title()));
      if (!frame->title().trimmed().isEmpty() && (label.left() + need > frame->width())) {
        problem(path_of(w, &window_) + " title \"" + frame->title().toStdString() + "\" is wider than its frame");
      }
    }
  }

  QWidget& window_;
  bool first_size_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> LayoutProblems(QWidget& window, bool first_size) { return Checker(window, first_size).run(); }

}  // namespace layout_test
