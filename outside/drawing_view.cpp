#include "outside/drawing_view.h"

#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "outside/text_placement.h"

namespace outside {

namespace {

constexpr double kMarginFraction = 0.05;  // of the drawing's larger side, on every side
constexpr double kMaxZoom = 1000;
constexpr double kZoomPerWheelStep = 1.2;  // one notch of the wheel (120 eighths of a degree)
constexpr int kFitMargin = 2;              // pixels that fitInView leaves on every side
constexpr double kBelowTheBlock = 4;       // pixels left free under the text block

QRectF with_margin(const QRectF& frame) {
  QRectF r = frame;
  double side = std::max(frame.width(), frame.height());
  if (!(side > 0)) {  // one point: an area of one unit about it
    side = 1;
    r = QRectF(frame.center() - QPointF(0.5, 0.5), QSizeF(1, 1));
  }
  // A straight line along an axis still gets an area to show.
  if (r.width() < side * 1e-6) r.adjust(-side / 2, 0, side / 2, 0);
  if (r.height() < side * 1e-6) r.adjust(0, -side / 2, 0, side / 2);
  const double m = side * kMarginFraction;
  return r.adjusted(-m, -m, m, m);
}

}  // namespace

DrawingView::DrawingView(QGraphicsScene* scene, const QRectF& frame, QWidget* parent)
    : QGraphicsView(scene, parent), frame_(frame), frame_with_margin_(with_margin(frame)), shown_(frame_with_margin_) {
  setObjectName("drawingView");
  setRenderHint(QPainter::Antialiasing);
  setBackgroundBrush(Qt::white);
  setFrameShape(QFrame::NoFrame);
  setSceneRect(frame_with_margin_);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::NoAnchor);
  setResizeAnchor(QGraphicsView::NoAnchor);
  resize(kDefaultSize);
}

void DrawingView::FitDrawing() {
  zoom_ = 1;
  Fit(frame_with_margin_);
  if (const QGraphicsSimpleTextItem* block = TextBlock(*scene());
      block && PaintedRect(*this, *block).bottom() + kBelowTheBlock > viewport()->height() - kFitMargin) {
    Fit(WithRoomForTheBlock());
  }
}

void DrawingView::Fit(const QRectF& shown) {
  shown_ = shown;
  setSceneRect(shown_);
  fitInView(shown_, Qt::KeepAspectRatio);
  PlaceTexts();
}

// The block and what hangs below the drawing's lowest point (texts, labels)
// keep their height in pixels: at a scale s, showing from the top of the
// margin to the drawing's bottom takes s times that height, and the rest
// of the view is left for them.
QRectF DrawingView::WithRoomForTheBlock() const {
  const QRectF room = QRectF(viewport()->rect()).adjusted(kFitMargin, kFitMargin, -kFitMargin, -kFitMargin);
  const double below = PaintedRect(*this, *TextBlock(*scene())).bottom() + kBelowTheBlock -
                       viewportTransform().map(frame_.bottomLeft()).y();
  const double scale = std::min({room.width() / frame_with_margin_.width(), room.height() / frame_with_margin_.height(),
                                 (room.height() - below) / (frame_.bottom() - frame_with_margin_.top())});
  if (!(scale > 0)) return frame_with_margin_;  // no room at all: the drawing comes first
  QRectF shown = frame_with_margin_;
  shown.setBottom(std::max(shown.bottom(), frame_.bottom() + below / scale));
  return shown;
}

// fitInView's scale, and the view's whole width and height at it about the
// centre of what it fits.
QRectF DrawingView::FittedArea() const {
  const QRectF room = QRectF(viewport()->rect()).adjusted(kFitMargin, kFitMargin, -kFitMargin, -kFitMargin);
  const double scale = std::min(room.width() / shown_.width(), room.height() / shown_.height());
  if (!(scale > 0)) return shown_;
  const QSizeF size = QSizeF(viewport()->size()) / scale;
  return QRectF(shown_.center() - QPointF(size.width(), size.height()) / 2, size);
}

void DrawingView::PlaceTexts() {
  outside::PlaceTexts(*this, frame_, frame_with_margin_.right());
  if (zoom_ == 1) return;  // the scene rect is what the view fits
  // Zoomed in, the view pans over all that the fitted view shows, the room
  // beside the drawing too: a point of it that the wheel zooms about can
  // stay under the cursor (with only the drawing's own rect, the first
  // notch moved the drawing as far as that rect's edge allowed). The block
  // stays under the drawing: the view pans as far as it.
  QRectF reach = FittedArea();
  if (const QGraphicsSimpleTextItem* block = TextBlock(*scene())) {
    const QRectF with_room_under = PaintedRect(*this, *block).adjusted(0, 0, 0, kBelowTheBlock);
    reach |= viewportTransform().inverted().mapRect(with_room_under);
  }
  setSceneRect(reach);
}

void DrawingView::wheelEvent(QWheelEvent* event) {
  event->accept();
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return;
  const double wanted = std::clamp(zoom_ * std::pow(kZoomPerWheelStep, steps), 1.0, kMaxZoom);
  if (wanted == 1) {
    FitDrawing();
    return;
  }
  // The point of the drawing under the cursor stays there.
  const QPointF cursor = event->position();
  const QPointF held = mapToScene(cursor.toPoint());
  scale(wanted / zoom_, wanted / zoom_);
  zoom_ = wanted;
  PlaceTexts();
  const QPointF drift = QPointF(mapFromScene(held)) - cursor;
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(std::lround(drift.x())));
  verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(std::lround(drift.y())));
}

void DrawingView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  if (zoom_ == 1) {
    FitDrawing();
  } else {
    PlaceTexts();  // the block is wrapped to the view's new width
  }
}

QImage RenderDrawingView(QGraphicsScene& scene, const QRectF& frame) {
  DrawingView view(&scene, frame);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.show();  // laid out as in its window, without a window on the screen
  view.FitDrawing();
  return view.grab().toImage();
}

}  // namespace outside
