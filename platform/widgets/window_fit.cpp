#include "platform/widgets/window_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

namespace platform::widgets {

namespace {

// The size that shows the window's whole scrolling page with its menu and
// status bars, within ScreenRoom.
QSize FittedSize(const QMainWindow& window) {
  auto* scroll = qobject_cast<QScrollArea*>(window.centralWidget());
  if (!scroll || !scroll->widget()) return window.size();
  const QWidget* page = scroll->widget();
  // The bars around the page: their height whatever the page's width.
  int bars = 0;
  if (const QWidget* menu = window.menuWidget()) bars += menu->sizeHint().height();
  if (auto* status = window.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly); status && !status->isHidden())
    bars += status->sizeHint().height();
  const QSize whole = page->sizeHint().expandedTo(page->minimumSizeHint()) + QSize(0, bars);
  const QSize room = ScreenRoom(window);
  QSize size = whole.boundedTo(room);
  // A page cut in one direction scrolls, and its scroll bar takes room in the other.
  const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  if (whole.height() > room.height()) size.setWidth(std::min(whole.width() + bar, room.width()));
  if (whole.width() > room.width()) size.setHeight(std::min(whole.height() + bar, room.height()));
  return size;
}

// Resizes the window to FittedSize.
void FitToScreen(QMainWindow& window) { window.resize(FittedSize(window)); }

// Fits the window when it is first shown and lets it grow with its page.
class PageFit : public QObject {
 public:
  PageFit(QMainWindow& window, QWidget& page) : QObject(&window), window_(window), page_(page) {
    window.installEventFilter(this);
    page.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show && !shown_) {
      shown_ = true;
      FitToScreen(window_);
    } else if (watched == &page_ && event->type() == QEvent::LayoutRequest && shown_ && window_.isVisible()) {
      if (QLayout* layout = page_.layout()) layout->activate();
      window_.resize(window_.size().expandedTo(FittedSize(window_)));
    }
    return false;
  }

 private:
  QMainWindow& window_;
  QWidget& page_;
  bool shown_ = false;
};

}  // namespace

QScrollArea* SetScrollingPage(QMainWindow& window, QWidget* page) {
  auto* scroll = new QScrollArea;
  scroll->setObjectName("scrollPage");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(page);
  window.setCentralWidget(scroll);
  new PageFit(window, *page);
  return scroll;
}

QSize ScreenRoom(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  return screen->availableGeometry().size() - QSize(kFrameAllowanceWidth, kFrameAllowanceHeight);
}

void keep_place(QWidget* w) {
  QSizePolicy policy = w->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  w->setSizePolicy(policy);
}

}  // namespace platform::widgets
