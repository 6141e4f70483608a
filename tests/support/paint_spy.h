// Notes the text of a label each time it is painted: shows that a window
// was repainted while the program was busy (waiting for a child, say).
#pragma once

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QString>
#include <vector>

namespace testing_qt {

class PaintSpy : public QObject {
 public:
  explicit PaintSpy(QLabel* label) : label_(label) { label->installEventFilter(this); }
  std::vector<QString> painted;  // the label's text at each paint, in order

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && event->type() == QEvent::Paint) painted.push_back(label_->text());
    return false;
  }

 private:
  QLabel* label_;
};

}  // namespace testing_qt
