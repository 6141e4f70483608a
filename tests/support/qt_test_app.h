// The QApplication of a test executable, made on first use (headless under
// QT_QPA_PLATFORM=offscreen), and small helpers for driving controls.
#pragma once

#include <QApplication>
#include <QPoint>
#include <functional>

class QWidget;

namespace testing_qt {

QApplication& app();

// Put first in a fixture whose members are widgets: makes the application
// before them.
struct AppFirst {
  AppFirst() { app(); }
};

// Delivers the events posted so far (deferred deletes included).
void settle();

// Runs the event loop until `done` holds (tested every 5 ms) or `ms`
// milliseconds have passed.
void run_events(int ms, const std::function<bool()>& done);

// A mouse click as a person makes it: press and release of `button` at `point`
// (default: the control's centre).
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint point = QPoint(-1, -1));

}  // namespace testing_qt
