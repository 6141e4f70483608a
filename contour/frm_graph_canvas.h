// The drawing area of the graph window: a picture kept in memory (so what is
// drawn stays until drawn over) with a user coordinate system in data units
// set by its corners, y growing upwards; single points, lines and circles in
// a colour with a pen width and a solid or dotted pen; the draw modes copy
// pen and not-XOR pen (each pixel becomes the inverse of pen XOR screen, so a
// figure drawn twice leaves the picture as before). Mouse moves and releases
// are reported in data units; a UI script's click-at lines reach the area
// through the same mapping (platform/widgets/data_area.h). The data units
// span the plot area, kPlotInset pixels inside the canvas on every side, so
// that a marker on an edge of the data shows whole.
#pragma once

#include <QImage>
#include <QWidget>

#include "contour/graph_figures.h"
#include "platform/widgets/data_area.h"

namespace contour {

enum class DrawMode { CopyPen, NotXorPen };

class GraphCanvas : public QWidget, public platform::widgets::DataArea {
  Q_OBJECT
 public:
  explicit GraphCanvas(QWidget* parent = nullptr);

  // Room between the canvas's edges and the plot area: the half of the
  // widest marker.
  static constexpr int kPlotInset = 6;
  // The plot area's size in pixels.
  int PlotWidth() const;
  int PlotHeight() const;

  // Upper-left (x1, y1) and lower-right (x2, y2) corners in data units.
  void SetScale(double x1, double y1, double x2, double y2);
  double ScaleLeft() const { return left_; }
  double ScaleTop() const { return top_; }
  double ScaleWidth() const { return width_; }    // data units, right - left
  double ScaleHeight() const { return height_; }  // data units, bottom - top: negative for y upwards
  // Data units <-> pixels of the canvas (the plot area's corners are the scale's).
  QPointF ToPixel(double x, double y) const;
  QPointF ToData(const QPointF& pixel) const;
  QPointF DataToPixel(double x, double y) const override { return ToPixel(x, y); }
  double PixelsPerUnitX() const;

  DrawMode draw_mode = DrawMode::CopyPen;
  int draw_width = 1;  // pixels
  PenStyle draw_style = PenStyle::Solid;
  ColorValue fore_color = 16711680;  // the blue of the axes

  void PSet(double x, double y, ColorValue c);
  void Line(double x1, double y1, double x2, double y2, ColorValue c);
  void Circle(double x, double y, double radius, ColorValue c);
  // Text with its top-left corner at (x, y), in fore_color.
  void Print(double x, double y, const QString& text);
  // A figure of a computation, in its colour and style with the current pen width.
  void Draw(const GraphFigure& f);
  void Clear();

  const QImage& Picture() const { return image_; }

 signals:
  void MouseMove(double x, double y);
  void MouseUp(Qt::MouseButton button, double x, double y);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void begin(class QPainter& p, ColorValue c, PenStyle style) const;
  QImage image_;
  double left_ = 0, top_ = 0, width_ = 1, height_ = -1;
};

QColor ToQColor(ColorValue c);
ColorValue FromQColor(const QColor& c);

}  // namespace contour
