// The view of our plotting program's window: the whole drawing fitted to the
// view with a margin, at equal scales; the mouse wheel zooms about the
// cursor, a drag with the left button pans. Resizing the window fits the
// drawing again until the user zooms. A text that would run past the right
// side of the drawing (the titles of a delivery-accuracy table are wider
// than the picture) is shown smaller, so that it ends there; zooming in
// gives it back its room.
#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QSize>

namespace outside {

class DrawingView : public QGraphicsView {
 public:
  // The view's size when its window opens, and the size of its picture.
  static constexpr QSize kDefaultSize{680, 680};
  // `frame`: what the drawing covers, in scene units.
  DrawingView(QGraphicsScene* scene, const QRectF& frame, QWidget* parent = nullptr);

  QSize sizeHint() const override { return kDefaultSize; }
  // Shows the whole drawing again.
  void FitDrawing();
  // How far the user has zoomed in from the fitted drawing (1 when fitted).
  double zoom() const { return zoom_; }

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitTexts();

  QRectF frame_with_margin_;
  double zoom_ = 1;
};

// What the view shows at its default size when its window opens, grabbed as
// its window would be (at the screen's device-pixel ratio: kDefaultSize
// pixels at ratio 1).
QImage RenderDrawingView(QGraphicsScene& scene, const QRectF& frame);

}  // namespace outside
