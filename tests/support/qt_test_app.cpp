#include "tests/support/qt_test_app.h"

#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace testing_qt {

QApplication& app() {
  static int argc = 1;
  static char name[] = "tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = qApp ? qobject_cast<QApplication*>(qApp) : new QApplication(argc, argv);
  return *application;
}

void settle() {
  app();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void run_events(int ms, const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(5);
  loop.exec();
}

void click(QWidget* widget, Qt::MouseButton button, QPoint point) {
  if (point == QPoint(-1, -1)) point = widget->rect().center();
  const QPointF global = widget->mapToGlobal(QPointF(point));
  QMouseEvent press(QEvent::MouseButtonPress, point, global, button, button, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, point, global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

}  // namespace testing_qt
