// Windows that fit the screen they open on: a page of controls that scrolls
// when its window is made smaller than the controls need, and a window that
// shows its whole page when the screen has room for it, and otherwise as
// much of it as the screen's free area holds.
#pragma once

#include <QSize>

class QMainWindow;
class QScrollArea;
class QWidget;

namespace platform::widgets {

// Room left around a window for the frame the window manager adds (title
// bar and borders), which is not known before the window is first shown.
inline constexpr int kFrameAllowanceWidth = 8;
inline constexpr int kFrameAllowanceHeight = 32;

// Makes `page` the window's central widget inside a frameless scroll area
// (object name "scrollPage") that resizes the page with the window. The
// window is fitted to the page when it is first shown, and grows (never
// shrinks) when the page later needs more room, as far as the screen allows.
QScrollArea* SetScrollingPage(QMainWindow& window, QWidget* page);

// The largest size a window of `window`'s screen may take, less the frame allowance.
QSize ScreenRoom(const QWidget& window);


// A hidden control keeps its place, so the window does not jump.
void keep_place(QWidget* w);

}  // namespace platform::widgets
