#include "outside/drawing_view.h"

#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace outside {

namespace {

constexpr double kMarginFraction = 0.05;  // of the drawing's larger side, on every side
constexpr double kMaxZoom = 1000;
constexpr double kZoomPerWheelStep = 1.2;  // one notch of the wheel (120 eighths of a degree)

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
    : QGraphicsView(scene, parent), frame_with_margin_(with_margin(frame)) {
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
  fitInView(frame_with_margin_, Qt::KeepAspectRatio);
  FitTexts();
}

// Texts keep their size in pixels, so the room they have depends on the scale.
void DrawingView::FitTexts() {
  const double right = mapFromScene(frame_with_margin_.topRight()).x();
  for (QGraphicsItem* item : items()) {
    auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
    if (!text) continue;
    const double room = right - mapFromScene(text->pos()).x();
    const double width = text->boundingRect().width();
    text->setScale(room > 0 && width > room ? room / width : 1);
  }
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
  FitTexts();
  const QPointF drift = QPointF(mapFromScene(held)) - cursor;
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(std::lround(drift.x())));
  verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(std::lround(drift.y())));
}

void DrawingView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  if (zoom_ == 1) FitDrawing();
}

QImage RenderDrawingView(QGraphicsScene& scene, const QRectF& frame) {
  DrawingView view(&scene, frame);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.show();  // laid out as in its window, without a window on the screen
  view.FitDrawing();
  return view.grab().toImage();
}

}  // namespace outside
