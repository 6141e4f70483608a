// The drawing area of the graph window: a picture kept in memory (so what is
// drawn stays until drawn over) with a user coordinate system in data units
// set by its corners, y growing upwards; single points, lines and circles in
// a colour with a pen width and a solid or dotted pen; the draw modes copy
// pen and not-XOR pen (each pixel becomes the inverse of pen XOR screen, so a
// figure drawn twice leaves the picture as before). Mouse moves and releases
// are reported in data units; a UI script's click-at lines reach the area
// through the same mapping (platform/widgets/data_area.h). The data units
// span the plot area, a square kPlotInset pixels inside the largest square
// the canvas holds, centred, so that a marker on an edge of the data shows
// whole; drawing is clipped to that square.
//
// The area follows its window's size: the plot is drawn again, larger or
// smaller, from the drawing calls made so far (replayed in order, so a
// not-XOR figure drawn twice still leaves nothing), pens and texts keeping
// their size in pixels; the widgets on the area (the colour key) keep their
// place in data units.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

#include "contour/graph_figures.h"
#include "platform/widgets/data_area.h"

namespace contour {

enum class DrawMode { CopyPen, NotXorPen };

class GraphCanvas : public QWidget, public platform::widgets::DataArea {
  Q_OBJECT
 public:
  explicit GraphCanvas(QWidget* parent = nullptr);

  // Room between the plot square's edges and the plot area: the half of the
  // widest marker.
  static constexpr int kPlotInset = 6;
  // The plot area's size in pixels.
  int PlotWidth() const;
  int PlotHeight() const;
  // The side of the square the area asks for when its window opens.
  void SetPreferredSide(int side);
  QSize sizeHint() const override { return {preferred_side_, preferred_side_}; }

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
  // The plot was drawn again at another size: `factor` times as many pixels
  // to a data unit as before.
  void PlotResized(double factor);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // One drawing call with the pen it was made with.
  struct Stroke {
    enum class Kind { Dot, Line, Circle, Text } kind = Kind::Dot;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
    QString text{};
    ColorValue colour = 0;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    DrawMode mode = DrawMode::CopyPen;
  };
  void draw(Stroke stroke);
  void paint(const Stroke& stroke);
  void begin(class QPainter& p, const Stroke& stroke) const;
  // The top-left corner of the plot square, in the canvas's pixels.
  QPointF square_origin() const;
  int square_side() const;

  QImage image_;
  std::vector<Stroke> strokes_;  // since the last Clear
  double left_ = 0, top_ = 0, width_ = 1, height_ = -1;
  int preferred_side_ = 300;
};

QColor ToQColor(ColorValue c);
ColorValue FromQColor(const QColor& c);

}  // namespace contour
