// The view of our plotting program's window: the whole drawing fitted to the
// view with a margin, at equal scales; the mouse wheel zooms about the
// cursor, a drag with the left button pans. Resizing the window fits the
// drawing again until the user zooms. Its texts keep their size in pixels
// and are set anew at each scale (text_placement.h): the axis labels beside
// their tics, clear of the data, and the text block (the titles of a
// delivery-accuracy table) under the drawing, wrapped to the view's width.
// Where the margin under the drawing has room for the block, the drawing is
// fitted as it is without it; where not, the drawing makes room for it.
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
  // Shows `shown` (scene units) as large as the view holds it, centred.
  void Fit(const QRectF& shown);
  // The drawing, its margin and as much below it as the text block needs
  // besides, where the view lacks that room under the fitted drawing.
  QRectF WithRoomForTheBlock() const;
  // What the view shows, in scene units, with `shown_` fitted to it.
  QRectF FittedArea() const;
  void PlaceTexts();

  QRectF frame_;
  QRectF frame_with_margin_;
  QRectF shown_;  // what the view fits: the drawing with its margin, and room for the text block
  double zoom_ = 1;
};

// What the view shows at its default size when its window opens, grabbed as
// its window would be (at the screen's device-pixel ratio: kDefaultSize
// pixels at ratio 1).
QImage RenderDrawingView(QGraphicsScene& scene, const QRectF& frame);

}  // namespace outside
