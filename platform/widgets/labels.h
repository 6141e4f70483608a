// Labels and panels of the suite's windows. Their texts are always plain
// text, so that a caption such as "<none>" shows as it stands.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

namespace platform::widgets {

// A caption on the window.
class Label : public QLabel {
  Q_OBJECT
 public:
  Label(const QString& name, const QString& caption, QWidget* parent = nullptr);
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
};

// A bordered white text field that the user reads but cannot edit (file
// names, titles, chosen variables). Long texts wrap when `wrap` is set.
// Otherwise a text wider than the field shows with "..." in its middle and
// whole in the field's tooltip: a long path never widens the window, and
// Caption() is always the whole text.
class FieldLabel : public Label {
  Q_OBJECT
 public:
  FieldLabel(const QString& name, const QString& caption, bool wrap = false, QWidget* parent = nullptr);

  // The text as the field shows it at its present width.
  QString DisplayedText() const;
  // How wide the field asks to be, in average characters (unless set: as
  // wide as its text, at most 32); it may still be made narrower, down to a
  // few characters.
  void SetPreferredChars(int chars) { preferred_chars_ = chars; updateGeometry(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QRect text_rect() const;
  bool elided() const;
  int preferred_chars_ = 0;
};

// A raised panel holding a notice or a progress text.
class Panel : public QFrame {
  Q_OBJECT
 public:
  explicit Panel(const QString& name, QWidget* parent = nullptr);
};

}  // namespace platform::widgets
