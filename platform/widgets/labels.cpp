#include "platform/widgets/labels.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace platform::widgets {

Label::Label(const QString& name, const QString& caption, QWidget* parent) : QLabel(parent) {
  setObjectName(name);
  setTextFormat(Qt::PlainText);
  setText(caption);
}

FieldLabel::FieldLabel(const QString& name, const QString& caption, bool wrap, QWidget* parent)
    : Label(name, caption, parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);
  setWordWrap(wrap);
  setMargin(2);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setMinimumHeight(fontMetrics().height() + 8);
  if (!wrap) setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // one line, never stretched
}

namespace {
// How wide a field asks to be at most unless told, and may become at least,
// in average characters.
constexpr int kPreferredChars = 32;
constexpr int kLeastChars = 4;
}  // namespace

QRect FieldLabel::text_rect() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

bool FieldLabel::elided() const {
  return !wordWrap() && fontMetrics().horizontalAdvance(text()) > text_rect().width();
}

QString FieldLabel::DisplayedText() const {
  if (!elided()) return text();
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, text_rect().width());
}

QSize FieldLabel::sizeHint() const {
  QSize size = Label::sizeHint();
  if (!wordWrap()) {
    const int chars = fontMetrics().averageCharWidth();
    size.setWidth(preferred_chars_ > 0 ? chars * preferred_chars_ : std::min(size.width(), chars * kPreferredChars));
  }
  return size;
}

QSize FieldLabel::minimumSizeHint() const {
  QSize size = Label::minimumSizeHint();
  const int least = fontMetrics().averageCharWidth() * kLeastChars + 2 * (margin() + frameWidth());
  if (!wordWrap() || size.width() > least) size.setWidth(least);
  return size;
}

bool FieldLabel::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    // A shortened text shows whole in the tooltip.
    if (elided()) {
      QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return Label::event(e);
}

void FieldLabel::paintEvent(QPaintEvent* e) {
  if (!elided()) {
    Label::paintEvent(e);  // the whole text, selectable
    return;
  }
  QFrame::paintEvent(e);  // the border
  QPainter painter(this);
  const QRect room = text_rect();
  style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()),
                        foregroundRole());
}

Panel::Panel(const QString& name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
}

}  // namespace platform::widgets
